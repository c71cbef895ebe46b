#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/scene/component.h"

namespace kivo {

class EffectObject;
class TouchInputParser;

/// A prop that turns into another pose when it is switched on, and back when it is switched off.
class FixedRotator : public Component {
 public:
  /// Local Euler angles of the pose when on.
  Vector3 targetRotation;
  float rotationSpeed = 50;

  void StartRotating(bool silently, bool remotley);

 protected:
  void OnEnable() override;

 private:
  void Update() override;
  void SetBusy(bool busy) const;

  Ref<EffectObject> effectObject;
  Vector3 originalRotation;
  /// 1 towards the target pose, -1 back, 0 at rest.
  int rotationDirection = 0;
};

/// A prop that swings by the shorter way between two angles when it is switched, along a curve.
class FixedRotator2 : public Component {
 public:
  float targetAngle = 0;
  /// Seconds.
  float duration = 1;
  /// From progress to the share of the turn; it may leave 0..1 to overshoot.
  AnimationCurve animationCurve = AnimationCurve::Linear(0, 0, 1, 1);

  void StartRotating(bool silently, bool remotley);

 protected:
  void OnEnable() override;

 private:
  void Update() override;
  void SetBusy(bool busy) const;

  Ref<EffectObject> effectObject;
  float originalAngle = 0;
  int rotationDirection = 0;
  float progress = 0;
};

}  // namespace kivo
