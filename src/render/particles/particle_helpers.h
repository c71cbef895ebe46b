#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class ParticleSystem;

/// Keeps an emitter unmirrored however its parents are flipped.
class ParticleCircleShapeMirrorFixer : public Behaviour {
 protected:
  void Start() override;
  void Update() override;

 private:
  float scaleSign = 1;
};

/// Keeps particles at the depth of their emitter.
class ParticleLockZ : public Behaviour {
 protected:
  void OnWillRender(Camera& camera) override;

 private:
  Ref<ParticleSystem> particleSystem;
};

/// Steers particles towards a target.
class ParticlesMoveToTarget : public Behaviour {
 public:
  Ref<GameObject> targetTransform;
  float Strength = 1;
  bool LockX = false;
  bool LockY = false;
  bool LockZ = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<ParticleSystem> particleSystem;
};

/// Makes particles look as if they had been going for a while when they start.
class FastForwardParticlesOnPlay : public Behaviour {
 public:
  float fastForwardAmount = 0;
  bool clearOnStop = false;
  bool includeChildren = false;
  Ref<ParticleSystem> particles;

 protected:
  void OnValidate() override;
  void LateUpdate() override;

 private:
  bool isPlaying = false;
};

}  // namespace kivo
