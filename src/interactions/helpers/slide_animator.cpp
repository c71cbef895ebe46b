/*
 * Slides an object between two local places, driven by a surface or by direct calls to Toggle.
 * Attaching and detaching on the surface both end in Toggle, which records the state and starts
 * one tween per axis, leaving z alone.
 */
#include "interactions/helpers/slide_animator.h"

#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "world/surfaces/world_surface.h"

namespace kivo {
namespace {

/// Seconds of a slide along each axis.
constexpr float kSlideSeconds = 0.3f;

}  // namespace

REGISTER_COMPONENT(SlideAnimator, ComponentContainer, Active, slidingObject, ActivePosition, InactivePosition,
                   TriggerSurface);

void SlideAnimator::Awake() {
  ComponentContainer::Awake();
  // Has to be settled before Toggle, which without an object only records the flag.
  if (!slidingObject) slidingObject = GetObject();
  Toggle(Active);
}

void SlideAnimator::OnEnable() {
  ComponentContainer::OnEnable();
  if (!TriggerSurface) return;
  Subscribed.To(TriggerSurface->OnAttachPost, this, &SlideAnimator::OnAttached);
  Subscribed.To(TriggerSurface->OnDetachPost, this, &SlideAnimator::OnDetached);
}

void SlideAnimator::Toggle(bool active) {
  Active = active;
  if (!slidingObject) return;
  const Vector2 goal = active ? ActivePosition : InactivePosition;
  Tweens::LocalMoveX(slidingObject, goal.x, kSlideSeconds);
  Tweens::LocalMoveY(slidingObject, goal.y, kSlideSeconds);
}

void SlideAnimator::OnAttached(Ref<ComponentContainer> /*thing*/) { Toggle(true); }

void SlideAnimator::OnDetached(Ref<ComponentContainer> /*thing*/) {
  // With two things on the surface, taking one leaves the panel out; only the last one to go sends
  // it back.
  if (!TriggerSurface || TriggerSurface->GetAttachedThings().empty()) Toggle(false);
}

}  // namespace kivo
