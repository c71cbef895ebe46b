#pragma once

#include "characters/limbs/limb_animator.h"
#include "core/dragging/draggable.h"
#include "core/util/direction_x.h"

namespace kivo {

class Character;

/// Poses a leg: standing, sitting, in bed or on skis.
class LegAnimator : public LimbAnimator {
 public:
  enum class LegStateEnum { Standing, Sitting, Sleeping, Skiing };
  enum class LegEnum { Right, Left };

  static constexpr float SLEEP_ANGLE = 20;
  /// As SittingX: the leg only moves up or down to sit.
  static constexpr float kKeepX = -999;

  LegStateEnum LegState = LegStateEnum::Standing;
  LegEnum Leg = LegEnum::Right;
  float SittingX = kKeepX;
  float SittingY = -1.056f;
  float SleepingY = -1.1f;
  /// For a bed whose head is on the left.
  float SleepingX = 0.076f;

  void Animate(LegStateEnum state, DirectionX bedDirection = DirectionX::None);
  /// For new trousers.
  void ReapplyState() { Animate(LegState, bed_direction_); }
  void InitOriginalPositions();
  void SetOwner(const Ref<Character>& character) { owner = character; }
  /// Follows the turns of the skis that the character stands on, until it steps off them or the leg is gone.
  void SubscribeToMirroring(Draggable& draggable);
  void UnsubscribeToMirroring() { mirroring_.Clear(); }
  void OnChangedDirection(Draggable::HorizontalDirection newDirection);
  void CopyFrom(const LegAnimator& other);

 protected:
  void Awake() override;

 private:
  void Sleep(DirectionX bedDirection);
  void SetMirrored(bool mirrored);
  void PlaceOnSki(bool behind, bool facingLeft);

  Vector2 original_;
  DirectionX bed_direction_ = DirectionX::None;
  Ref<Character> owner;
  Subscriptions mirroring_;
};

}  // namespace kivo
