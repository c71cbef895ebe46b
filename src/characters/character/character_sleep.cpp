/*
 * Works out where a character lands on a seat or bed, poses it there, and later undoes the pose.
 * GetSitPos and GetBedPos return a point; SitReact and BedReact change limbs, face, worn things
 * and sleep effects. What BedReact switches off, such as the ground shadow, blinking and the hat's
 * container, ResetStates and ResetLimbAnimationsAndItemsInThem switch on again, so a new effect
 * needs a step on both sides.
 */
#include "characters/character/character.h"
#include "characters/character/reactions.h"
#include "characters/face/face_animator.h"
#include "characters/limbs/arm_animator.h"
#include "characters/limbs/follow_limb.h"
#include "characters/pets/pet.h"
#include "characters/spots/clothing_spot.h"
#include "characters/spots/hat_spot.h"
#include "characters/spots/mask_spot.h"
#include "core/attaching/hand.h"
#include "core/audio/audio_helper.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "core/items/item_animator.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "interactions/tappables/scene_object.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/surface_collider.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

namespace {

using ArmState = ArmAnimator::ArmStateEnum;
using LegState = LegAnimator::LegStateEnum;

constexpr float kHappyOnSeatSeconds = 3;
constexpr float kInBedAngle = 90;
constexpr const char* kToiletTag = "Toilet";

// Left gives 90 and any other value, None included, gives -90.
float BedAngle(DirectionX bedDirection) { return bedDirection == DirectionX::Left ? kInBedAngle : -kInBedAngle; }

}  // namespace

// Where to land

Vector2 Character::GetSitPos(const Ref<Collider>& collider, Vector2 newPos, SurfaceType surfaceType) {
  const Bounds bounds = collider->WorldBounds();
  // Makes the top edge of the sitting area, not the origin, meet the seat. With the origin at y 5
  // and the edge at 3 the offset is 2, so a seat top at 10 gives y 12.
  const float seatOffset = SitDetectionArea ? Position().y - SitDetectionArea->GetTopWorldPoint().y : 0;
  float y = bounds.Max().y + seatOffset;
  // A chair seats its user in the middle wherever the drop was; elsewhere the drop's x is kept as
  // far as the clamp allows.
  const float x = MeasureTurned([&] {
    if (surfaceType == SurfaceType::Chair) return bounds.center.x;
    return WorldCollisionDetector.GetClampedPositionOverrideX(collider, {newPos.x, y}).x;
  });
  // The top of a box may slope.
  if (const Ref<BoxCollider> box = collider.As<BoxCollider>()) {
    const Ref<GameObject> object = box->GetObject();
    const Vector2 half = box->Size / 2;
    const Vector3 left = object->TransformPoint(Vector3(box->Offset + Vector2(-half.x, half.y)));
    const Vector3 right = object->TransformPoint(Vector3(box->Offset + Vector2(half.x, half.y)));
    // Replaces the bounds' highest point, which would leave a character floating over the low end
    // of a tilted seat. With top corners at (0, 4) and (10, 6), x 5 gives 5 plus the offset.
    y = Lerp(left.y, right.y, InverseLerp(left.x, right.x, x)) + seatOffset;
  }
  return {x, y};
}

Vector2 Character::GetBedPos(const Ref<Collider>& collider, Vector2 /*newPos*/, DirectionX bedDirection) {
  const Bounds bounds = collider->WorldBounds();
  const Vector3 angles = GetObject()->LocalEulerAngles();
  const bool headLeft = bedDirection == DirectionX::Left;
  // The clamp has to measure the body lying down, so it is turned for that call only; the lasting
  // turn is left to GoToBed.
  GetObject()->SetLocalEulerAngles(angles.WithZ(BedAngle(bedDirection)));
  const Vector2 point{headLeft ? bounds.Min().x : bounds.Max().x, bounds.Max().y};
  const Vector3 clamped = WorldCollisionDetector.GetClampedPositionOverrideX(collider, point);
  GetObject()->SetLocalEulerAngles(angles);
  return {clamped.x, clamped.y};
}

// Sitting

