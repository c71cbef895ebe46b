#pragma once

#include "characters/limbs/limb_animator.h"
#include "core/util/direction_x.h"

namespace kivo {

/// Poses an arm: hanging, holding something, or tucked up in bed.
class ArmAnimator : public LimbAnimator {
 public:
  enum class ArmStateEnum { Straight, Holding, Sleeping };

  static constexpr float SLEEP_ANGLE = -116;

  ArmStateEnum ArmState = ArmStateEnum::Straight;
  /// For a bed whose head is on the left.
  Vector2 SleepPosition;

  void Animate(ArmStateEnum state, DirectionX bedDirection = DirectionX::None);
  /// For a new sleeve.
  void ReapplyState() { Animate(ArmState, bed_direction_); }
  void CopyFrom(const ArmAnimator& other) { SleepPosition = other.SleepPosition; }

 private:
  DirectionX bed_direction_ = DirectionX::None;
};

}  // namespace kivo
