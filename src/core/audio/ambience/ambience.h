#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class AudioListener;
class AudioParams;

/// The sound of a place: the loop on its own object, and now and then a bird, a creak or a cricket.
class Ambience : public Behaviour {
 public:
  List<Ref<AudioParams>> ShortEffectsDay;
  float MinIntervalDay = 0.5f;
  float MaxIntervalDay = 2;
  List<Ref<AudioParams>> ShortEffectsNight;
  float MinIntervalNight = 0.5f;
  float MaxIntervalNight = 2;
  bool IsActive = false;

  void Restart();
  void StopAllEffects();
  /// Schedules the next effect, and plays this one if the listener is near enough.
  void PlayEffect(const Ref<AudioParams>& audioParams);

 protected:
  void Start() override;

 private:
  void Update() override;
  Routine StartUp();
  void PlayBackgroundNoise();

  Ref<AudioParams> backgroundNoise;
  Ref<AudioListener> audioListener;
  bool started = false;
  float playTime = 0;
};

}  // namespace kivo