void Character::SitReact(const Ref<WorldSurface>& surface, bool react) {
  // Other seats leave SittingOnToilet as it was; ResetStates clears it.
  if (surface && surface->GetObject()->Tag() == kToiletTag) {
    // A toilet with a lid counts only while the lid is up.
    const Ref<SceneObject> lid = surface->GetComponentInChildren<SceneObject>();
    SittingOnToilet = !lid || (lid->Tappable.IsEnabled() && lid->Tappable.IsOn());
  }
  PoseLegs(LegState::Sitting);
  if (react && FaceAnimator) FaceAnimator->SetExpressionTemporarily(FaceExpressionEnum::Happy, kHappyOnSeatSeconds);
}

void Character::SetLegAnimation() {
  if (!HasLegs) return;
  // The pose follows from the surface among the parents, so call this after attaching or
  // detaching. Without a surface the legs stand.
  const Ref<WorldSurface> surface = GetComponentInParent<WorldSurface>();
  const SurfaceType type = surface ? surface->Kind() : SurfaceType::Normal;
  if (type == SurfaceType::Chair || type == SurfaceType::Sofa) return PoseLegs(LegState::Sitting);
  if (type == SurfaceType::Bed) return PoseLegs(LegState::Sleeping, surface->BedHeadSide);
  PoseLegs(LegState::Standing);
}

// Sleeping

void Character::BedReact(DirectionX bedDirection, bool animateFace, bool rotate, bool animateArms,
                         bool playSoundAndParticles) {
  if (GroundShadow) GroundShadow->SetActive(false);
  const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance();
  // Those that a location starts with in bed lie down quietly.
  if (sounds && reactions::IsSettled(TimeEnabled)) {
    AudioManager::Play(AudioParams::Create(sounds->Sfx_CharacterLieDown, GetObject()), false);
  }
  if (HasLegs) {
    if (LeftLegAnimator) LeftLegAnimator->Animate(LegState::Sleeping, bedDirection);
    if (RightLegAnimator) RightLegAnimator->Animate(LegState::Sleeping, bedDirection);
  }
  if (HasArms && animateArms) PutArmsToBed(bedDirection);
  if (HatSpot) {
    if (const Ref<Item> hat = HatSpot->GetCurrentHat()) {
      hat->SetContainerEnabled(false);
      if (const Ref<Pet> pet = hat.As<Pet>()) pet->BedReact(bedDirection, true, false, true, true);
    }
  }
  for (const Ref<Pet>& pet : WornPets()) pet->BedReact(bedDirection, true, false, true, true);
  GoToSleep();
  if (animateFace && playSoundAndParticles) {
    // The snore is kept in sleepAP because StopSleepEffects needs its clip to end it. These
    // effects need both flags, the sleepy face below only animateFace.
    if (sounds)
      sleepAP = reactions::Snore(UseAdultSleepSound ? sounds->Sfx_SleepAdult : sounds->Sfx_SleepChild, GetObject());
    if (SleepParticles) SleepParticles->Play();
    if (reactions::WantsSleepBubble()) ForceSleepBubble();
  }
  if (animateFace) {
    if (FaceAnimator) FaceAnimator->SetExpressionAndStay(FaceExpressionEnum::Sleepy);
    BlinkBehaviour.Active = false;
  }
  if (rotate) GoToBed(bedDirection);
}

// Poses only the arm opposite to the head's side, so the right one when the head is to the left:
// Sleeping if its hand is empty, otherwise Holding, or Straight for a thing tagged NoArmAnimate.
// Both hands are marked as sleeping and put their items to sleep.
void Character::PutArmsToBed(DirectionX bedDirection) {
  const bool headLeft = bedDirection == DirectionX::Left;
  const Ref<ArmAnimator> freeArm = headLeft ? RightArmAnimator : LeftArmAnimator;
  const Ref<Hand> freeHand = headLeft ? RightHand : LeftHand;
  const Ref<Hand> otherHand = headLeft ? LeftHand : RightHand;
  if (freeArm) {
    ArmState state = ArmState::Sleeping;
    if (freeHand && freeHand->HoldingSomething()) {
      state = freeHand->CurrentObject->HasTag(Tag::NoArmAnimate) ? ArmState::Straight : ArmState::Holding;
    }
    freeArm->Animate(state, bedDirection);
  }
  for (const Ref<Hand>& hand : {otherHand, freeHand}) {
    if (!hand) continue;
    hand->Sleeping = true;
    if (const Ref<FollowLimb> limb = hand->GetFollowLimb()) limb->TargetItem = nullptr;
    if (const Ref<Item> item = hand->CurrentObject.As<Item>()) item->SleepReact();
  }
}

