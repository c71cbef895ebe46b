/*
 * Scrolls the background while a dragged target lies in the zone by a screen edge, and shifts the
 * target along with it. A static pointer admits one instance at a time; the others get their
 * target back unchanged until it is given up. AutoScroll claims the pointer, and once the target
 * leaves the zone it releases it through StopAutoScrolling if a scroll had begun, otherwise
 * through UnsetIfController.
 */
#include "interactions/motion/auto_scrolling.h"

#include "engine/graphics/camera.h"
#include "navigation/scrolling/scrolling_background.h"

namespace kivo {
namespace {

/// Units in a second, at the very edge of the ordinary zone.
constexpr float kScrollSpeed = 20;
/// Any less, and the camera is at the scene's end.
constexpr float kLeastMovement = 0.01f;

}  // namespace

Vector3 AutoScrolling::AutoScroll(Vector3 target, MirrorDirection mirror, HorizontalDirection direction) {
  if (AutoScrollController && AutoScrollController != this) return target;
  const Ref<ScrollingBackground> background = ScrollingBackground::GetInstance();
  if (!background || background->HasLockedScrolling || background->HasTouch()) return target;
  AutoScrollController = this;

  const float offset = GetAutoScrollOffset();
  // A wider zone is also faster: 6.5 / 3 of 20 gives about 43 units a second at the edge.
  const float step = Max(0, Time::Delta() * kScrollSpeed * offset / AUTO_SCROLL_OFFSET_DEFAULT);
  const Ref<Camera> camera = Camera::Main();
  const float left = camera->ViewportToWorldPoint({0, 0, 0}).x;
  const float right = camera->ViewportToWorldPoint({1, 0, 0}).x;
  const float camera_height = camera->Position().y - background->GetCameraOffsetPosY();
  const auto heads = [&](HorizontalDirection way) { return mirror == MirrorDirection::Nope || direction == way; };
  const bool scroll_left = target.x < left + offset && heads(HorizontalDirection::Left);
  const bool scroll_right = target.x > right - offset && heads(HorizontalDirection::Right);
  if (!scroll_left && !scroll_right) {
    movingBackground ? StopAutoScrolling() : UnsetIfController();
    return target;
  }

  SetMovingBackground();
  // The share grows from 0 at the zone's inner border to 1 at the screen edge: with `right` at 10
  // and an offset of 3, x = 8.5 gives half a step.
  movingSpeed = scroll_left ? -step * InverseLerp(left + offset, left, target.x)
                            : step * InverseLerp(right - offset, right, target.x);
  // MoveIt takes the opposite sign to the target's shift. If the background hardly moves, the
  // target stays put, and a later StopMoving receives 0.
  if (Abs(background->MoveIt(-movingSpeed)) <= kLeastMovement) {
    movingSpeed = 0;
    return target;
  }
  if (const float slowness = background->GetDragThresholdValue(); slowness != 0) movingSpeed /= slowness;
  const float climb = Abs(background->GetCameraPosYFromCurve() - camera_height);
  return target + Vector3(movingSpeed, scroll_left ? climb : -climb, 0);
}

void AutoScrolling::SetMovingBackground() {
  const Ref<ScrollingBackground> background = ScrollingBackground::GetInstance();
  // The exchange makes the pick and the lock happen once per scroll, matched by one UnLockTouch at
  // its end.
  if (!background || std::exchange(movingBackground, true)) return;
  background->OnPick();
  background->LockTouch();
}

void AutoScrolling::StopAutoScrolling() {
  if (AutoScrollController != this) return;
  if (const Ref<ScrollingBackground> background = ScrollingBackground::GetInstance()) {
    background->StopMoving(-movingSpeed);
    background->UnLockTouch();
  }
  movingBackground = false;
  AutoScrollController = nullptr;
}

void AutoScrolling::UnsetIfController() {
  if (AutoScrollController != this) return;
  AutoScrollController = nullptr;
  // A thing that goes while it scrolls the scene gives the player's own scrolling back.
  if (!std::exchange(movingBackground, false)) return;
  if (const Ref<ScrollingBackground> background = ScrollingBackground::GetInstance()) background->UnLockTouch();
}

}  // namespace kivo
