/*
 * Passes requests to play or jump on to an animator, and does nothing without one; Animate is also
 * registered as a method.
 */
#include "interactions/triggers/on_touch_animation_extender.h"

#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"

namespace kivo {

REGISTER_COMPONENT(OnTouchAnimationExtender, Component, OnTouchAnimator);
REGISTER_METHODS(OnTouchAnimationExtender, Animate);

void OnTouchAnimationExtender::Animate() {
  if (OnTouchAnimator) OnTouchAnimator->Play(1.0f);
}

void OnTouchAnimationExtender::Jump(int frame) {
  if (OnTouchAnimator) OnTouchAnimator->Jump(frame);
}

}  // namespace kivo
