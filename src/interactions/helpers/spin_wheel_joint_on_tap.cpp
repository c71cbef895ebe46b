#include "interactions/helpers/spin_wheel_joint_on_tap.h"

#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"

namespace kivo {
namespace {

/// Seconds of run-down for each unit of starting speed, at a friction of 1.
constexpr float kRunDownPerTorque = 0.005f;

}  // namespace

REGISTER_COMPONENT(SpinWheelJointOnTap, Component, Invert, TorquePerTap, Friction);
REGISTER_STATE(SpinWheelJointOnTap, t, torqueStart, torque, motorSpeed);

void SpinWheelJointOnTap::OnEnable() {
  thisEffectObject = GetComponent<EffectObject>();
  if (!thisEffectObject) return Log::Warning("{} spins on a tap but has no effect object beside it", Name());
  Subscribed.To(thisEffectObject->StatelessTappable.OnTapped, this, &SpinWheelJointOnTap::OnTapped);
}

void SpinWheelJointOnTap::OnTapped() {
  // Each tap adds to the speed that the wheel still has.
  t = 0;
  torqueStart = Min(torque + TorquePerTap, MAX_TORQUE);
}

void SpinWheelJointOnTap::FixedUpdate() {
  torque = Lerp(torqueStart, 0, t);
  motorSpeed = Invert ? -torque : torque;
  // Nothing is simulated, so the wheel turns its own transform at the motor's speed.
  GetObject()->Rotate({0, 0, motorSpeed * Time::Delta()});
  if (torqueStart > 0) {
    t += Time::Delta() * Friction / (torqueStart * kRunDownPerTorque);
  } else {
    t = 1;
  }
}

}  // namespace kivo
