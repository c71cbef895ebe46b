/*
 * Turns touches on an item into sounds, animation and passes over its parts, and decides what
 * happens where it is dropped. Finger callbacks and the entry points for hands and tractor go
 * through RunTouchPass, which notes who is touching before RunPhase drives the parts. A release
 * within the tap window goes to Tap first and may end there. On a drop, FindRelevantSurface picks
 * the surface, and MoveToCollider either hands the item over at once or sets its rotation, its
 * container and its PostBounce calls before the base class moves it.
 */
#include "core/audio/audio_helper.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/items/item_animator.h"
#include "core/items/item_beeper.h"
#include "core/tags/tag_behaviour.h"
#include "engine/graphics/camera.h"
#include "online/wrapping/wrapping_spot.h"
#include "props/machines/farming/crop_collector.h"
#include "render/animation/mesh_animator.h"
#include "world/ice/ice_surface.h"
#include "world/surfaces/toggleable_item_surface.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

namespace {

// Viewport coordinates run from 0 to 1 across the screen, edges included, so an x of 1.02 is off
// it. Without a main camera nothing counts as on screen.
bool IsOnScreen(const VTouch& touch) {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return false;
  const Vector3 viewport = camera->ScreenToViewportPoint(touch.Position);
  return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
}

}  // namespace

// Holding and moving

void Item::OnHold(const VTouch& touch, bool insideTouchArea) {
  // Until HoldTime is reached the hold is dropped whole: no sound, no pass, and no call to the
  // base class.
  if (Time::Now() < HoldTime) return;
  OnTouching();
  RunTouchPass(PartPhase::Hold, TouchedBy::Finger, &touch, insideTouchArea);
  if (ChildItemBeeper) ChildItemBeeper->TryBeep();
  PlaysetObject::OnHold(touch, insideTouchArea);
}

void Item::OnMove(const VTouch& touch, bool insideTouchArea) {
  if (!Drag.Enabled) return;
  PreMove();
  OnTouching();
  RunTouchPass(PartPhase::Move, TouchedBy::Finger, &touch, insideTouchArea);
  CheckForEventAreas(false);
  CheckForBeepers();
  PlaysetObject::OnMove(touch, insideTouchArea);
}

void Item::OnTouching() {
  // Both OnHold and OnMove come through here. With HoldStart set only this short path runs;
  // otherwise the sounds, the animation resets and the turn below would start afresh with each
  // move.
  if (HoldStart) {
    ClothingComponent.UnFold();
    if (ItemSurface) ItemSurface->Touching();
    return;
  }
  if (Combine.Enabled && Combine.IsSliced && Combine.IsInSliceCombo) Combine.DetachSlice();
  PlayPickUpSound();
  OnHoldSound.Play();
  DispensedComponent.OnFirstTouch();
  if (Animator && Animator->State != ItemAnimator::StateEnum::Default) {
    Animator->Animate(ItemAnimator::StateEnum::Default);
  }
  if (Attachable.HatAnimator) Attachable.HatAnimator->Jump(0);
  StepTappable.BecomeActiveAnimation();
  StatelessTappable.BecomeActiveAnimation();
  Tappable.BecomeActiveAnimation();
  EnableThings(true);
  // A picked item leaves whatever held it.
  if (Drag.Enabled && GetObject()->Parent()) DepthSorting.DetachFromParentDepthSorter();
  // This must come before the turn is started, or it would stop that coroutine too.
  StopAllCoroutinesAndCleanDelegates();
  if (!IsInWater()) {
    StartCountedCoroutine(LerpAngle(ScaleComponent.Mirrored ? -TouchRotation : TouchRotation, RotateLerpTime));
  }
}

// The general pick-up sound is for items out of water that have an audio type and no touch sound
// of their own enabled.
void Item::PlayPickUpSound() {
  if (OnTouchSound.Enabled || AudioType == AudioTypeEnum::None || IsInWater()) {
    OnTouchSound.Play();
  } else {
    AudioHelper::PlayEventSound(GetObject(), SoundEvents::Pickup, AudioType);
  }
}

