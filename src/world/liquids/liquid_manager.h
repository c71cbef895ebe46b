#pragma once

#include "core/update/counted_behaviour.h"

namespace kivo {

class ParticleSystem;

/// The smoke, fizz and foam that every liquid in the scene shows, and the limits that keep them pretty.
class LiquidManager : public CountedBehaviour {
 public:
  struct MinMax {
    float Min = 0;
    float Max = 0;
  };

  static Ref<LiquidManager> Instance() { return instance; }

  Ref<ParticleSystem> SmokeParticles;
  Ref<ParticleSystem> SmokeReaction;
  Ref<ParticleSystem> FizzParticles;
  Ref<ParticleSystem> FizzReaction;
  Ref<ParticleSystem> FoamParticles;
  Ref<ParticleSystem> FoamReaction;
  MinMax EmissionFlux{0, 100};
  MinMax GravityFlux{-1, 1};
  MinMax SizeFlux{0, 2};
  MinMax LifetimeFlux{0, 3};

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override;

 private:
  static inline Ref<LiquidManager> instance;
};

}  // namespace kivo
