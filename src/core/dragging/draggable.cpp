/*
 * Moves an object after a finger or towards a glide target in two stages: TryMove only stores the
 * wanted place in moveToPos, and OnOwnerUpdate applies it once a frame, adding auto-scrolling, the
 * glide and the axis locks. Grab has to come before TryMove, since it records the offset between
 * finger and object that TryMove may keep. CurrentlyDraggedObjects is shared by all draggables:
 * TouchStart adds to it and Release removes from it. The movement limits lie around
 * originalPosition, which is filled through the record fields and not by OnOwnerStart.
 */
#include "core/dragging/draggable.h"

#include "core/items/item.h"
#include "core/util/cs_transform.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/input/screen.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/application.h"
#include "interactions/tappables/scene_object.h"
#include "interactions/triggers/on_touch_animation_extender.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/kept_fields.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_SUBCOMPONENT(Draggable, KivoComponent, LerpToTarget, LerpTarget, LerpSpeed, LerpThreshold, Followers,
                      FollowerXOffset, LockedX, LockedY, LockOnlyBase, LocalSpace, BaseLocalPositionOnThis, MinX, MaxX,
                      MinY, MaxY, CenterTouch, DragOffset, WhileHoldingParticles, ClearParticlesOnDrop, OnTouchAnimator,
                      AutoScrollingEnabled, MirrorInDragDirection, PassDragEventsToSurface);
REGISTER_STATE(Draggable, isDragging, horizontalDirection, originalPosition);

namespace {

constexpr float kReferenceDpi = 150;
constexpr float kLongestSample = 0.02f;

// With origin 5, below 2 and above 3, a value of 9 becomes 8. A single zero still limits: below 0
// and above 3 allow 5 to 8.
float Limited(float value, float origin, float below, float above) {
  return below == 0 && above == 0 ? value : Clamp(value, origin - below, origin + above);
}

bool Baking() { return !Application::IsPlaying(); }

// Follows LocalSpace just as OnOwnerStart and MoveTo do, so that originalPosition can be compared
// with the targets they handle.
Vector2 WhereItStands(const Draggable& draggable, const ComponentContainer& owner) {
  const Ref<GameObject> transform = owner.GetObject();
  return (draggable.LocalSpace ? transform->LocalPosition() : transform->Position()).XY();
}

float StandsAtX(const Draggable& draggable, const ComponentContainer& owner) {
  return WhereItStands(draggable, owner).x;
}
float StandsAtY(const Draggable& draggable, const ComponentContainer& owner) {
  return WhereItStands(draggable, owner).y;
}
float& OriginalX(Draggable& draggable) { return draggable.originalPosition.x; }
float& OriginalY(Draggable& draggable) { return draggable.originalPosition.y; }

}  // namespace

KEPT_RECORD_FIELDS_IN(Draggable::SerializableDraggable, Draggable, ComponentContainer,
                      records::KeptIf(&Baking, nullptr, records::Kept(&_::originalPositionX, &StandsAtX, &OriginalX)),
                      records::KeptIf(&Baking, nullptr, records::Kept(&_::originalPositionY, &StandsAtY, &OriginalY)));

void Draggable::Awake(const Ref<ComponentContainer>& container) {
  KivoComponent::Awake(container);
  container_ = container;
}

void Draggable::OnOwnerStart() {
  // A movable thing's drag starts even while it is off: it still takes its place and the thing's tags.
  if (!Enabled && !container_.Is<PlaysetObject>()) return;
  StartPosition = LocalSpace ? MyTransform->LocalPosition() : MyTransform->Position();
  // Gives moveToPos a valid start, so a drag switched on by SetDragging alone, without TryMove,
  // begins where the thing stands.
  ForceMovePos(StartPosition);
  AutoScrolling::ClearController();
  // While this is off the owner stays null, and what depends on it is skipped: the Touched flag,
  // mirroring, and the check for water and ice.
  if (Enabled) owner = container_.As<PlaysetObject>();
  if (container_->HasTag(Tag::LockManualDragging)) manualDragDisabled = true;
  if (container_->HasTag(Tag::FastScroller)) autoScroll.ShouldUseFastScrolling = true;
  animationExtender = container_->GetComponent<OnTouchAnimationExtender>();
}

