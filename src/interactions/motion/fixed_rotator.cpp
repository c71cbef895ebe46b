#include "interactions/motion/fixed_rotator.h"

#include "engine/data/register.h"
#include "engine/math/math.h"
#include "interactions/motion/math_utils.h"
#include "interactions/tappables/effect_object.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

/// Closer than this, a turn has arrived.
constexpr float kArrived = 0.01f;

/// Transforms read their angles back in [0, 360), so a pose is compared and approached as they read it.
Vector3 AsRead(Vector3 angles) { return {Repeat(angles.x, 360), Repeat(angles.y, 360), Repeat(angles.z, 360)}; }

bool SamePose(Vector3 a, Vector3 b) {
  return Abs(DeltaAngle(a.x, b.x)) < kArrived && Abs(DeltaAngle(a.y, b.y)) < kArrived &&
         Abs(DeltaAngle(a.z, b.z)) < kArrived;
}

void SetParserBusy(const Ref<EffectObject>& effect, bool busy) {
  if (effect && effect->Tappable.TouchParser) effect->Tappable.TouchParser->TouchBusy = busy;
}

}  // namespace

REGISTER_COMPONENT(FixedRotator, Component, targetRotation, rotationSpeed);
REGISTER_STATE(FixedRotator, originalRotation, rotationDirection);
REGISTER_COMPONENT(FixedRotator2, Component, targetAngle, duration, animationCurve);
REGISTER_STATE(FixedRotator2, originalAngle, rotationDirection, progress);

void FixedRotator::OnEnable() {
  originalRotation = GetObject()->LocalEulerAngles();
  effectObject = GetComponent<EffectObject>();
  if (!effectObject) return Log::Warning("{} is a fixed rotator with no effect object beside it", Name());
  Subscribed.To(effectObject->Tappable.OnTurnedOn, this, &FixedRotator::StartRotating);
  Subscribed.To(effectObject->Tappable.OnTurnedOff, this, &FixedRotator::StartRotating);
  if (effectObject->Tappable.IsOn()) GetObject()->SetLocalEulerAngles(targetRotation);
}

void FixedRotator::SetBusy(bool busy) const { SetParserBusy(effectObject, busy); }

void FixedRotator::StartRotating(bool silently, bool /*remotley*/) {
  // A state restored from a save leaves the pose as it was saved.
  if (silently) return;
  SetBusy(true);
  const Vector3 current = GetObject()->LocalEulerAngles();
  if (SamePose(current, originalRotation)) {
    rotationDirection = 1;
  } else if (SamePose(current, targetRotation)) {
    rotationDirection = -1;
  } else if (rotationDirection == 0) {
    // In neither pose with no turn to finish: head for the pose of the new state, so the parser is freed again.
    rotationDirection = effectObject && effectObject->Tappable.IsOn() ? 1 : -1;
  }
}

void FixedRotator::Update() {
  if (rotationDirection == 0) return;
  const Ref<GameObject> object = GetObject();
  const Vector3 goal = AsRead(rotationDirection == 1 ? targetRotation : originalRotation);
  const Vector3 current = object->LocalEulerAngles();
  if (Distance(current, goal) > kArrived) {
    // Raw Euler values, not the shorter arc.
    object->SetLocalEulerAngles(Lerp(current, goal, rotationSpeed * Time::Delta()));
    return;
  }
  object->SetLocalEulerAngles(goal);
  rotationDirection = 0;
  SetBusy(false);
}

void FixedRotator2::OnEnable() {
  originalAngle = GetObject()->LocalEulerAngles().z;
  effectObject = GetComponent<EffectObject>();
  if (!effectObject) return Log::Warning("{} is a fixed rotator with no effect object beside it", Name());
  Subscribed.To(effectObject->Tappable.OnTurnedOn, this, &FixedRotator2::StartRotating);
  Subscribed.To(effectObject->Tappable.OnTurnedOff, this, &FixedRotator2::StartRotating);
  // A prop that is on already starts in its on pose.
  progress = effectObject->Tappable.IsOn() ? 1 : 0;
}

void FixedRotator2::SetBusy(bool busy) const { SetParserBusy(effectObject, busy); }

void FixedRotator2::StartRotating(bool silently, bool /*remotley*/) {
  const bool on = effectObject && effectObject->Tappable.IsOn();
  if (silently) {
    // A saved or synchronised state shows at once; a turn that it cuts short no longer holds the parser.
    progress = on ? 1 : 0;
    if (std::exchange(rotationDirection, 0) != 0) SetBusy(false);
    return;
  }
  SetBusy(true);
  rotationDirection = on ? 1 : -1;
}

void FixedRotator2::Update() {
  // A turn without a duration is done at once.
  const float step = duration > 0 ? Time::Delta() / duration : 1.0f;
  progress = Clamp01(progress + step * static_cast<float>(rotationDirection));
  const Ref<GameObject> object = GetObject();
  const float angle = MathUtils::LerpAngleUnclamped(originalAngle, targetAngle, animationCurve.Evaluate(progress));
  object->SetLocalEulerAngles(object->LocalEulerAngles().WithZ(angle));
  if ((rotationDirection == 1 && progress == 1) || (rotationDirection == -1 && progress == 0)) {
    rotationDirection = 0;
    SetBusy(false);
  }
}

}  // namespace kivo
