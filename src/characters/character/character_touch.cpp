/*
 * Takes a character through a drag: Touching lifts it, OnMove carries it and previews a seat, and
 * MiddleOnRelease finds it a place. One that stands on the sidewalk can instead take hold of the
 * strip and scroll it until the touch rises above the strip's area. CharacterContollingSideWalk is
 * the shared state behind this: SetUpSideWalkDragging sets it, ReleaseCharacterControllingSideWalk
 * clears it, and other methods compare it with this to choose a branch. Drag settings changed by
 * the first have to be undone by the second.
 */
#include "characters/character/beds.h"
#include "characters/character/character.h"
#include "characters/character/reactions.h"
#include "characters/face/face_animator.h"
#include "characters/limbs/follow_limb.h"
#include "characters/spots/hair_spot.h"
#include "core/attaching/hand.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "core/items/item_beeper.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/graphics/camera.h"
#include "engine/math/random.h"
#include "interactions/motion/tween_extensions.h"
#include "navigation/sidewalk/sidewalk_category_sign.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "navigation/sidewalk/sidewalk_dragging_controller.h"
#include "navigation/sidewalk/sidewalk_toggle_controller.h"
#include "scenes/world/zell_serialization.h"
#include "world/collision/collision_area.h"
#include "world/collision/scene_blocker.h"
#include "world/surfaces/surface_collider.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

namespace {

constexpr float kToiletPitch = 0.8f;
/// How long a character dropped on the street view takes to step into its place.
constexpr float kSidewalkSettleSeconds = 0.15f;
constexpr float kToiletFaceSeconds = 1;
constexpr float kSurprisedAbove = 0.66f;
constexpr float kHappyAbove = 0.33f;

/// Passes a drag on to the items in the hands that ask for it, left first; `activeOnly` leaves out hidden ones.
void ForHeldItems(const Ref<Hand>& left, const Ref<Hand>& right, bool activeOnly, bool Item::* wants,
                  void (Item::*react)()) {
  for (const Ref<Hand>& hand : {left, right}) {
    const Ref<Item> item = hand && hand->CurrentObject ? hand->CurrentObject.As<Item>() : nullptr;
    if (!item || !((*item).*wants) || (activeOnly && !item->GetObject()->ActiveInHierarchy())) continue;
    ((*item).*react)();
  }
}

}  // namespace

void Character::PublicOnHold(const VTouch& /*touch*/) {
  ForHeldItems(LeftHand, RightHand, true, &Item::DoOnHoldInCharacterHands, &Item::DoComponentsOnHold);
}

void Character::PublicOnMove(const VTouch& /*touch*/) {
  ForHeldItems(LeftHand, RightHand, true, &Item::DoOnMoveInCharacterHands, &Item::DoComponentsOnMove);
}

void Character::PublicOnRelease() {
  ForHeldItems(LeftHand, RightHand, true, &Item::DoOnReleaseInCharacterHands, &Item::DoComponentsOnRelease);
}

void Character::OnHold(const VTouch& touch, bool insideTouchArea) {
  // Washing starts at once, before the character is lifted.
  if (FrontHairSpot) FrontHairSpot->TryCleanHair();
  // Until HoldTime the touch may still be a tap, so nothing is lifted. OnMove does not wait and
  // calls Touching at once.
  if (Time::Now() < HoldTime) return;
  Touching(touch);
  if (HasArms) PublicOnHold(touch);
  PlaysetObject::OnHold(touch, insideTouchArea);
}

void Character::Touching(const VTouch& touch) {
  // Hold and move both come through here, so this keeps the pickup from being repeated once
  // HoldStart is set.
  if (HoldStart) return;
  SetLastPlayedWithNow();
  WalkingComponent.StopSounds();
  const bool controlledByOther = CharacterContollingSideWalk && CharacterContollingSideWalk != this;
  const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance();
  const bool onFloor = floor && floor->CharactersOnSidewalk.Contains(this);
  // Another character already scrolls the strip, so this one leaves the sidewalk and goes on as a
  // free drag through the else branch below.
  if (controlledByOther && onFloor) RemoveFromSideWalk(touch);
  if (!CharacterContollingSideWalk && onFloor) {
    TryTakeHoldOfSidewalk(touch);
  } else {
    ResetLimbAnimationsAndItemsInThem();
    DepthSorting.DetachFromParentDepthSorter();
  }
  if (const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance()) {
    AudioManager::Play(AudioParams::Create(sounds->Sfx_CharacterPickUp, GetObject()), true);
  }
  // Runs on the sidewalk too, and stops coroutines such as the turn into bed, which would
  // otherwise work against the drag.
  ResetStates();
}

