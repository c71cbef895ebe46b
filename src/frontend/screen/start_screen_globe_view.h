#pragma once

#include <memory>

#include "engine/scene/behaviour.h"

namespace kivo {

class AudioClip;
class DragRotator;
class ParticleSystem;
class ResetController;

/// The little globe on the start screen, which spins and sparkles when the world begins anew.
class StartScreenGlobeView : public Behaviour {
 public:
  /// Degrees a second, slowed down again by the globe's own damping.
  static constexpr float kResetSpinSpeed = 720;

  /// The globe's own spinning under the finger.
  Ref<DragRotator> dragRotator;
  Ref<AudioClip> resetSound;
  Ref<ParticleSystem> resetSparkles;

  void Initialize(const std::shared_ptr<ResetController>& controller);
  void OnWorldReset();

 private:
  std::shared_ptr<ResetController> controller_;
};

}  // namespace kivo
