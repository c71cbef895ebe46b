#pragma once

#include "core/audio/play_sound_loop.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class EffectObject;

/// Plays a sound a few times over when the prop beside it is switched on: a doorbell, an alarm clock.
class SoundLooper : public Behaviour {
 public:
  /// Nobody wakes it, so its clip belongs in its Parameters.
  PlaySoundLoop Sound;
  int SoundLoops = 3;

  void StartLooping();
  void StopLooping();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine AllowSoundSoon();
  Routine LoopSound();

  Ref<EffectObject> eo;
  bool soundAllowed = false;
  Routine soundLoop;
};

}  // namespace kivo
