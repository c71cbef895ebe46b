/*
 * Moves, turns and mirrors a leg for each pose and picks its straight or bent frame. Animate
 * stores the state and the bed direction, so that ReapplyState can repeat them, and works from the
 * standing position that Awake recorded. On skis, the events of a Draggable call
 * OnChangedDirection, which swaps the leg in front and the one behind.
 */
#include "characters/limbs/leg_animator.h"

#include <tuple>

#include "characters/character/character.h"
#include "characters/limbs/follow_limb.h"
#include "core/util/cs_transform.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(LegAnimator, LimbAnimator, Leg, SittingX, SittingY, SleepingY, SleepingX);
REGISTER_STATE(LegAnimator, LegState, original_);

namespace {

// x and rightY apply to the leg behind and leftY to the one in front, whichever legs those are.
// The names fit the stance facing right.
struct SkiOffsets {
  float x, leftY, rightY;
};

constexpr SkiOffsets kBabySki{0.15f, 0.1f, -0.01f};
constexpr SkiOffsets kSki{0.25f, 0.2f, -0.025f};

}  // namespace

void LegAnimator::Awake() {
  InitOriginalPositions();
  LimbAnimator::Awake();
}

// Standing and skiing both start from this position, so it must be taken while the leg is not
// posed.
void LegAnimator::InitOriginalPositions() {
  const Vector3 position = GetObject()->LocalPosition();
  original_ = {position.x, position.y};
}

namespace {

// Where the leg goes when its wearer sits and sleeps.
constexpr std::tuple kPoses{&LegAnimator::SittingY, &LegAnimator::SittingX, &LegAnimator::SleepingX,
                            &LegAnimator::SleepingY};

}  // namespace

// Only the fields listed in kPoses are copied; a new pose field has to be added there.
void LegAnimator::CopyFrom(const LegAnimator& other) { CopyInto(*this, other, kPoses); }

void LegAnimator::Animate(LegStateEnum state, DirectionX bedDirection) {
  const Ref<FollowLimb> limb = GetFollowLimb();
  LegState = state;
  bed_direction_ = bedDirection;
  // Undoes the mirroring of an earlier pose before the new one decides for itself.
  CSTransform::SetLocalScaleX(GetObject(), 1);
  switch (state) {
    case LegStateEnum::Standing:
      if (limb) limb->UnFreeze();
      MoveTo(original_);
      ShowFrame(kStraightFrame);
      break;
    case LegStateEnum::Sitting:
      if (limb) limb->FreezeAtOriginalRotation();
      MoveTo({SittingX == kKeepX ? GetObject()->LocalPosition().x : SittingX, SittingY});
      ShowFrame(kBentFrame);
      break;
    case LegStateEnum::Sleeping:
      Sleep(bedDirection);
      ShowFrame(kBentFrame);
      break;
    case LegStateEnum::Skiing: {
      if (limb) limb->FreezeAtOriginalRotation();
      // Until the skis say which way they face, the right leg is the one behind.
      PlaceOnSki(Leg == LegEnum::Right, false);
      ShowFrame(kStraightFrame);
      break;
    }
  }
}

void LegAnimator::Sleep(DirectionX bedDirection) {
  const Ref<FollowLimb> limb = GetFollowLimb();
  if (bedDirection == DirectionX::None) {
    Log::Warning("Something set LegAnimator to Sleep without specifying the beds direction! Defaulting to Left.");
  }
  // Left and None share this branch: angle 20, x as given, left leg mirrored. Right uses -20 and
  // -x and mirrors the right leg.
  if (bedDirection != DirectionX::Right) {
    if (limb) limb->FreezeAtAngle(SLEEP_ANGLE);
    CSTransform::SetLocalX(GetObject(), SleepingX);
    if (Leg == LegEnum::Left) SetMirrored(true);
  } else {
    if (limb) limb->FreezeAtAngle(-SLEEP_ANGLE);
    CSTransform::SetLocalX(GetObject(), -SleepingX);
    if (Leg == LegEnum::Right) SetMirrored(true);
  }
  CSTransform::SetLocalY(GetObject(), SleepingY);
}

void LegAnimator::SetMirrored(bool mirrored) {
  // Starting from the absolute value lets repeated calls give the same result instead of flipping
  // back.
  const float x = Abs(GetObject()->LocalScale().x);
  CSTransform::SetLocalScaleX(GetObject(), mirrored ? -x : x);
}

void LegAnimator::PlaceOnSki(bool behind, bool facingLeft) {
  const SkiOffsets& offsets = owner && owner->IsBaby() ? kBabySki : kSki;
  SetMirrored(behind);
  if (behind) {
    // For an original position of (0.1, -1), facing left without the baby offsets, the leg behind
    // goes to (-0.15, -1.025) and the one in front to (0.1, -0.8).
    MoveTo({original_.x + (facingLeft ? -offsets.x : offsets.x), original_.y + offsets.rightY});
  } else {
    MoveTo({original_.x, original_.y + offsets.leftY});
  }
}

void LegAnimator::OnChangedDirection(Draggable::HorizontalDirection newDirection) {
  if (LegState != LegStateEnum::Skiing) return;
  const bool facingLeft = newDirection == Draggable::HorizontalDirection::Left;
  const bool behind = facingLeft ? Leg == LegEnum::Left : Leg == LegEnum::Right;
  PlaceOnSki(behind, facingLeft);
}

void LegAnimator::SubscribeToMirroring(Draggable& draggable) {
  // Clearing first means that only the latest draggable is followed.
  mirroring_.Clear();
  mirroring_.To(draggable.OnChangedHorizontalDirection, this, &LegAnimator::OnChangedDirection);
}

}  // namespace kivo
