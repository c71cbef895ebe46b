#pragma once

#include "core/audio/play_random_clip.h"
#include "engine/scene/component.h"

namespace kivo {

class ParticleSystem;
class TouchInputParser;

/// A hidden spot that sparkles once it has been tapped often enough, perhaps quickly enough.
class SecretTap : public Component {
 public:
  Ref<TouchInputParser> TouchParser;
  int TimesToTap = 10;
  /// Seconds from the first counted tap to the last; below 0, as long as it takes.
  float TimeWindow = -1;
  Ref<ParticleSystem> PlayParticles;
  /// As the particles die away.
  PlayRandomClip OnParticleDeathAudio;

  void OnRelease();
  void RevealTheSecret();

 protected:
  void OnEnable() override;

 private:
  void Update() override;

  float timeFirstTap = 0;
  int timesTapped = 0;
  int prevParticleCount = 0;
};

}  // namespace kivo
