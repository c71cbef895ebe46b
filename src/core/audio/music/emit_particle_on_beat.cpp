/*
 * Emits a single particle on chosen beats of the music it listens to, provided the particle system
 * is already playing with emission enabled.
 */
#include "core/audio/music/emit_particle_on_beat.h"

#include "engine/data/register.h"
#include "engine/particles/particle_system.h"

namespace kivo {

REGISTER_COMPONENT(EmitParticleOnBeat, Component, mapMusic, everyNthBeat, particleSystem);

void EmitParticleOnBeat::OnValidate() {
  if (!particleSystem) particleSystem = GetComponent<ParticleSystem>();
}

void EmitParticleOnBeat::OnEnable() {
  if (mapMusic) mapMusic->AddListener(this, Subscribed);
}

void EmitParticleOnBeat::Beat(int beatCount) {
  // Max keeps a setting of 0 from dividing by zero. With 4, places 0 and 4 of an eight-beat loop
  // emit.
  if (beatCount % Max(everyNthBeat, 1) != 0) return;
  if (particleSystem->EmissionEnabled && particleSystem->IsPlaying()) particleSystem->Emit(1);
}

}  // namespace kivo
