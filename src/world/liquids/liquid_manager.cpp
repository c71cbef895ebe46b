/*
 * Registers the manager's effects and bounds, and drops the shared instance on destruction, so
 * that UpdateAllParticles finds no manager and returns.
 */
#include "world/liquids/liquid_manager.h"

#include "engine/data/register.h"
#include "engine/particles/particle_system.h"

namespace kivo {

REGISTER_STRUCT(LiquidManager::MinMax, Min, Max);
REGISTER_COMPONENT(LiquidManager, CountedBehaviour, SmokeParticles, SmokeReaction, FizzParticles, FizzReaction,
                   FoamParticles, FoamReaction, EmissionFlux, GravityFlux, SizeFlux, LifetimeFlux);

void LiquidManager::OnDestroy() {
  CountedBehaviour::OnDestroy();
  instance = nullptr;
}

}  // namespace kivo
