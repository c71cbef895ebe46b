#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class ParticleSystem;

/// Runs a particle effect's colour round the rainbow, step by step.
class RainbowParticles : public Behaviour {
 public:
  /// Out of 255, for each step.
  float Speed = 20;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static Routine Cycle(Ref<RainbowParticles> self);
  void Show(float r, float g, float b) const;

  Ref<ParticleSystem> particleSys;
  Routine enumerator;
};

/// Switches a thing on and off as two layers of noise say, like a candle or a faulty bulb.
class Flicker : public Component {
 public:
  Ref<GameObject> target;
  float noiseSeed = 0;
  /// Seconds after which the pattern repeats.
  float loopTime = 10;
  float timeScale1 = 1;
  float timeScale2 = 1;
  float blend = 0;
  float threshold = 0.5f;
  float offset = 0;

 protected:
  void OnEnable() override;

 private:
  void Update() override;

  float startTime = 0;
};

}  // namespace kivo
