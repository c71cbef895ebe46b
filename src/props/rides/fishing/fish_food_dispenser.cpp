/*
 * Releasing one of the buttons plays that button's particles, the shared push sound and a scale
 * animation. OnEnable ties each button to its particles, and PushParticles does the work for all
 * of them. The cooldown and the animation timer are shared, so a push on one button also holds
 * back the other two.
 */
#include "props/rides/fishing/fish_food_dispenser.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(FishFoodDispenser, Component, starButton, flowerButton, moonButton, starParticles, flowerParticles,
                   moonParticles, pushAnimationX, pushAnimationY, pushAnimationTransform, pushSound);
REGISTER_STATE(FishFoodDispenser, lastPlayTime, animationTimer);

void FishFoodDispenser::OnEnable() {
  // A release counts inside or outside the button alike.
  const auto bind = [this](const Ref<TouchInputParser>& button, Ref<ParticleSystem> particles) {
    if (button) Subscribed.To(button->OnRelease, this, [this, particles] { PushParticles(particles); });
  };
  bind(starButton, starParticles);
  bind(flowerButton, flowerParticles);
  bind(moonButton, moonParticles);
}

void FishFoodDispenser::PushParticles(const Ref<ParticleSystem>& particles) {
  // With lastPlayTime starting at -1, a push at time 0 passes, since -1 is not above -0.5.
  if (lastPlayTime > Time::Now() - PARTICLE_COOLDOWN) return;
  animationTimer = 0;
  lastPlayTime = Time::Now();
  if (particles) particles->Play(WithChildren::Yes);
  if (pushSound.Clip) AudioManager::Play(AudioParams::Create(GetObject(), pushSound));
}

void FishFoodDispenser::Update() {
  // The timer starts at the largest float, so nothing is scaled until a push sets it to 0.
  if (animationTimer > Max(pushAnimationX.Duration(), pushAnimationY.Duration())) return;
  animationTimer += Time::Delta();
  if (pushAnimationTransform) {
    pushAnimationTransform->SetLocalScale(
        {pushAnimationX.Evaluate(animationTimer), pushAnimationY.Evaluate(animationTimer), 1});
  }
}

}  // namespace kivo
