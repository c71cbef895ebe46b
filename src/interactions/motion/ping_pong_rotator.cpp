/*
 * Turns an object's local z angle back and forth between two angles, restarting the curve for each
 * leg. Update ends a leg when the curve's value, not the progress, reaches 1.
 */
#include "interactions/motion/ping_pong_rotator.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "engine/data/register.h"
#include "interactions/motion/math_utils.h"

namespace kivo {

REGISTER_COMPONENT(PingPongRotator, Component, targetAngle1, targetAngle2, duration, animationCurve, turnSfx1,
                   turnSfx2);
REGISTER_STATE(PingPongRotator, progress, currentTargetAngle, prevTargetAngle, isMovingForward);

void PingPongRotator::OnEnable() {
  currentTargetAngle = targetAngle1;
  // The first leg starts from the pose found here, which need not be the second angle.
  prevTargetAngle = GetObject()->LocalEulerAngles().z;
}

void PingPongRotator::Update() {
  const Ref<GameObject> object = GetObject();
  progress = Clamp01(progress + Time::Delta() / duration);
  const float blend = animationCurve.Evaluate(progress);
  object->SetLocalEulerAngles(
      object->LocalEulerAngles().WithZ(MathUtils::LerpAngleUnclamped(prevTargetAngle, currentTargetAngle, blend)));
  if (blend < 1) return;
  currentTargetAngle = isMovingForward ? targetAngle2 : targetAngle1;
  progress = 0;
  // Read back from the object, so the next leg starts where this one really ended, even if the
  // curve overshot.
  prevTargetAngle = object->LocalEulerAngles().z;
  isMovingForward = currentTargetAngle == targetAngle1;
  if (turnSfx1 && turnSfx2) {
    const Ref<AudioParams>& sound = isMovingForward ? turnSfx1 : turnSfx2;
    sound->Emitter = object;
    AudioManager::Play(sound, true);
  }
}

}  // namespace kivo
