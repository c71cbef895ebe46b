/*
 * Eases the height and speed of the bob towards targets, a share of the remaining gap each frame,
 * for the base class to read in LateUpdate.
 */
#include "world/bobbing/bob_stuff_on_surface_modifiable.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(BobStuffOnSurfaceModifiable, BobStuffOnSurface, lerpSpeed);

void BobStuffOnSurfaceModifiable::OnEnable() {
  // The current values become the targets, so nothing drifts until SetValues is called.
  SetValues(BobHeight, BobSpeed);
  BobStuffOnSurface::OnEnable();
}

void BobStuffOnSurfaceModifiable::SetValues(float newHeight, float newSpeed) {
  targetBobHeight = newHeight;
  targetBobSpeed = newSpeed;
}

void BobStuffOnSurfaceModifiable::Update() {
  BobHeight = Lerp(BobHeight, targetBobHeight, Time::Delta() * lerpSpeed);
  BobSpeed = Lerp(BobSpeed, targetBobSpeed, Time::Delta() * lerpSpeed);
}

}  // namespace kivo
