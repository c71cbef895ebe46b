#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/scene/component.h"

namespace kivo {

class AudioParams;

/// Swings a part, such as a clock's tail, between two angles for ever.
class PingPongRotator : public Component {
 public:
  /// Degrees.
  float targetAngle1 = 0;
  float targetAngle2 = 0;
  /// Seconds for each leg.
  float duration = 1;
  AnimationCurve animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
  /// Played on heading for the first or the second angle, when both are given.
  Ref<AudioParams> turnSfx1;
  Ref<AudioParams> turnSfx2;

  /// Rises through a leg towards the first angle, and falls through one towards the second.
  float GetPingPongedValue() const { return isMovingForward ? progress : 1 - progress; }

 protected:
  void OnEnable() override;

 private:
  void Update() override;

  float progress = 0;
  float currentTargetAngle = 0;
  float prevTargetAngle = 0;
  bool isMovingForward = true;
};

}  // namespace kivo
