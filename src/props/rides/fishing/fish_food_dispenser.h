#pragma once

#include <limits>

#include "core/audio/audio_parameters.h"
#include "engine/animation/animation_curve.h"
#include "engine/scene/component.h"

namespace kivo {

class ParticleSystem;
class TouchInputParser;

/// The harbour's fish food dispenser: each of its three buttons (a star, a flower, a moon) throws out its own burst
/// of food with a push and a sound, at most once every half second.
class FishFoodDispenser : public Component {
 public:
  static constexpr float PARTICLE_COOLDOWN = 0.5f;

  Ref<TouchInputParser> starButton;
  Ref<TouchInputParser> flowerButton;
  Ref<TouchInputParser> moonButton;
  Ref<ParticleSystem> starParticles;
  Ref<ParticleSystem> flowerParticles;
  Ref<ParticleSystem> moonParticles;
  AnimationCurve pushAnimationX = AnimationCurve::Constant(1);
  AnimationCurve pushAnimationY = AnimationCurve::Constant(1);
  Ref<GameObject> pushAnimationTransform;
  AudioParameters pushSound;

  float lastPlayTime = -1;
  float animationTimer = std::numeric_limits<float>::max();

  void PushParticles(const Ref<ParticleSystem>& particles);

 protected:
  void OnEnable() override;

 private:
  void Update() override;
};

}  // namespace kivo
