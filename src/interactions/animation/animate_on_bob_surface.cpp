/*
 * Jumps an animator to a set frame when switched on, and back to the earlier one when switched
 * off.
 */
#include "interactions/animation/animate_on_bob_surface.h"

#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"

namespace kivo {

REGISTER_COMPONENT(AnimateOnBobSurface, Component, Animator, OnSurfaceFrame);
REGISTER_STATE(AnimateOnBobSurface, savedFrame);

void AnimateOnBobSurface::Animate(bool on) {
  if (!Animator) return;
  if (on) {
    // Switching on twice must not save the surface frame over the earlier one.
    if (savedFrame < 0) savedFrame = Animator->CurrentIndex();
    Animator->Jump(OnSurfaceFrame);
  } else if (savedFrame >= 0) {
    Animator->Jump(std::exchange(savedFrame, -1));
  }
}

}  // namespace kivo