void Draggable::SetTouchPoint(Vector3 screenPoint) { touchPoint = Camera::Main()->ScreenToWorldPoint(screenPoint); }

void Draggable::Grab(const VTouch& touch) {
  SetTouchPoint(touch.Position);
  SetOnTouchTransformPos();
}

void Draggable::TouchStart() {
  if (manualDragDisabled) return;
  CurrentlyDraggedObjects.Add(this);
  if (owner) owner->Touched = true;
  const Ref<Item> item = owner.As<Item>();
  if (item && item->HasTag(Tag::FastScrollerWhenTappableOn)) autoScroll.ShouldUseFastScrolling = item->Tappable.IsOn();

  if (!OnTouchAnimator) return;
  // A scene object jumps its animator only; the animation extender is left alone.
  if (MyTransform->GetComponent<SceneObject>()) return OnTouchAnimator->Jump(1);
  // A filled item whose animator does not allow content while hanging keeps its present frame.
  if (item && item->HasContent() && item->Animator && !item->Animator->ContentAllowedWhileHanging) return;
  ShowTouchFrame(1);
}

void Draggable::ShowTouchFrame(int frame) {
  if (OnTouchAnimator) OnTouchAnimator->Jump(frame);
  if (animationExtender) animationExtender->Jump(frame);
}

// In water or on ice even a thing with CenterTouch keeps its offset, so it does not jump to the
// finger.
bool Draggable::KeepsGrabOffset() const { return !CenterTouch || (owner && (owner->IsInWater() || owner->IsOnIce())); }

void Draggable::TryMove(const VTouch& touch) {
  if (manualDragDisabled) return;
  Vector3 target = Camera::Main()->ScreenToWorldPoint(touch.Position);
  if (LocalSpace) target = BaseLocalPositionOnThis->InverseTransformPoint(target);
  // Grabbed by a finger at (2, 1) while standing at (3, 1), the thing keeps an offset of (1, 0): a
  // finger at (5, 1) asks for (6, 1). Without the kept offset, the default DragOffset asks for (5,
  // 2).
  target += KeepsGrabOffset() ? onTouchTransformPosition - touchPoint : Vector3(DragOffset);
  ForceMovePos({Limited(target.x, originalPosition.x, MinX, MaxX), Limited(target.y, originalPosition.y, MinY, MaxY)});
  UpdateDirection(touch);
  if (PassDragEventsToSurface) PassDragEventsToSurface->PublicOnMove(touch);
}

void Draggable::UpdateDirection(const VTouch& touch) {
  const float dpi_scale = Screen::Dpi() > 0 ? Screen::Dpi() / kReferenceDpi : 1;
  // At 300 dpi, 30 pixels in 0.02 s are 1500 pixels a second, halved to 750, which is above the
  // tolerance and means Right. A longer sample counts as 0.02 s.
  const float speed = touch.DeltaPosition.x / Min(kLongestSample, touch.DeltaTime) / dpi_scale;
  HorizontalDirection direction = horizontalDirection;
  if (speed > MIRROR_DRAG_TOLERANCE) direction = HorizontalDirection::Right;
  if (speed < -MIRROR_DRAG_TOLERANCE) direction = HorizontalDirection::Left;
  // Speeds within the tolerance keep the last direction, so a slow or resting finger does not flip
  // the thing. Everything below runs only on a change.
  if (direction == std::exchange(horizontalDirection, direction)) return;

  OnChangedHorizontalDirection(direction);
  if (!owner || MirrorInDragDirection == MirrorDirection::Nope) return;
  // The direction is Left or Right here, since nothing above sets it to None. With OnMoveLeft,
  // Left mirrors and Right restores; with the opposite setting it is the reverse.
  const bool mirrored =
      (direction == HorizontalDirection::Left) == (MirrorInDragDirection == MirrorDirection::OnMoveLeft);
  if (owner->ScaleComponent.Mirrored != mirrored) owner->ScaleComponent.Mirror(mirrored);
}