Ref<CropCollector> Item::RemoteCollector() const {
  return IncludeObscureChildrenInRemoteTouch ? GetComponentInChildren<CropCollector>() : nullptr;
}

// Hands and the tractor have no screen touch: ownTouch is null during their passes, and a step
// that reads it must allow for that.
void Item::DoComponentsOnHold() { RunTouchPass(PartPhase::Hold, TouchedBy::Hands, nullptr, false); }

void Item::DoComponentsOnMove() { RunTouchPass(PartPhase::Move, TouchedBy::Hands, nullptr, false); }

void Item::DoComponentsOnRelease() { RunTouchPass(PartPhase::Release, TouchedBy::Hands, nullptr, false); }

void Item::DoToolOnHold() { RunTouchPass(PartPhase::Hold, TouchedBy::Tractor, nullptr, false); }

void Item::DoToolOnRelease() { RunTouchPass(PartPhase::Release, TouchedBy::Tractor, nullptr, false); }

void Item::RunTouchPass(PartPhase phase, TouchedBy by, const VTouch* touch, bool insideTouchArea) {
  // A pass inside another, such as a hand's for the item that the drop just put into it, is its own.
  const TouchedBy before = std::exchange(touchedBy, by);
  const VTouch* const outer = std::exchange(ownTouch, touch);
  const bool outer_inside = std::exchange(ownTouchInside, insideTouchArea);
  // RunPhase takes only the phase, so the steps learn the rest from the three fields set above. If
  // a hand's pass runs inside a finger's, touchedBy goes from Finger to Hands and back to Finger,
  // and ownTouch from the touch to null and back.
  RunPhase(phase);
  touchedBy = before;
  ownTouch = outer;
  ownTouchInside = outer_inside;
}

void Item::HoldRemoteCollector() {
  if (const Ref<CropCollector> collector = RemoteCollector()) collector->OnHold();
}

void Item::MoveOwnParts() {
  SetMovement(MoveDirection, MoveVelocity);
  IceSurface::TryPushingPushables(this);
  // Walks a copy of the list, so a container's OnMove may change MyContainers without upsetting
  // the loop.
  for (const Ref<Container>& container : List<Ref<Container>>(MyContainers)) {
    if (container) container->OnMove();
  }
}

void Item::ReleaseRemoteCollector() {
  if (const Ref<CropCollector> collector = RemoteCollector()) collector->OnRelease();
}

// Letting go

void Item::OnRelease(const VTouch& touch, bool insideTouchArea) {
  // A fixed item answers only a release on itself, and on the screen.
  if (!Drag.Enabled && (!insideTouchArea || !IsOnScreen(touch))) return;
  // A release exactly the tap time after the pick is no tap.
  if (TouchInputParser::IsTapUntil(TapWindow)) {
    if (Tap()) return;
  } else {
    // OnTouching unfolded the garment while it was held, so letting go after more than a tap folds
    // it again.
    ClothingComponent.Fold();
  }
  OnReleaseSound.Play();
  OnHoldSound.Stop();
  RunTouchPass(PartPhase::Release, TouchedBy::Finger, &touch, insideTouchArea);
}

// Returns true only when a gift was unwrapped, and OnRelease then stops. The count of playset
// objects includes the item itself, so 1 means an empty gift, while 2 means that something is in
// or on it and the tap goes on to the spawner and the trashable.
bool Item::Tap() {
  Tappable.SwitchState(false);
  StatelessTappable.OnTap();
  StepTappable.OnTap(1);
  // A gift with nothing in or on it opens, and that is all the tap does.
  if (GetComponentsInChildren<PlaysetObject>().Count() <= 1 && WrappingComponent.UnWrap()) return true;
  SpawnerComponent.OnTap();
  Trashable.OnTap();
  return false;
}

