/*
 * Moves Contents between an open and a closed pose as the switch of the effect object turns on and
 * off, and shows or hides what its containers hold. Enabling takes the pose that fits the switch
 * at once; later switches go through MoveTo, which replaces any move still under way. Contents are
 * shown before opening starts and hidden only after closing ends.
 */
#include "interactions/movers/content_mover.h"

#include "core/containers/container.h"
#include "engine/data/register.h"
#include "interactions/motion/easing_funcs.h"
#include "interactions/tappables/effect_object.h"

namespace kivo {

REGISTER_COMPONENT(ContentMover, Behaviour, Contents, closeOffsetX, closeOffsetY, closeTime, openTime, closeScale,
                   shouldDisableContainersImmediately, useAnimCurve, animCurve, startScale);
REGISTER_STATE(ContentMover, startPosition);

void ContentMover::OnEnable() {
  target = GetComponent<EffectObject>();
  if (!target || !Contents) return Log::Warning("{} is a content mover without an effect object or contents", Name());
  Subscribed.To(target->Tappable.OnTurnedOn, this, &ContentMover::Open);
  Subscribed.To(target->Tappable.OnTurnedOff, this, &ContentMover::Close);
  // Taken once only: on a later enabling the contents may be in the closed pose, which would then
  // pass for the open one.
  if (!std::exchange(hasOpenPose, true)) {
    startPosition = Contents->LocalPosition();
    openScale = Contents->LocalScale();
  }
  float closed = target->Tappable.IsOn() ? 0 : 1;
  // Reads the curve at its end for open and at its start for closed, so the pose agrees with the
  // one a curve move finishes in.
  if (useAnimCurve) closed = 1 - animCurve.Evaluate(1 - closed);
  SetPose(startPosition + CloseOffset() * closed, LerpUnclamped(openScale, openScale * closeScale, closed));
}

void ContentMover::Start() {
  if (target && Contents) StartRoutine(ShowContainersNextFrame());
}

Routine ContentMover::ShowContainersNextFrame() {
  co_await NextFrame();
  // The switch is read after the wait, so a change during that frame counts.
  SetAllChildrenContainersActive(target && target->Tappable.IsOn());
}

void ContentMover::MoveTo(bool closed) {
  // A switch that restores a saved state moves the contents like a tap.
  moveRoutine.Stop();
  if (!Contents) return;
  if (!GetObject()->ActiveInHierarchy()) {
    // Nothing is seen moving, and an inactive object runs no routines: the pose is taken at once.
    if (!closed) SetAllChildrenContainersActive(true);
    SetPose(closed ? startPosition + CloseOffset() : startPosition, closed ? Vector2::One() * closeScale : startScale);
    if (closed) SetAllChildrenContainersActive(false);
    return;
  }
  moveRoutine = StartRoutine(MoveContents(closed ? closeTime : openTime, closed));
}

void ContentMover::SetPose(Vector2 position, Vector2 scale) {
  // Only x and y are animated; z of both position and scale is kept.
  Contents->SetLocalPosition(Vector3(position, Contents->LocalPosition().z));
  Contents->SetLocalScale(Vector3(scale, Contents->LocalScale().z));
}

Routine ContentMover::MoveContents(float lerpTime, bool hide) {
  float elapsed = 0;
  // Without a curve, a move starts from the present pose, so turning round halfway makes no jump.
  Vector2 originPosition = Contents->LocalPosition();
  Vector2 originScale = Contents->LocalScale();
  Vector2 targetPosition = startPosition;
  Vector2 targetScale = startScale;
  if (hide) {
    targetScale = Vector2::One() * closeScale;
    targetPosition = startPosition + CloseOffset();
    if (shouldDisableContainersImmediately) {
      for (const Ref<Container>& container : Contents->GetComponentsInChildren<Container>(Inactive::Include))
        container->SetEnabled(false);
    }
  } else {
    SetAllChildrenContainersActive(true);
    if (target) target->DepthSorting.CalculateBaseThickness();
  }
  if (useAnimCurve) {
    // Always between the two poses, resuming from where the contents are.
    const float currentScaleX = Contents->LocalScale().x;
    originScale = hide ? startScale : startScale * closeScale;
    originPosition = hide ? startPosition : startPosition + CloseOffset();
    // The present x scale tells how far along the move already is: opening from 0.5 to 1 in 0.4
    // seconds, contents at 0.75 start with 0.2 seconds elapsed. Where both scales are equal
    // nothing can be told from them, and the move starts at 0.
    elapsed = originScale.x == targetScale.x ? 0 : lerpTime * InverseLerp(originScale.x, targetScale.x, currentScaleX);
  }
  // Keeps a time of zero out of the division below and takes the final pose at once.
  if (lerpTime <= 0) {
    SetPose(targetPosition, targetScale);
  } else {
    while (elapsed < lerpTime) {
      // The cap makes the last progress exactly 1, so the move ends on its target pose.
      elapsed = Min(elapsed + Time::Delta(), lerpTime);
      const float eased = ApplyEasing(elapsed / lerpTime, hide);
      SetPose(LerpUnclamped(originPosition, targetPosition, eased), LerpUnclamped(originScale, targetScale, eased));
      co_await NextFrame();
    }
  }
  if (hide) SetAllChildrenContainersActive(false);
  moveRoutine = nullptr;
}

float ContentMover::ApplyEasing(float progress, bool moveBackward) const {
  if (!useAnimCurve) return static_cast<float>(Cubic::EaseIn(progress, 0, 1, 1));
  // Closing plays the curve backwards: a quarter of the way through, it is read at 0.75, and a
  // value of 0.9 there means 0.1 of the way to closed.
  return moveBackward ? 1 - animCurve.Evaluate(1 - progress) : animCurve.Evaluate(progress);
}

void ContentMover::SetAllChildrenContainersActive(bool active) {
  if (!Contents) return;
  // Inactive containers are included, or those that are switched off could not be found to be
  // switched on again.
  for (const Ref<Container>& container : Contents->GetComponentsInChildren<Container>(Inactive::Include)) {
    Log::Info("Setting {} {}", container->GetObject()->HierarchyName(), active ? "ON" : "OFF");
    container->SetContentsActive(active, true, false);
  }
}

}  // namespace kivo
