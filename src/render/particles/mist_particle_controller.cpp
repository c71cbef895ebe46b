/*
 * Sets how densely mist is emitted from whether the sun says it is day, at each managed update.
 * Awake finds the particle system that ManagedUpdate writes to, and OnEnable joins the shared
 * updater. The object must carry a ParticleSystem, as the update uses it unchecked.
 */
#include "render/particles/mist_particle_controller.h"

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "render/daynight/sun.h"

namespace kivo {
namespace {

constexpr float kDayRate = 3;
constexpr float kNightRate = 6;

}  // namespace

REGISTER_STRUCT(MistParticleController::Settings, MaxParticles, SpawnDelayRange);
REGISTER_COMPONENT(MistParticleController, ComponentContainer, particleMaterials, daytimeSettings, nighttimeSettings);

void MistParticleController::OnValidate() {
  // None or one material leaves the settings as they were entered; from two on, both limits are
  // overwritten with 1.
  if (particleMaterials.Count() <= 1) return;
  daytimeSettings.MaxParticles = nighttimeSettings.MaxParticles = 1;
  Log::Warning(
      "{}'s MistParticleController has multiple possible materials and will therefore be limited to one particle at a "
      "time to prevent visual bugs!",
      Name());
}

void MistParticleController::Awake() {
  ComponentContainer::Awake();
  particleSystem = GetComponent<ParticleSystem>();
  particleSystemRenderer = GetComponent<ParticleSystemRenderer>();
}

void MistParticleController::OnEnable() { Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this); }

void MistParticleController::ManagedUpdate() {
  // Time and distance share one rate, 3 by day and 6 by night, so a moving emitter gives off
  // particles on both counts.
  particleSystem->RateOverTime = particleSystem->RateOverDistance = Sun::IsDay() ? kDayRate : kNightRate;
}

}  // namespace kivo
