#pragma once

#include <string>

#include "core/audio/audio_parameters.h"
#include "core/identity/id_component.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"

namespace kivo {

class AudioParams;
class ComponentContainer;
class Container;
class ShakeBehaviour;

/// The park's octopus: each of its cups wants one particular thing of the park; every right thing makes it wiggle,
/// and with all of them in place it shakes with joy and its fountain of balls pops up.
class AmusementParkOctopusPuzzle : public Behaviour {
 public:
  /// A saved identity, written in the scene as the path of its object.
  struct IDComponentRefStruct : IDcomponent {
    using IDcomponent::IDcomponent;
  };
  struct WinCondition {
    Ref<kivo::Container> Container;
    IDComponentRefStruct CorrectItemID;
  };

  List<WinCondition> winConditions;
  Ref<ComponentContainer> tappableToTrigger;
  Ref<ShakeBehaviour> onProgressShake;
  Ref<ShakeBehaviour> onWinShake;
  AudioParameters openSfx;
  AudioParameters closeSfx;
  AudioParameters feedbackSfx;
  Ref<AudioParams> openCloseAudioParams;
  Routine turnOnRoutine;
  int winConditionsFulfilledCount = 0;

  void UpdateOnOffState();
  void HandleAddOrRemoveContents(Ref<ComponentContainer> attachedOrDetached);
  void SetTappableState(bool on);
  bool IsFulfilled(const WinCondition& condition) const;

 protected:
  void Start() override;

 private:
  Routine TurnOn();
  void PlayOpenOrClose(const AudioParameters& sound);
};

}  // namespace kivo