void Character::OnMove(const VTouch& touch, bool insideTouchArea) {
  Touching(touch);
  if (CharacterContollingSideWalk == this) {
    if (const Ref<SideWalkDraggingController> strip = SideWalkDraggingController::Instance) strip->UpdateWrapping();
    // Leaving the strip does not end the drag: the same touch carries the character on freely.
    if (IsPulledOffSidewalk(touch)) RemoveFromSideWalk(touch);
  }
  // Its own parts' move pass: hands and arms over what it could be put into.
  RunPhase(PartPhase::Move);
  if (HasArms) {
    if (RightHand) RightHand->OnMove();
    if (LeftHand) LeftHand->OnMove();
    PublicOnMove(touch);
  }
  if (HasLegs) PreviewSeat();
  CheckForEventAreas(false);
  CheckForBeepers();
  PlaysetObject::OnMove(touch, insideTouchArea);
}

void Character::PreviewSeat() {
  // Loops over a copy, so the shared list may change meanwhile. The first seat that fits is enough
  // for the preview; TrySitDown settles which one is taken.
  for (const Ref<SurfaceCollider>& seat : List<Ref<SurfaceCollider>>(WorldSurface::ChairColliders)) {
    if (seat && OverlapsWithVacantSitSurface(seat)) return PoseLegs(LegAnimator::LegStateEnum::Sitting);
  }
  const auto standing = [](const Ref<LegAnimator>& leg) {
    return !leg || leg->LegState == LegAnimator::LegStateEnum::Standing;
  };
  // Legs that already stand are left alone, so their pose is not set again at each move.
  if (!standing(LeftLegAnimator) || !standing(RightLegAnimator)) PoseLegs(LegAnimator::LegStateEnum::Standing);
}

// Serves both the preview and the choice on release, so a rule added here changes both.
bool Character::OverlapsWithVacantSitSurface(const Ref<SurfaceCollider>& seat) {
  if (!seat->OverlapDetectionArea || !SitDetectionArea || !SitDetectionArea->Touches(seat->OverlapDetectionArea)) {
    return false;
  }
  if (IsInWater()) return false;
  const Ref<WorldSurface> surface = seat->GetWorldSurface();
  if (!surface || !surface->IsAllowedToAttach(this, AgeSetting::None)) return false;
  if (GroundBox() && SceneBlocker::DoesOverlapWithSceneBlockers(GroundBox(), surface->Position().z, GetObject())) {
    return false;
  }
  if (!seat->Owner) return true;
  const Ref<ComponentContainer> base = seat->Owner->GetBaseObject();
  // A seat on a movable object is refused while that object is touched, and in water unless it
  // floats. Without a movable base the seat is accepted.
  const Ref<PlaysetObject> movable = base ? base.As<PlaysetObject>() : nullptr;
  if (!movable) return true;
  return !movable->IsBeingTouched() && (!movable->IsInWater() || movable->FloatsOnWater);
}

void Character::CheckForBeepers() {
  if (!Attachable.AttachDetectionArea) return;
  for (const Ref<ItemBeeper>& beeper : List<Ref<ItemBeeper>>(ItemBeeper::AllItemBeepers)) {
    if (beeper && beeper->BeepOnCharacters && beeper->BeepArea &&
        beeper->BeepArea->Touches(Attachable.AttachDetectionArea)) {
      beeper->Beep(this);
    }
  }
}

void Character::OnRelease(const VTouch& touch, bool insideTouchArea) {
  // Without HoldStart the character was tapped, not lifted. Lifting clears the toilet flag in
  // ResetStates.
  if (!HoldStart && SittingOnToilet) ReactOnToilet();
  RunPhase(PartPhase::Release);
  if (HasArms) {
    // Passes false where PublicOnRelease passes true, so an item hidden during the drag still gets
    // its release.
    ForHeldItems(LeftHand, RightHand, false, &Item::DoOnReleaseInCharacterHands, &Item::DoComponentsOnRelease);
  }
  PlaysetObject::OnRelease(touch, insideTouchArea);
}

