#pragma once

#include "core/audio/play_random_clip.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class ParticleSystem;

/// Plays a sound whenever particles appear.
class ParticleEmitEvent : public Behaviour {
 public:
  PlayRandomClip EmitSound;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Ref<ParticleSystem> pSys;
  int particleCount = 0;
};

}  // namespace kivo