void Character::GoToBed(DirectionX bedDirection) {
  StartCountedCoroutine(LerpAngle(BedAngle(bedDirection), RotateLerpTime, false, false));
}

void Character::SetSleepBubble(bool shown) {
  if (!SleepBubble) return;
  if (const Ref<SpriteRenderer> bubble = SleepBubble->GetComponent<SpriteRenderer>()) bubble->SetEnabled(shown);
}

// Dropping sleepAP makes a repeated call skip the clip, so ResetStates can run this for a
// character that was not asleep.
void Character::StopSleepEffects() {
  if (sleepAP) {
    AudioHelper::StopClip(sleepAP->Clip(), GetObject());
    sleepAP = nullptr;
  }
  if (SleepParticles) SleepParticles->Stop();
  SetSleepBubble(false);
}

// Covers the mask spot only; callers handle a pet worn as a hat through HatSpot.
List<Ref<Pet>> Character::WornPets() const {
  return MaskSpot ? MaskSpot->GetComponentsInChildren<Pet>(Inactive::Include) : List<Ref<Pet>>();
}

// Waking

void Character::ResetStates() {
  SittingOnToilet = false;
  if (GroundShadow) GroundShadow->SetActive(true);
  if (FaceAnimator) FaceAnimator->SetExpressionAndStay(FaceExpressionEnum::Neutral);
  HandsDown();
  // Must come before the turn below, which is a coroutine too and would be stopped with the rest.
  StopAllCoroutinesAndCleanDelegates();
  if (GetObject()->ActiveInHierarchy()) StartCountedCoroutine(LerpAngle(SurfaceRotation, RotateLerpTime));
  BlinkBehaviour.Active = true;
  StopSleepEffects();
  // Raised last, so listeners find the face, blinking and effects already reset.
  WakeUp();
}

void Character::ResetLimbAnimationsAndItemsInThem() {
  if (HasArms) {
    for (const Ref<Hand>& hand : {LeftHand, RightHand}) {
      if (!hand) continue;
      hand->Sleeping = false;
      const Ref<Item> item = hand->CurrentObject.As<Item>();
      // An item whose animator is in the Held state is passed over; one without an animator is
      // woken.
      if (item && !(item->Animator && item->Animator->State == ItemAnimator::StateEnum::Held)) item->AwakeReact();
    }
    SetArmAnimation();
  }
  if (HatSpot) {
    if (const Ref<Item> hat = HatSpot->GetCurrentHat()) {
      hat->SetContainerEnabled(true);
      if (const Ref<Pet> pet = hat.As<Pet>()) pet->WakeUp();
    }
  }
  for (const Ref<Pet>& pet : WornPets()) pet->WakeUp();
  if (HasLegs) PoseLegs(LegState::Standing);
}

// Takes the same two steps, in the same order, as Touching does for a character off the sidewalk,
// but without the pickup sound or a change of depth sorting.
void Character::WakeUpRemotely() {
  ResetLimbAnimationsAndItemsInThem();
  ResetStates();
}

// Leaves the face, angle, limb poses and snore as they are and does not raise WakeUp;
// WakeUpRemotely deals with those.
void Character::ForceWakeUp() {
  if (GroundShadow) GroundShadow->SetActive(true);
  for (const Ref<Hand>& hand : {LeftHand, RightHand}) {
    if (hand) hand->Sleeping = false;
  }
  if (HatSpot) HatSpot->ForceSetOwnerAsleep(false);
  if (MaskSpot) MaskSpot->ForceSetOwnerAsleep(false);
  if (MyClothingSpot) MyClothingSpot->Enable();
}

}  // namespace kivo