void Character::ReactOnToilet() {
  reactions::ToiletNoise(GetObject(), kToiletPitch);
  if (!FaceAnimator) return;
  // Splits the range into near thirds: 0.8 gives Surprised, 0.5 Happy and 0.2 Sleepy.
  const float mood = Random::Value();
  const FaceExpressionEnum face = mood > kSurprisedAbove ? FaceExpressionEnum::Surprised
                                  : mood > kHappyAbove   ? FaceExpressionEnum::Happy
                                                         : FaceExpressionEnum::Sleepy;
  FaceAnimator->SetExpressionTemporarily(face, kToiletFaceSeconds);
}

// Tries the places in a fixed order and returns true at the first that takes the character:
// something to attach to, the sidewalk, a seat, a bed. In water none is tried.
bool Character::MiddleOnRelease(const VTouch& touch) {
  // Read before the release below clears the static. A character that was scrolling the strip can
  // go back to the sidewalk but is not offered the other places.
  const bool controlled = CharacterContollingSideWalk == this;
  if (controlled) ReleaseCharacterControllingSideWalk(&touch);
  if (IsInWater()) return false;
  if (!controlled && Attachable.Attach()) return true;
  if (IsOverSidewalk()) {
    PutCharacterInSideWalk(controlled);
    return true;
  }
  if (!controlled) {
    if (TrySitDown()) return true;
    if (TryGoToBed(this, SitDetectionArea)) return true;
  }
  if (HasLegs) {
    if (LeftLegAnimator) LeftLegAnimator->Animate(LegAnimator::LegStateEnum::Standing);
    if (RightLegAnimator) RightLegAnimator->Animate(LegAnimator::LegStateEnum::Standing);
  }
  return false;
}

bool Character::TrySitDown() {
  List<Ref<ComponentContainer>> chairCandidates;
  List<Ref<SurfaceCollider>> seats;
  for (const Ref<SurfaceCollider>& seat : List<Ref<SurfaceCollider>>(WorldSurface::ChairColliders)) {
    if (seat && seat->Owner && OverlapsWithVacantSitSurface(seat)) {
      chairCandidates.Add(seat->Owner);
      seats.Add(seat);
    }
  }
  if (chairCandidates.empty()) return false;
  const Ref<ComponentContainer> chosen = ComponentContainer::GetComponentContainerWithLowestZ(chairCandidates);
  // Both lists are filled in step, so an owner's index is also its seat's. IndexOf finds the first
  // match: with owners A, B, B and B chosen, index 1 is used.
  const Ref<SurfaceCollider> seat = seats[chairCandidates.IndexOf(chosen)];
  const Ref<WorldSurface> surface = seat->GetWorldSurface();
  DepthSorting.AttachToParentDepthSorter(surface->GetObject(), false, -1);
  const Vector3 position = Position();
  MoveToCollider({position.x, position.y}, seat);
  return true;
}

// The sidewalk

bool Character::IsOverSidewalk() const {
  if (SideWalkCategorySign::SwitchingCategory || !SideWalkToggleController::ShowSidewalk || !SitDetectionArea) {
    return false;
  }
  const Ref<SideWalkDraggingController> strip = SideWalkDraggingController::Instance;
  if (strip && strip->CharacterDetectionArea && SitDetectionArea->Touches(strip->CharacterDetectionArea)) return true;
  // Dropping a character below the screen also puts it on the street view.
  const Ref<Camera> camera = Camera::Main();
  // Viewport point (0, 0) is the screen's bottom left corner. If that lies at y -5, a sitting area
  // with its bottom at -6 counts.
  return camera && SitDetectionArea->GetBottomCenterWorldPoint().y < camera->ViewportToWorldPoint({0, 0, 0}).y;
}

bool Character::TryTakeHoldOfSidewalk(const VTouch& touch) {
  const Ref<SideWalkDraggingController> strip = SideWalkDraggingController::Instance;
  if (!strip || strip->IsTouchBusy()) {
    RemoveFromSideWalk(touch);
    return false;
  }
  SetUpSideWalkDragging();
  return true;
}

bool Character::IsPulledOffSidewalk(const VTouch& touch) const {
  const Ref<SideWalkDraggingController> strip = SideWalkDraggingController::Instance;
  const Ref<TouchInputParser> parser = strip ? strip->GetTouchParser() : nullptr;
  const Ref<CollisionArea> area = parser ? parser->GetActiveArea() : nullptr;
  if (!area || !Camera::Main()) return false;
  // Compares the touch, not the character, whose own height is locked while it scrolls the strip.
  return Camera::Main()->ScreenToWorldPoint(touch.Position).y > area->GetTopWorldPoint().y;
}

