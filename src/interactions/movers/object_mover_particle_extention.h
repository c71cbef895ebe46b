#pragma once

#include "engine/scene/component.h"

namespace kivo {

class EffectObject;
class ObjectMover;
class ParticleSystem;

/// Puffs of dust, or sparks, when a prop's parts start to slide out or back, each after its own delay.
class ObjectMoverParticleExtention : public Component {
 public:
  struct ParticleWithDelay {
    /// A template.
    Ref<ParticleSystem> Particle;
    Ref<GameObject> PositionTransform;
    float Delay = 0;
    bool Spawned = false;
  };

  /// Moves that start this soon after a scene load make no particles: that is the saved state being put in place.
  static constexpr float kQuietAfterLoad = 0.25f;

  List<ParticleWithDelay> particlesMove;
  List<ParticleWithDelay> particlesMoveBack;
  Ref<EffectObject> effectObject;

 protected:
  void OnEnable() override;

 private:
  void Update() override;
  void ParticlesMoveStart() { Begin(particlesMove, moving); }
  void ParticlesMoveBackStart() { Begin(particlesMoveBack, movingBack); }
  void ParticlesMoveStop() { moving = false; }
  void ParticlesMoveBackStop() { movingBack = false; }
  void Begin(List<ParticleWithDelay>& particles, bool& running);
  void Serve(List<ParticleWithDelay>& particles);

  Ref<ObjectMover> objectMover;
  float timer = 0;
  bool moving = false;
  bool movingBack = false;
};

}  // namespace kivo
