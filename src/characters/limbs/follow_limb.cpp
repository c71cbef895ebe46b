/*
 * Turns a limb about a pivot by choosing a target angle each frame and easing towards it.
 * RecalibratePivots records the rest pose, which the other methods measure from. Update then takes
 * the angle from TargetItem or from the motion of the body, lets ApplyPoseRule limit or replace
 * it, turns the limb and moves it around the pivot. Freezing, by a pose or by a held item, stops
 * the body's motion from steering the limb.
 */
#include "characters/limbs/follow_limb.h"

#include "core/attaching/attachable_component.h"
#include "core/attaching/hand.h"
#include "core/items/item.h"
#include "core/util/cs_transform.h"
#include "engine/data/register.h"
#include "engine/math/random.h"

namespace kivo {

REGISTER_COMPONENT(FollowLimb, Behaviour, PivotTransform, CharacterBaseTransform, ReturnToStartRotationWeight,
                   MaxCWAngleDeviation, MaxACWAngleDeviation);
REGISTER_STATE(FollowLimb, StartAngleLocal, IsOnStartMenu, TargetItem, targetAngle, frozen,
               handHasItemForbiddingMovement, handsUp, isFantasyCharacter);

namespace {

constexpr float kAngleTolerance = 0.1f;
constexpr float kTowardsTarget = 0.5f;

/// The angle from straight up to `direction`, positive anticlockwise.
float AngleFromUp(Vector3 direction) {
  // Angle gives no sign, so the side is read from x: (1, 0) becomes -90 and (-1, 0) becomes 90.
  const float angle = Angle(Vector3::Up(), direction);
  return direction.x > 0 ? -angle : angle;
}

float LocalAngle(const GameObject& limb) { return limb.LocalEulerAngles().z; }

}  // namespace

void FollowLimb::Awake() {
  hand = GetComponentInChildren<Hand>(Inactive::Include);
  if (!PivotTransform) {
    const Ref<GameObject> parent = GetObject()->Parent();
    const Ref<GameObject> grandparent = parent ? parent->Parent() : nullptr;
    Log::Error("{}!!", grandparent ? grandparent->Name() : Name());
  }
  if (!CharacterBaseTransform) Log::Error("Limb {} is missing it's characterBaseTransform reference!", Name());
  RecalibratePivots();
}

void FollowLimb::Start() { previousRotation = LocalAngle(*GetObject()); }

void FollowLimb::OnEnable() {
  // The hand is looked up in Awake; a limb without one has no events to follow.
  if (!hand) return;
  Subscribed.To(hand->OnRecieveObject, this, &FollowLimb::OnHandHeldObject);
  Subscribed.To(hand->OnRemoveObject, this, &FollowLimb::OnHandDropObject);
}

// Takes the present pose as the rest pose, so a limb that is swung or raised at this moment would
// keep that as its new start.
void FollowLimb::RecalibratePivots() {
  if (!PivotTransform) return;
  const Ref<GameObject> limb = GetObject();
  const Ref<GameObject> parent = limb->Parent();
  // The pivot gets the limb's depth, which leaves only a flat offset between the two.
  CSTransform::SetZ(PivotTransform, limb->Position().z);
  const Vector3 pivot = PivotTransform->Position();
  if (parent) {
    localPivotPosition = Vector2(parent->InverseTransformPoint(pivot));
    // With the parent's scale, so that turning by nothing puts the limb back where it was.
    localOffsetFromPivot = Vector2(parent->InverseTransformVector(limb->Position() - pivot));
  } else {
    localPivotPosition = Vector2(pivot);
    localOffsetFromPivot = Vector2(limb->Position() - pivot);
  }
  StartAngleLocal = LocalAngle(*limb);
  targetAngle = StartAngleLocal;
  start_local_ = Vector2(limb->LocalPosition());
  if (CharacterBaseTransform) {
    previousBasePosition = CharacterBaseTransform->LocalPosition();
    previousBaseParent = CharacterBaseTransform->Parent();
  }
  // With a start angle of 10, a MaxACWAngleDeviation of 30 and a MaxCWAngleDeviation of 40, the
  // range is -20 to 50.
  minAngle = StartAngleLocal - MaxACWAngleDeviation;
  maxAngle = StartAngleLocal + MaxCWAngleDeviation;
  previousRotation = LocalAngle(*limb);
}

void FollowLimb::Update() {
  if (!CharacterBaseTransform) return;
  const Ref<GameObject> limb = GetObject();
  const bool mayMove = IsAllowedToMove();
  // Being picked up or put down is no motion of the body.
  if (CharacterBaseTransform->Parent() != previousBaseParent) {
    previousBasePosition = CharacterBaseTransform->LocalPosition();
    previousBaseParent = CharacterBaseTransform->Parent();
  }
  Vector3 motion = CharacterBaseTransform->LocalPosition() - previousBasePosition;
  motion.z = 0;

  // A target takes precedence over the body's motion. The pose rule comes after either, so that it
  // has the last word on the angle.
  if (TargetItem) {
    AimAtTarget();
    if (mayMove) ApplyPoseRule();
  } else if (mayMove) {
    TrailBehind(Vector2(motion));
    ApplyPoseRule();
  }

  float now = LocalAngle(*limb);
  // This runs for a frozen limb as well, which is how the angle from FreezeAtAngle is reached
  // gradually.
  if (Abs(now - targetAngle) > kAngleTolerance) {
    const float turned = LerpAngle(now, targetAngle, Time::Delta() * lerpSpeed);
    limb->SetLocalRotation(Quaternion::Euler(0, 0, turned));
    now = LocalAngle(*limb);
  }
  if (now != previousRotation && mayMove) {
    // Rotation alone would spin the limb about its own origin; moving it around the pivot as it
    // turns keeps the joint in place.
    CSTransform::SetLocalXAndY(limb, localPivotPosition + Rotated(localOffsetFromPivot, now - StartAngleLocal));
  }
  previousBaseParent = CharacterBaseTransform->Parent();
  previousBasePosition = CharacterBaseTransform->LocalPosition();
  previousRotation = now;
}

void FollowLimb::AimAtTarget() {
  const Vector3 pivot = PivotTransform ? PivotTransform->Position() : GetObject()->Position();
  // The limb goes only halfway to the target: from a start of 0, a thing level with the pivot on
  // its right gives 90, and so 45.
  targetAngle = LerpAngle(StartAngleLocal, AngleFromUp(pivot - TargetItem->Position()), kTowardsTarget);
}

void FollowLimb::TrailBehind(Vector2 motion) {
  if (IsOnStartMenu) {
    // Sideways motion is dropped here, and up and down motion is magnified by a new random factor
    // on each call.
    motion = {0, motion.y * Random::Range(3.0f, 6.0f)};
    lerpSpeed = Random::Range(2.5f, 4.0f);
  }
  const bool moved = motion.x != 0 || motion.y != 0;
  if (moved) targetAngle = AngleFromUp(Vector3(motion));
  if (Abs(StartAngleLocal - targetAngle) <= kAngleTolerance) {
    targetAngle = StartAngleLocal;
    return;
  }
  // A weight of 0 swings the limb all the way with any motion, and leaves it be when there is none.
  if (ReturnToStartRotationWeight == 0) return;
  // With a start of 0 and a weight of 1, a motion of 0.25 to the right gives a quarter of -90, so
  // -22.5. Without motion the factor is 0 and the target returns to the start angle.
  targetAngle = LerpAngle(StartAngleLocal, targetAngle, motion.Length() / ReturnToStartRotationWeight);
}

void FollowLimb::ApplyPoseRule() {
  if (handsUp && !isFantasyCharacter) {
    // Raised angles skip the limits below. The right one mirrors the left: 360 - 115 = 245.
    targetAngle = MaxCWAngleDeviation >= 120 ? LEFT_ARM_UP_ANGLE : RIGHT_ARM_UP_ANGLE;
  } else {
    targetAngle = Clamp(targetAngle, minAngle, maxAngle);
  }
}

void FollowLimb::FreezeAtOriginalRotation() {
  frozen = true;
  // Update aims at a target even while frozen, which would overwrite the start angle set next.
  TargetItem = nullptr;
  MoveToOriginalRotation(false);
}

// Only the rotation can be gradual, by leaving it to Update; the position jumps back in both
// cases.
void FollowLimb::MoveToOriginalRotation(bool instantly) {
  if (instantly) {
    CSTransform::SetLocalEulerAngleZ(GetObject(), StartAngleLocal);
  } else {
    targetAngle = StartAngleLocal;
  }
  CSTransform::SetLocalXAndY(GetObject(), start_local_);
}

void FollowLimb::FreezeAtAngle(float angle) {
  targetAngle = angle;
  frozen = true;
}

void FollowLimb::OnHandHeldObject(const Ref<ComponentContainer>& held) {
  const Ref<Item> item = held.As<Item>();
  if (!item) return;
  handHasItemForbiddingMovement = item->Attachable.ForceLimbMovementFrozen;
  if (handHasItemForbiddingMovement) FreezeAtOriginalRotation();
}

void FollowLimb::OnHandDropObject() {
  // Only a freeze that came with the held item is lifted, so this has to read the flag before it
  // is cleared.
  if (handHasItemForbiddingMovement) UnFreeze();
  handHasItemForbiddingMovement = false;
}

// The calibrated pivot, start angle and limits stay as they are.
void FollowLimb::Reset() {
  frozen = false;
  handHasItemForbiddingMovement = false;
  handsUp = false;
  isFantasyCharacter = false;
  IsOnStartMenu = false;
  TargetItem = nullptr;
  lerpSpeed = kLerpSpeed;
  MoveToOriginalRotation(true);
  previousRotation = StartAngleLocal;
}

}  // namespace kivo
