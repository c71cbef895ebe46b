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
#include "engine/math/random.h"
#include "world/collision/collision_area.h"
#include "world/collision/scene_blocker.h"
#include "world/surfaces/surface_collider.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

namespace {

constexpr float kToiletPitch = 0.8f;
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
  if (Time::Now() < HoldTime) return;
  Touching(touch);
  if (HasArms) PublicOnHold(touch);
  PlaysetObject::OnHold(touch, insideTouchArea);
}

void Character::Touching(const VTouch& touch) {
  if (HoldStart) return;
  SetLastPlayedWithNow();
  WalkingComponent.StopSounds();
  const bool controlledByOther = CharacterContollingSideWalk && CharacterContollingSideWalk != this;
  // TODO(SideWalkCharacterFloor): ask the floor's CharactersOnSidewalk; until then its flag on the character.
  if (controlledByOther && IsOnSideWalk) RemoveFromSideWalk(touch);
  if (!CharacterContollingSideWalk && IsOnSideWalk) {
    TryTakeHoldOfSidewalk(touch);
  } else {
    ResetLimbAnimationsAndItemsInThem();
    DepthSorting.DetachFromParentDepthSorter();
  }
  if (const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance()) {
    AudioManager::Play(AudioParams::Create(sounds->Sfx_CharacterPickUp, GetObject()), true);
  }
  ResetStates();
}

void Character::OnMove(const VTouch& touch, bool insideTouchArea) {
  Touching(touch);
  if (CharacterContollingSideWalk == this) {
    // TODO(SideWalkDraggingController): UpdateWrapping() of the strip.
    if (IsPulledOffSidewalk(touch)) RemoveFromSideWalk(touch);
  }
  Attachable.OnMove();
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
  for (const Ref<SurfaceCollider>& seat : List<Ref<SurfaceCollider>>(WorldSurface::ChairColliders)) {
    if (seat && OverlapsWithVacantSitSurface(seat)) return PoseLegs(LegAnimator::LegStateEnum::Sitting);
  }
  const auto standing = [](const Ref<LegAnimator>& leg) {
    return !leg || leg->LegState == LegAnimator::LegStateEnum::Standing;
  };
  if (!standing(LeftLegAnimator) || !standing(RightLegAnimator)) PoseLegs(LegAnimator::LegStateEnum::Standing);
}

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
  if (!HoldStart && SittingOnToilet) ReactOnToilet();
  Attachable.OnRelease();
  if (HasArms) {
    ForHeldItems(LeftHand, RightHand, false, &Item::DoOnReleaseInCharacterHands, &Item::DoComponentsOnRelease);
  }
  PlaysetObject::OnRelease(touch, insideTouchArea);
}

void Character::ReactOnToilet() {
  reactions::ToiletNoise(GetObject(), kToiletPitch);
  if (!FaceAnimator) return;
  const float mood = Random::Value();
  const FaceExpressionEnum face = mood > kSurprisedAbove ? FaceExpressionEnum::Surprised
                                  : mood > kHappyAbove   ? FaceExpressionEnum::Happy
                                                         : FaceExpressionEnum::Sleepy;
  FaceAnimator->SetExpressionTemporarily(face, kToiletFaceSeconds);
}

bool Character::MiddleOnRelease(const VTouch& touch) {
  const bool controlled = CharacterContollingSideWalk == this;
  if (controlled) ReleaseCharacterControllingSideWalk(touch);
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
  const Ref<SurfaceCollider> seat = seats[chairCandidates.IndexOf(chosen)];
  const Ref<WorldSurface> surface = seat->GetWorldSurface();
  DepthSorting.AttachToParentDepthSorter(surface->GetObject(), false, -1);
  const Vector3 position = Position();
  MoveToCollider({position.x, position.y}, seat);
  return true;
}

// The sidewalk: its floor, strip and toggle are not in this build yet, so a character never stands on it.

bool Character::IsOverSidewalk() const {
  // TODO(SideWalkCategorySign): no category switch is running (SwitchingCategory).
  // TODO(SideWalkToggleController): the street view is open (ShowSidewalk), and the seat area touches the strip's
  // CharacterDetectionArea or its bottom centre lies below the bottom edge of the camera view.
  return false;
}

bool Character::TryTakeHoldOfSidewalk(const VTouch& touch) {
  // TODO(SideWalkDraggingController): when the strip's touch parser is busy, RemoveFromSideWalk(touch) instead.
  SetUpSideWalkDragging();
  return true;
}

bool Character::IsPulledOffSidewalk(const VTouch& /*touch*/) const {
  // TODO(SideWalkDraggingController): the touch's world y lies above the top of the strip parser's active area.
  return false;
}

void Character::SetUpSideWalkDragging() {
  // TODO(SideWalkToggleController): drag in local space of the toggle controller, followers only, locked in y,
  // no auto-scrolling, with the floor and the strip as followers at this character's local x.
  for (const Ref<FollowLimb>& limb : Limbs()) limb->FreezeAtOriginalRotation();
  DepthSorting.UpdateInternalHierarchy(SortOrder::Front);
  if (IsBaby()) Attachable.AttachToHand = false;
  CharacterContollingSideWalk = this;
}

void Character::ReleaseCharacterControllingSideWalk(const VTouch& /*touch*/) {
  if (CharacterContollingSideWalk != this) return;
  // TODO(SideWalkToggleController): the drag returns to world space from the character's world position,
  // unlocked, not follower-only, maximum y 0, without followers, with the touch point when the touch is not over.
  Drag.AutoScrollingEnabled = true;
  DepthSorting.UpdateInternalHierarchy(SortOrder::AheadParent);
  StartRoutine(AcceptHandsNextFrame());
  CharacterContollingSideWalk = nullptr;
  for (const Ref<FollowLimb>& limb : Limbs()) limb->UnFreeze();
  // TODO(SideWalkDraggingController): OnRelease(none, false) of the strip.
}

Routine Character::AcceptHandsNextFrame() {
  co_await NextFrame();
  if (IsBaby()) Attachable.AttachToHand = true;
}

void Character::RemoveFromSideWalk(const VTouch& touch) {
  ReleaseCharacterControllingSideWalk(touch);
  for (const Ref<FollowLimb>& limb : Limbs()) limb->UnFreeze();
  IsOnSideWalk = false;
  WalkingComponent.IsWalking = false;
  DepthSorting.DetachFromParentDepthSorter();
  // TODO(SideWalkCharacterFloor): RemoveCharacter(this) of the floor.
  DepthSorting.UpdateInternalHierarchy(SortOrder::Front);
  DepthSorting.Sort();
  // TODO(SideWalkCharacterFloor): take the character out of the roster (RemoveCharacterFromChunk).
}

void Character::PutCharacterInSideWalk(bool /*controlled*/) {
  // TODO(SideWalkCharacterFloor): attach to the floor's transform, AddCharacterFillPosition(this, !controlled),
  // then glide the local position to sidewalkPosition over 0.15 s as a counted routine.
}

}  // namespace kivo
