/*
 * Sets a sewing machine trembling and its needle stroking when a tap is released on it, and stops
 * both on the next such tap. OnRelease picks TurnOn or TurnOff from the state of Tappable, while
 * the shaking flag alone decides whether ManagedUpdate moves anything. Start records the rest pose
 * before its own call of TurnOn, because the shake begins from that angle and Rest later puts the
 * body back to that pose.
 */
#include "props/machines/salon/sewing_machine.h"

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "scenes/records/kept_fields.h"
#include "world/touch/touch_input_parser.h"
#include "world/touch/v_touch.h"

namespace kivo {

REGISTER_COMPONENT(SewingMachine, ComponentContainer, Tappable, ShakeTransform, Needle, NeedleMovementTime);
REGISTER_STATE(SewingMachine, shaking, shakeStartPos, startPosition, startAng, currentNeedleLerpValue, needleFrom,
               needleTo);
REGISTER_RECORD(SewingMachine, SewingMachine::SerializableSewingMachine, 13);

void SewingMachine::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  touchParser = GetComponent<TouchInputParser>();
  if (!touchParser) return Log::Error("{} has no TouchInputParser", Name());
  Subscribed.To(touchParser->OnRelease, this, &SewingMachine::OnRelease);
}

void SewingMachine::Start() {
  if (ShakeTransform) {
    startAng = ShakeTransform->LocalEulerAngles().z;
    startPosition = ShakeTransform->LocalPosition();
  }
  if (!Needle) Log::Error("{} is missing it's needle!", Name());
  // A machine whose switch is already on starts running here. Passing false leaves the switch
  // alone, since flipping it would turn it off.
  if (Tappable.IsOn()) TurnOn(false);
}

void SewingMachine::OnRelease(const VTouch& touch, bool insideTouchArea) {
  if (touch.Phase == TouchPhase::Cancelled || !insideTouchArea) return;
  if (!Tappable.IsOn()) {
    TurnOn(true);
  } else {
    TurnOff(true);
  }
}

void SewingMachine::TurnOn(bool switchState) {
  if (ShakeTransform) {
    shakeStartPos = ShakeTransform->LocalPosition();
    shake.Begin(shakeStartPos.XY(), startAng);
  }
  shaking = true;
  if (switchState) Tappable.SwitchState(false);
}

void SewingMachine::Rest() {
  if (!ShakeTransform) return;
  ShakeTransform->SetLocalEulerAngles({0, 0, startAng});
  ShakeTransform->SetLocalPosition(startPosition);
}

void SewingMachine::TurnOff(bool switchState) {
  shaking = false;
  shake.Stop();
  if (switchState) Tappable.SwitchState(false);
  Rest();
  // The needle stays where it is, and runs its stroke again from the start.
  currentNeedleLerpValue = 0;
}

void SewingMachine::MoveNeedle(float deltaTime) {
  // The needle turns round once the stroke time is used up. With needleTo at -0.2 the test finds
  // that it went down, so the next stroke runs from -0.2 to 0.1. The very first stroke starts from
  // 0 instead.
  if (currentNeedleLerpValue > NeedleMovementTime) {
    currentNeedleLerpValue = 0;
    const bool wentDown = Abs(needleTo - NEEDLE_DOWN_POSITION) <= 0.01f;
    needleFrom = wentDown ? NEEDLE_DOWN_POSITION : NEEDLE_UP_POSITION;
    needleTo = wentDown ? NEEDLE_UP_POSITION : NEEDLE_DOWN_POSITION;
  }
  currentNeedleLerpValue += deltaTime;
  if (!Needle) return;
  const Vector3 at = Needle->LocalPosition();
  // Capped at 1 because the timer can run past the stroke's end before the next turn. After 0.25
  // of 0.5 seconds t is 0.5, which on the way up is y -0.05. A movement time of 0 puts the needle
  // straight at its target.
  const float t = NeedleMovementTime > 0 ? Min(currentNeedleLerpValue / NeedleMovementTime, 1.0f) : 1.0f;
  Needle->SetLocalPosition({at.x, needleFrom + (needleTo - needleFrom) * t, at.z});
}

void SewingMachine::ManagedUpdate() {
  if (!shaking) return;
  const float step = Time::Delta();
  if (ShakeTransform) {
    const MachineShake::Pose pose = shake.Advance(step);
    const Vector3 at = ShakeTransform->LocalPosition();
    // Only x and y come from the shake; z is kept, so trembling does not change the body's depth.
    ShakeTransform->SetLocalPosition({pose.position.x, pose.position.y, at.z});
    ShakeTransform->SetLocalEulerAngles({0, 0, pose.angle});
  }
  MoveNeedle(step);
}

void SewingMachine::OnWillSaveWorld() {
  StopAllCountedCoroutines();
  if ((touchParser && touchParser->TouchBusy) || shaking) {
    Rest();
    if (Needle) {
      const Vector3 at = Needle->LocalPosition();
      Needle->SetLocalPosition({at.x, 0, at.z});
    }
  }
  if (touchParser) touchParser->TouchBusy = false;
  shaking = false;
  shake.Stop();
}

// The run starts again only on the machine's first frame.
KEPT_OBJECT_RECORD_FIELDS(SewingMachine::SerializableSewingMachine, SerializableInternalCC, SewingMachine,
                          records::Kept(&_::serializableTappableObject, &SewingMachine::Tappable));

}  // namespace kivo