// A lost touch is never a tap and plays no release sound. The parts still get their Release phase,
// with LostFinger to tell it from a real release.
void Item::OnForceRelease(const VTouch& touch, bool insideTouchArea) {
  if (HoldStart) ClothingComponent.Fold();
  OnHoldSound.Stop();
  RunTouchPass(PartPhase::Release, TouchedBy::LostFinger, &touch, insideTouchArea);
}

// The order is the priority: a garment is worn before it is attached, and attached before it is
// combined. The first that succeeds ends the search, and in water none is tried.
bool Item::MiddleOnRelease(const VTouch& /*touch*/) {
  if (IsInWater()) return false;
  if (ClothingComponent.Dress()) return true;
  if (Attachable.Attach()) return true;
  return Combine.Combine();
}

// Where a dropped item lands

void Item::FindRelevantSurface(const List<CollisionHit>& hits, bool goingUp) {
  if (Attachable.FindSpecialSurfaces(hits, goingUp)) return;
  if (Trashable.FindSpecialSurface(hits, goingUp)) return;
  PlaysetObject::FindRelevantSurface(hits, goingUp);
}

void Item::MoveToCollider(Vector2 point, Ref<SurfaceCollider> surface) {
  const Ref<GameObject> target = surface->MyTransform;
  switch (surface->Type) {
    case SurfaceType::Trash:
    case SurfaceType::CashSpot:
      // Trash, cash spots and containers end here without the base class's move, so whatever still
      // runs on the item is stopped first.
      StopAllCoroutinesAndCleanDelegates();
      Trashable.ThrowAway(target, true);
      return;
    case SurfaceType::Container:
      StopAllCoroutinesAndCleanDelegates();
      if (const Ref<Container> container = target->GetComponent<Container>()) {
        DepthSorting.AttachToParentDepthSorter(container->GetObject());
      }
      return;
    default: break;
  }
  if (surface->Type == SurfaceType::Shelf || surface->ForceRotation != SurfaceCollider::ForceRotationEnum::None) {
    TurnForShelf(*surface);
  } else {
    TurnForGround(*surface);
  }
  if (surface->Type == SurfaceType::WrappingArea && Wrappable && HasOnlyWrappableChildren()) {
    if (const Ref<WrappingSpot> spot = target->GetComponent<WrappingSpot>()) {
      // Calls left from an earlier landing are dropped, so that only the wrapper follows this one.
      // The cast picks the CreateWrapper that takes a playset object.
      PostBounce.Clear();
      PostBounce.Add(spot, static_cast<void (WrappingSpot::*)(Ref<PlaysetObject>)>(&WrappingSpot::CreateWrapper));
    }
  }
  PlaysetObject::MoveToCollider(point, surface);
}

void Item::TurnForShelf(const SurfaceCollider& surface) {
  // Whatever lies in it would slide out at a slant.
  if (HasContent()) {
    SurfaceRotation = OnGroundRotation;
    SetContainerEnabled(true);
    return;
  }
  // Without a forced angle SurfaceRotation stays as it was. An empty item that ends at 90 has its
  // container switched off; at 0 the container is left as it is.
  if (const std::optional<float> angle = GetForcedRotation(surface)) SurfaceRotation = *angle;
  if (!Approximately(SurfaceRotation, 0)) SetContainerEnabled(false);
}

void Item::TurnForGround(const SurfaceCollider& surface) {
  SurfaceRotation = OnGroundRotation;
  // Undoes what TurnForShelf may have switched off at a slant.
  SetContainerEnabled(true);
  if (!ItemSurface) return;
  // A surface without tags never holds back the toggle; one with a tag from DontToggleOnTag does,
  // and so does any type other than Normal.
  bool keeps_its_state = false;
  if (const Ref<kivo::TagBehaviour> tags = surface.MyTransform->GetComponent<kivo::TagBehaviour>()) {
    keeps_its_state = tags->MatchesTagInSet(ItemSurface->DontToggleOnTag());
  }
  if (surface.Type == SurfaceType::Normal && !keeps_its_state) {
    PostBounce.Clear();
    PostBounce.Add(ItemSurface, &ToggleableItemSurface::OnLanded);
  }
}

}  // namespace kivo