void Character::SetUpSideWalkDragging() {
  const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance();
  const Ref<SideWalkDraggingController> strip = SideWalkDraggingController::Instance;
  const Ref<SideWalkToggleController> toggle = floor ? floor->MySideWalkToggleController : nullptr;
  // Set before ForceMovePos, so that the local position passed there is meant in the same space.
  // The release does likewise with the world position.
  Drag.LocalSpace = true;
  Drag.BaseLocalPositionOnThis = toggle ? toggle->GetObject() : nullptr;
  if (!Drag.BaseLocalPositionOnThis) Drag.BaseLocalPositionOnThis = GetObject()->Parent();
  Drag.ForceMovePos(Vector2(GetObject()->LocalPosition()));
  Drag.LockOnlyBase = true;
  Drag.LockedY = true;
  Drag.AutoScrollingEnabled = false;
  Drag.Followers.clear();
  if (floor) Drag.Followers.Add(floor->GetObject());
  if (strip) Drag.Followers.Add(strip->GetObject());
  Drag.FollowerXOffset = GetObject()->LocalPosition().x;
  for (const Ref<FollowLimb>& limb : Limbs()) limb->FreezeAtOriginalRotation();
  DepthSorting.UpdateInternalHierarchy(SortOrder::Front);
  // Keeps a baby from going into a hand while it scrolls the strip; AcceptHandsNextFrame allows it
  // again.
  if (IsBaby()) Attachable.AttachToHand = false;
  CharacterContollingSideWalk = this;
}

void Character::ReleaseCharacterControllingSideWalk(const VTouch* touch) {
  // Lets RemoveFromSideWalk call this for a character that is not in control.
  if (CharacterContollingSideWalk != this) return;
  Drag.LocalSpace = false;
  Drag.ForceMovePos(Vector2(Position()));
  Drag.LockedX = Drag.LockedY = false;
  Drag.LockOnlyBase = false;
  Drag.MaxY = 0;
  Drag.Followers.clear();
  Drag.SetOnTouchTransformPos();
  if (touch && touch->Phase != TouchPhase::Cancelled) Drag.SetTouchPoint(touch->Position);
  Drag.AutoScrollingEnabled = true;
  DepthSorting.UpdateInternalHierarchy(SortOrder::AheadParent);
  StartRoutine(AcceptHandsNextFrame());
  // Cleared before the strip's OnRelease, so a call from there back into this method would end at
  // its first line.
  CharacterContollingSideWalk = nullptr;
  for (const Ref<FollowLimb>& limb : Limbs()) limb->UnFreeze();
  if (const Ref<SideWalkDraggingController> strip = SideWalkDraggingController::Instance)
    strip->OnRelease(nullptr, false);
}

Routine Character::AcceptHandsNextFrame() {
  // The wait keeps hands closed to a baby for the rest of the frame in which the strip is let go.
  co_await NextFrame();
  if (IsBaby()) Attachable.AttachToHand = true;
}

void Character::RemoveFromSideWalk(const VTouch& touch) {
  ReleaseCharacterControllingSideWalk(&touch);
  // The call above returns early for a character not in control, so the limbs are unfrozen here as
  // well.
  for (const Ref<FollowLimb>& limb : Limbs()) limb->UnFreeze();
  IsOnSideWalk = false;
  WalkingComponent.IsWalking = false;
  DepthSorting.DetachFromParentDepthSorter();
  if (const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance()) floor->RemoveCharacter(this);
  // The release has put a controlling character at AheadParent, but the drag goes on, so it needs
  // Front again.
  DepthSorting.UpdateInternalHierarchy(SortOrder::Front);
  DepthSorting.Sort();
  ZellSerialization::Instance()->RemoveCharacterFromChunk(this);
}

void Character::PutCharacterInSideWalk(bool controlled) {
  const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance();
  if (!floor) return;
  DepthSorting.AttachToParentDepthSorter(floor->GetObject(), false, -1);
  floor->AddCharacterFillPosition(this, !controlled);
  // Reads sidewalkPosition only after the floor has taken the character in, and keeps the local z:
  // a place at (4, 1) with z -2 ends the tween at (4, 1, -2).
  StartCountedCoroutine(TweenExtensions::LerpLocalPosition(
      this, kSidewalkSettleSeconds, Vector3(sidewalkPosition).WithZ(GetObject()->LocalPosition().z)));
}

}  // namespace kivo
