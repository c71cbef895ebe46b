#pragma once

#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/objects/component_container.h"
#include "world/liquids/liquid.h"

namespace kivo {

class CollisionArea;
class TouchInputParser;

/// A tap or a shower: it runs when tapped, fills what is held under it and washes muddy pets.
class LiquidSource : public ComponentContainer {
 public:
  class SerializableLiquidSource;

  static inline List<Ref<LiquidSource>> AllLiquidSources;

  Ref<TouchInputParser> TouchParser;
  Ref<CollisionArea> ContainerArea;
  bool IsTurnedOn = false;
  /// Fills everything in its area by itself, and is not turned on by a held container.
  bool DispensesIndependently = false;
  /// Turned on by a tap, so that it does not turn itself off.
  bool ForcedTurnedOn = false;
  float TempDispenseDuration = 1.5f;
  bool RandomizeDispenseTimeWhenMany = false;
  PlaySoundLoop WhileOnAudio;
  PlayRandomClip TurnOffAudio;
  Ref<ParticleSystem> WhileOffParticles;
  Ref<ParticleSystem> WhileOnParticles;
  Liquid LiquidComponent;
  List<Ref<ComponentContainer>> MudRemoveTransforms;

  /// Both with `silently` and `remotely`.
  Event<bool, bool> OnTurnedOn;
  Event<bool, bool> OnTurnedOff;

  void TurnOn(bool temporarily, bool silently, bool remotely);
  void TurnOff(bool silently, bool remotely);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartCounting();
  void TapToggle();
  void OnAttachToCleanTransform(Ref<ComponentContainer> thing);
  Routine TurnOffDelayed();
  Routine FillAllInRange();

  /// When the last pick on the tap area came.
  double holdTime = 0;
  bool started = false;
  Routine fillAllInRange;
  Routine waitThenTurnOffRoutine;
};

}  // namespace kivo
