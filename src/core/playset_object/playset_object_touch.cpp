/*
 * Turns the touch parser's events into lifting, dragging and dropping a thing. A pick notes the
 * times and the grip; the first hold or move that gets through lifts the thing, and HoldStart then
 * stays true until release, so later events just drag. While dragging, the goal goes into MoveToX
 * and MoveToY before Drag is asked to move. Release ends the running coroutines, undoes the lift
 * and casts down for a surface, unless MiddleOnRelease takes over.
 */
#include "core/playset_object/playset_object.h"
#include "core/util/cs_transform.h"
#include "engine/graphics/camera.h"
#include "navigation/scrolling/scrolling_background.h"
#include "render/drawing/drawing_tools.h"
#include "world/ice/ice_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

namespace {

constexpr float kGlideToFingerTime = 0.15f;

Vector2 WorldPointOf(const VTouch& touch) { return Camera::Main()->ScreenToWorldPoint(touch.Position); }

}  // namespace

void PlaysetObject::StartListeningToTouches() {
  if (!TouchParser || !TouchParser->Enabled) return;
  touches.To(TouchParser->OnPick, this, &PlaysetObject::OnPick);
  touches.To(TouchParser->OnHold, this, &PlaysetObject::OnHold);
  touches.To(TouchParser->OnMove, this, &PlaysetObject::OnMove);
  touches.To(TouchParser->OnRelease, this, &PlaysetObject::OnRelease);
  touches.To(TouchParser->OnForceRelease, this, &PlaysetObject::OnForceRelease);
  if (hasRunStart) RegisterFallthrough();
}

void PlaysetObject::StopListeningToTouches() {
  touches.Clear();
  passedDrags.Clear();
}

void PlaysetObject::RegisterFallthrough() {
  if (TouchParser && TouchParser->Enabled && !Drag.Enabled)
    ScrollingBackground::RegisterFallthrough(TouchParser, passedDrags);
}

bool PlaysetObject::IsBeingTouched() const { return TouchParser && TouchParser->IsTouching(); }

bool PlaysetObject::PickedSinceSceneLoad() const {
  // HoldTime is the pick time plus HOLD_DELAY, so the subtraction gives back the pick time, and
  // the right side is the moment the scene loaded. Loaded at 100 and picked at 103, the thing
  // passes.
  return HoldTime - HOLD_DELAY >= Time::Now() - Time::SinceSceneLoad();
}

void PlaysetObject::OnPick(const VTouch& touch, bool /*insideTouchArea*/) {
  HoldTime = Time::Now() + HOLD_DELAY;
  TapWindow = Time::PreciseNow() + TAP_TIME;
  Drag.Grab(touch);
  if (IceSurface) IceSurface->TouchObjectOnIce(this);
}

void PlaysetObject::OnHold(const VTouch& touch, bool /*insideTouchArea*/) {
  // A finger that rests must wait out HOLD_DELAY before it lifts the thing. OnMove has no such
  // wait, so a finger that moves lifts it at once.
  if (!Drag.Enabled || HoldTime > Time::Now()) return;
  Touching(touch);
  DragToTouch(touch);
  if (IsInWater()) {
    DragInWater(touch);
    StopWaterDragSound();
  } else if (IsOnIce()) {
    DepthSorting.Sort();
  }
}

void PlaysetObject::OnMove(const VTouch& touch, bool /*insideTouchArea*/) {
  if (!Drag.Enabled) return;
  Touching(touch);
  DragToTouch(touch);
  if (IsInWater()) {
    StartWaterDragSound();
    DragInWater(touch);
  }
}

void PlaysetObject::Touching(const VTouch& touch) {
  if (!Drag.Enabled) return;
  if (IsInWater()) PlayWaterTouchEffects(touch);
  // The eraser learns from HoldStart whether this is the first touch, so it has to run before Lift
  // sets the flag.
  if (MyDrawSurfaceEraser) MyDrawSurfaceEraser->TryEraseDrawings(touch, !HoldStart);
  if (!HoldStart) Lift(touch);
}

void PlaysetObject::Lift(const VTouch& touch) {
  HoldStart = true;
  StopCountedCoroutine(moveAcceleratedRoutine);
  MovingToSurface = nullptr;
  settlingOnStart = false;
  OnFirstTouch.OnTouch();
  Drag.TouchStart();

  const bool stays_down = IsInWater() || IsOnIce();
  // Only a thing gripped by its centre on dry ground glides to the finger; in water or on ice it
  // follows directly.
  const bool glides = Drag.CenterTouch && !stays_down;
  const Vector2 goal = WorldPointOf(touch) + (glides ? Drag.DragOffset : Vector2::Zero());
  SetMoveTo(goal.x, goal.y);
  if (glides) {
    // Dragging is off during the glide so that Drag and the coroutine don't both move the thing.
    // LerpLinear turns it on again at its end.
    Drag.SetDragging(false);
    StartCountedCoroutine(LerpLinear(kGlideToFingerTime));
  } else {
    Drag.Follow(touch);
  }
  if (stays_down) return;

  ScaleComponent.ScaleVector(OriginalScale, OriginalScale * TOUCH_SCALE, SCALE_TIME);
  DepthSorting.ForceToFront = true;
  DepthSorting.Sort();
}

void PlaysetObject::DragToTouch(const VTouch& touch) {
  const Vector2 goal = WorldPointOf(touch) + Drag.DragOffset;
  SetMoveTo(goal.x, goal.y);
  Drag.TryMove(touch);
}

Routine PlaysetObject::LerpLinear(float lerpTime) {
  Falling = true;
  const Vector2 start = Position();
  for (float elapsed = 0; elapsed < lerpTime;) {
    // The cap makes the last step land exactly on the goal: with 0.15 seconds and frames of 0.1,
    // the fractions are 2/3 and 1. The goal is read anew after each frame, so the glide follows a
    // finger that keeps moving.
    elapsed = Min(elapsed + Time::Delta(), lerpTime);
    CSTransform::SetXAndY(GetObject(), Lerp(start, Vector2(MoveToX, MoveToY), elapsed / lerpTime));
    co_await NextFrame();
  }
  Drag.SetDragging(true);
  Falling = false;
}

void PlaysetObject::OnRelease(const VTouch& touch, bool /*insideTouchArea*/) {
  // A pick that ended before the lift has nothing to undo, so it merely restores the sorting.
  const bool lifted = std::exchange(HoldStart, false);
  if (lifted) {
    StopAllCoroutinesAndCleanDelegates();
    Drag.Release();
    ResetScale();
    RestInWater();
    if (MiddleOnRelease(touch)) return;
    if (IsInWater()) StopWaterDragSound();
  }
  DepthSorting.ForceToFront = false;
  DepthSorting.Sort();
  if (!lifted) return;

  BoxCastDown();
  if (IceSurface) IceSurface->TryDropOnIce(this, MovingToSurface);
}

void PlaysetObject::PreMove() {
  if (Drag.MirrorInDragDirection == MirrorDirection::Nope) ScaleComponent.Mirror(false);
}

void PlaysetObject::ResetScale() {
  if (!ScaleComponent.CanTween()) return;
  // Shrinking starts from the size reached so far, so a release halfway through the growth causes
  // no jump.
  ScaleComponent.ScaleVector(ScaleComponent.ScaleTransform->LocalScale(), OriginalScale, SCALE_TIME);
}

}  // namespace kivo
