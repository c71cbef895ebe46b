/*
 * Keeps a face upright and turns two sets of rays while its animation is on. Joining the updater's
 * lists on enabling is what gets the Managed methods called, and isActive, off until
 * InitAnimation, decides whether the rays turn.
 */
#include "render/daynight/celestial_body.h"

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(CelestialBody, ComponentContainer, Rays1, Rays2, RotationSpeed1, RotationSpeed2, BlinkBehaviour);
// Its depth sorter does not start.
PHASE_ORDER(CelestialBody, Start, Start, BlinkBehaviour);

void CelestialBody::OnEnable() {
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
  Subscribed.Join(BehaviourUpdater::FixedUpdateBehaviours, this);
}

void CelestialBody::Start() {
  if (!Rays1) Log::Error("{} is missing it's Rays1!", Name());
  if (!Rays2) Log::Error("{} is missing it's Rays2!", Name());
}

// Done in the late phase, so that it overrides a turn made earlier in the frame.
void CelestialBody::ManagedLateUpdate() { GetObject()->SetRotation({}); }

void CelestialBody::ManagedFixedUpdate() {
  if (!isActive) return;
  RotateRays(Time::Delta(), Rays1, RotationSpeed1);
  RotateRays(Time::Delta(), Rays2, RotationSpeed2);
}

void CelestialBody::RotateRays(float delta, const Ref<GameObject>& rays, float rotationSpeed) {
  // A speed of 2.5 over 0.02 seconds takes an angle of 40 to 40.05.
  if (rays) rays->SetLocalEulerAngles({0, 0, rays->LocalEulerAngles().z + rotationSpeed * delta});
}

void CelestialBody::InitAnimation() {
  SetAnimating(true);
  DepthSorting.CalculateBaseThickness();
}

void CelestialBody::PauseAnimation() { SetAnimating(false); }

void CelestialBody::SetAnimating(bool active) {
  isActive = active;
  if (Rays1) Rays1->SetActive(active);
  if (Rays2) Rays2->SetActive(active);
}

}  // namespace kivo
