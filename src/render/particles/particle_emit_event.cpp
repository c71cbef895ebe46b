/*
 * Plays one sound in a frame that ends with more particles than the last.
 */
#include "render/particles/particle_emit_event.h"

#include "engine/data/register.h"
#include "engine/particles/particle_system.h"

namespace kivo {

REGISTER_COMPONENT(ParticleEmitEvent, Behaviour, EmitSound);

void ParticleEmitEvent::Awake() { pSys = GetComponent<ParticleSystem>(); }

void ParticleEmitEvent::LateUpdate() {
  // Stores the new count while comparing the old: 5 to 7 plays once, 7 to 4 is silent.
  if (std::exchange(particleCount, pSys->ParticleCount()) >= pSys->ParticleCount()) return;
  EmitSound.Play();
}

}  // namespace kivo
