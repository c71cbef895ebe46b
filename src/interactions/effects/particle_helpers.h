#pragma once

#include "engine/scene/component.h"

namespace kivo {

class EffectObject;
class MeshAnimator;
class ParticleSystem;

/// Puffs a particle effect now and then, at random.
class RandomlyEmitParticles : public Component {
 public:
  /// Least and most seconds between puffs.
  Vector2 RandomInterval = {1, 3};

 protected:
  void Awake() override;

 private:
  void Update() override;

  Ref<ParticleSystem> particles;
  float currentWaitingTime = 0;
  float lastTimeEmitted = 0;
};

/// Makes a particle effect, such as a splash, each time a prop is tapped.
class SpawnParticleObjectOnTap : public Component {
 public:
  Ref<GameObject> particlePrefab;
  /// Where the effect appears and what it hangs below; its own object when not set.
  Ref<GameObject> spawnTransform;
  Ref<EffectObject> button;

  void SprayWater();

 protected:
  void OnEnable() override;
};

/// Clears away a one-off animation once it has played.
class AutoKillAnimation : public Component {
 protected:
  void Awake() override;

 private:
  void Update() override;

  Ref<MeshAnimator> meshAnimator;
};

/// Clears away a one-off particle effect once its particles are gone.
class AutoKillParticleSystem : public Component {
 public:
  /// Goes instead of its own object.
  Ref<GameObject> KillThisInstead;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void Update() override;
  void Kill();

  Ref<ParticleSystem> particleSystem;
};

/// A cloud that drifts across the sky and starts over at the other side.
class SimpleCloud : public Component {
 public:
  /// Units a second.
  float speedX = 1;
  /// World x of the two ends.
  float moveStartX = 0;
  float moveEndX = 0;

 protected:
  void Start() override;

 private:
  void Update() override;

  int moveDirectionX = 1;
};

}  // namespace kivo