void Draggable::OnOwnerUpdate() {
  if (!Enabled || !(isDragging || LerpToTarget) || !MyTransform) return;
  if (WhileHoldingParticles && !WhileHoldingParticles->IsPlaying()) WhileHoldingParticles->Play();

  const Vector3 before = MyTransform->Position();
  Vector3 target = AutoScrollingEnabled ? AutoScroll(moveToPos) : moveToPos;
  if (LerpToTarget) {
    // A locked axis counts as arrived, because it can never get closer and the glide would not
    // end. On arrival the target stays at moveToPos, the place of the last step.
    if ((LockedX || HasLerpedToTarget(Axis::X)) && (LockedY || HasLerpedToTarget(Axis::Y))) {
      LerpTo(false);
    } else {
      // Covers a share of the remaining distance: at speed 3 and a frame of 0.02 s that is 6
      // percent. The steps keep shrinking, which is why arrival is judged by LerpThreshold.
      target = Lerp(before, Vector3(curLerpTarget), LerpSpeed * Time::Delta());
    }
  }
  MoveTo(target);

  const Vector3 after = MyTransform->Position();
  OnMovedDelta(before - after);
  OnMovedToPos(after);
  // Keeps what scrolling or gliding added, so the next frame goes on from there even if no new
  // touch comes in.
  moveToPos = target;
}

// Followers get absolute coordinates, not the distance moved: a target x of 4 with an offset of 1
// puts each at 3, while y has no offset. A locked axis holds them too.
void Draggable::MoveTo(Vector3 target) {
  if (!LockedX) {
    const auto set_x = LocalSpace ? CSTransform::SetLocalX : CSTransform::SetX;
    if (!LockOnlyBase) set_x(MyTransform, target.x);
    for (const Ref<GameObject>& follower : Followers) set_x(follower, target.x - FollowerXOffset);
  }
  if (!LockedY) {
    const auto set_y = LocalSpace ? CSTransform::SetLocalY : CSTransform::SetY;
    if (!LockOnlyBase) set_y(MyTransform, target.y);
    for (const Ref<GameObject>& follower : Followers) set_y(follower, target.y);
  }
}

void Draggable::Release() {
  if (!manualDragDisabled) {
    CurrentlyDraggedObjects.Remove(this);
    if (WhileHoldingParticles) {
      if (ClearParticlesOnDrop) WhileHoldingParticles->Clear();
      WhileHoldingParticles->Stop();
    }
    autoScroll.StopAutoScrolling();
    ShowTouchFrame(0);
    if (PassDragEventsToSurface) PassDragEventsToSurface->PublicOnRelease();
  }
  // Cleared even when manual dragging is disabled, since Follow sets it without checking that.
  isDragging = false;
}

void Draggable::LerpTo(bool enabled, Vector2 target) {
  LerpToTarget = enabled;
  curLerpTarget = target == Vector2::Zero() ? LerpTarget : target;
}

bool Draggable::HasLerpedToTarget(Axis axis, Vector2 target) const {
  const Vector2 left = (target == Vector2::Zero() ? curLerpTarget : target) - MyTransform->Position().XY();
  // Judges one axis at a time and in world space; with a threshold of 0.05, a remaining 0.04
  // counts as arrived.
  return Abs(axis == Axis::X ? left.x : left.y) < LerpThreshold;
}

Vector3 Draggable::AutoScroll(Vector3 target) {
  return autoScroll.AutoScroll(target, MirrorInDragDirection, horizontalDirection);
}

bool Draggable::TryGetClosestDraggableInfo(Vector2 point, float& distance, Vector2& direction) {
  distance = kInfinity;
  direction = {};
  // A draggable destroyed in mid-drag never reaches Release, so its dead reference is dropped here
  // before the loop uses the list.
  CurrentlyDraggedObjects.RemoveIf([](const Ref<Draggable>& dragged) { return !dragged; });
  for (const Ref<Draggable>& dragged : CurrentlyDraggedObjects) {
    if (!dragged->MyTransform) continue;
    const Vector2 offset = dragged->MyTransform->Position().XY() - point;
    if (offset.LengthSquared() > distance) continue;
    distance = offset.LengthSquared();
    direction = offset.Normalized();
  }
  // With nothing dragged this returns false and leaves the distance infinite and the direction
  // zero.
  return distance < kInfinity;
}

}  // namespace kivo
