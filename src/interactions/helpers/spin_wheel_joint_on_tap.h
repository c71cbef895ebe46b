#pragma once

#include "engine/scene/component.h"

namespace kivo {

class EffectObject;

/// A wheel that every tap spins a little faster, and that runs down by itself.
class SpinWheelJointOnTap : public Component {
 public:
  static constexpr float MAX_TORQUE = 700;

  bool Invert = false;
  float TorquePerTap = 50;
  float Friction = 0.5f;

  /// Degrees a second that the wheel turns now.
  float MotorSpeed() const { return motorSpeed; }

 protected:
  void OnEnable() override;

 private:
  void FixedUpdate() override;
  void OnTapped();

  Ref<EffectObject> thisEffectObject;
  float t = 0;
  float torqueStart = 0;
  float torque = 0;
  float motorSpeed = 0;
};

}  // namespace kivo
