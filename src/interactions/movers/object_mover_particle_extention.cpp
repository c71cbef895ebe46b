/*
 * Starts particle effects alongside an ObjectMover's moves by listening to its four events. A
 * start event re-arms the list for that direction and zeroes the timer, Update then starts each
 * entry once its delay is up, and the finish event ends the count, so an entry whose delay
 * outlasts the move is left out.
 */
#include "interactions/movers/object_mover_particle_extention.h"

#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/tappables/effect_object.h"

namespace kivo {

REGISTER_STRUCT(ObjectMoverParticleExtention::ParticleWithDelay, Particle, PositionTransform, Delay);
REGISTER_COMPONENT(ObjectMoverParticleExtention, Component, particlesMove, particlesMoveBack, effectObject);
REGISTER_STATE(ObjectMoverParticleExtention, timer, moving, movingBack);

void ObjectMoverParticleExtention::OnEnable() {
  if (!effectObject) return Log::Warning("{} has particles for a mover but no effect object", Name());
  objectMover = &effectObject->Mover;
  Subscribed.To(objectMover->OnMoveStart, this, &ObjectMoverParticleExtention::ParticlesMoveStart);
  Subscribed.To(objectMover->OnMoveBackStart, this, &ObjectMoverParticleExtention::ParticlesMoveBackStart);
  Subscribed.To(objectMover->OnMoveFinished, this, &ObjectMoverParticleExtention::ParticlesMoveStop);
  Subscribed.To(objectMover->OnMoveBackFinished, this, &ObjectMoverParticleExtention::ParticlesMoveBackStop);
}

// The count begins when the move is asked for, before the mover's own delays: with a moveDelay of
// 0.5, an entry needs a Delay of 0.5 to appear as the parts set off.
void ObjectMoverParticleExtention::Begin(List<ParticleWithDelay>& particles, bool& running) {
  if (Time::SinceSceneLoad() < kQuietAfterLoad) return;
  for (ParticleWithDelay& entry : particles) entry.Spawned = false;
  timer = 0;
  running = true;
}

void ObjectMoverParticleExtention::Update() {
  if (moving) Serve(particlesMove);
  if (movingBack) Serve(particlesMoveBack);
}

void ObjectMoverParticleExtention::Serve(List<ParticleWithDelay>& particles) {
  timer += Time::Delta();
  for (ParticleWithDelay& entry : particles) {
    if (entry.Spawned || timer < entry.Delay) continue;
    entry.Spawned = true;
    if (!entry.Particle || !entry.PositionTransform) continue;
    const Ref<GameObject>& place = entry.PositionTransform;
    Instantiate(entry.Particle, place->Position(), place->Rotation(), place);
  }
}

}  // namespace kivo
