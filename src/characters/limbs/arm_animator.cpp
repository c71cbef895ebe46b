/*
 * Sets the frame of an arm and, for bed, its angle and place too, then stores both arguments so
 * that ReapplyState can repeat the pose.
 */
#include "characters/limbs/arm_animator.h"

#include "characters/limbs/follow_limb.h"
#include "core/util/cs_transform.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(ArmAnimator, LimbAnimator, SleepPosition);
REGISTER_STATE(ArmAnimator, ArmState);

void ArmAnimator::Animate(ArmStateEnum state, DirectionX bedDirection) {
  const Ref<FollowLimb> limb = GetFollowLimb();
  if (state == ArmStateEnum::Sleeping) {
    if (bedDirection == DirectionX::None) {
      Log::Warning("Something set ArmAnimator to Sleep without specifying the beds direction! Defaulting to Left.");
    }
    const bool right = bedDirection == DirectionX::Right;
    // A bed to the right mirrors angle and x: 116 instead of -116.
    if (limb) limb->FreezeAtAngle(right ? -SLEEP_ANGLE : SLEEP_ANGLE);
    MoveTo({right ? -SleepPosition.x : SleepPosition.x, SleepPosition.y});
    ShowFrame(kBentFrame);
  } else {
    if (limb) limb->UnFreeze();
    // A raised arm keeps the frames it has.
    if (!limb || !limb->GetHandsUp()) ShowFrame(static_cast<int>(state));
  }
  ArmState = state;
  bed_direction_ = bedDirection;
}

}  // namespace kivo
