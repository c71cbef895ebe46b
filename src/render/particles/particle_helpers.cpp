/*
 * Four small behaviours that correct a particle system from outside: its mirroring, its depth, its
 * direction and its start. Two of them compare a remembered state with the present one and act
 * only when it changes; the other two write to the live particles each time they run.
 */
#include "render/particles/particle_helpers.h"

#include "engine/data/register.h"
#include "engine/particles/particle_system.h"

namespace kivo {

REGISTER_COMPONENT(ParticleCircleShapeMirrorFixer, Behaviour);
REGISTER_COMPONENT(ParticleLockZ, Behaviour);
REGISTER_COMPONENT(ParticlesMoveToTarget, Behaviour, targetTransform, Strength, LockX, LockY, LockZ);
REGISTER_COMPONENT(FastForwardParticlesOnPlay, Behaviour, fastForwardAmount, clearOnStop, includeChildren, particles);

void ParticleCircleShapeMirrorFixer::Start() { scaleSign = Sign(GetObject()->LocalScale().x); }

void ParticleCircleShapeMirrorFixer::Update() {
  float sign = 1;
  // Starts at the parent, since its own scale is what gets corrected. Two flipped parents cancel
  // out.
  for (Ref<GameObject> above = GetObject()->Parent(); above; above = above->Parent())
    sign *= Sign(above->LocalScale().x);
  if (std::exchange(scaleSign, sign) == sign) return;
  const Vector3 scale = GetObject()->LocalScale();
  // Takes the sign of the parents' product, so the two multiply to a positive: under one flipped
  // parent, 2 becomes -2.
  GetObject()->SetLocalScale(scale.WithX(sign * Abs(scale.x)));
}

void ParticleLockZ::OnWillRender(Camera&) {
  if (!particleSystem) particleSystem = GetComponent<ParticleSystem>();
  // In local space the emitter itself lies at 0; otherwise positions are in the world and need its
  // world depth.
  const float z = particleSystem->LocalSpace ? 0 : Position().z;
  for (Particle& particle : particleSystem->Particles()) particle.Position.z = z;
}

void ParticlesMoveToTarget::Start() { particleSystem = GetComponent<ParticleSystem>(); }

void ParticlesMoveToTarget::Update() {
  if (!particleSystem->IsPlaying() || !targetTransform) return;
  Vector3 target = targetTransform->Position();
  // Particle positions are local here, so the target must be too before they are subtracted.
  if (particleSystem->LocalSpace) target = GetObject()->InverseTransformPoint(target);
  for (Particle& particle : particleSystem->Particles()) {
    // Replaces the velocity instead of adding to it, so the speed is Strength at any distance:
    // towards (3, 4, 0) from the origin at 2, it is (1.2, 1.6, 0). A locked axis keeps its own
    // velocity.
    const Vector3 wanted = (target - particle.Position).Normalized() * Strength;
    if (!LockX) particle.Velocity.x = wanted.x;
    if (!LockY) particle.Velocity.y = wanted.y;
    if (!LockZ) particle.Velocity.z = wanted.z;
  }
}

void FastForwardParticlesOnPlay::OnValidate() {
  if (!particles) particles = GetComponent<ParticleSystem>();
}

void FastForwardParticlesOnPlay::LateUpdate() {
  const bool emitting = particles->IsEmitting();
  // Goes on only in the frame where emission starts or stops; otherwise the fast-forward would
  // repeat each frame.
  if (std::exchange(isPlaying, emitting) == emitting) return;
  const WithChildren reach{includeChildren};
  if (emitting) {
    particles->Simulate(fastForwardAmount, reach, true);
    particles->Play();
  } else if (clearOnStop) {
    particles->Clear(reach);
  }
}

}  // namespace kivo
