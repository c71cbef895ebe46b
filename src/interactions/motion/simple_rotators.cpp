/*
 * Sets the rotation of objects frame by frame, each component in its own way and with no link to
 * the others. Sway along a curve depends on the clock alone, while the beat lean and the steady
 * spin carry their state from one frame to the next.
 */
#include "interactions/motion/simple_rotators.h"

#include "engine/data/register.h"
#include "engine/math/math.h"
#include "engine/math/random.h"

namespace kivo {
namespace {

/// Degrees of a lean on the beat, and how fast a lean is reached.
constexpr float kBeatLean = 3;
constexpr float kBeatLeanSpeed = 80;

}  // namespace

REGISTER_COMPONENT(SwayBackAndForth, Component, swayCurve, timeOffset);
REGISTER_COMPONENT(BeatSway, Component);
REGISTER_STATE(BeatSway, targetRotation, currentRotation);
REGISTER_COMPONENT(SimpleRotator, Component, minRandomSpeed, maxRandomSpeed);
REGISTER_STATE(SimpleRotator, rotationVelocity);
REGISTER_COMPONENT(KeepRotation, Component, Rotation, WorldRotation);

void SwayBackAndForth::LateUpdate() {
  // With a curve 2 seconds long, time 3 is read at 1, on the way back.
  const float along = PingPong(Time::Now() + timeOffset, swayCurve.Duration());
  GetObject()->SetLocalEulerAngles({0, 0, swayCurve.Evaluate(along)});
}

void BeatSway::Awake() {
  trans = GetObject();
  currentRotation = targetRotation = trans->LocalEulerAngles();
}

void BeatSway::Sway(bool left) { targetRotation.z = left ? -kBeatLean : kBeatLean; }

void BeatSway::Update() {
  // Only z moves; x and y stay as Awake found them. Going from -3 to 3 degrees at 80 a second
  // takes 0.075 seconds.
  currentRotation.z = MoveTowardsAngle(currentRotation.z, targetRotation.z, kBeatLeanSpeed * Time::Delta());
  trans->SetLocalEulerAngles(currentRotation);
}

// Drawn once, so the sign, and with it the direction, stays the same.
void SimpleRotator::Start() { rotationVelocity = Random::Range(minRandomSpeed, maxRandomSpeed); }

void SimpleRotator::Update() { GetObject()->Rotate({0, 0, rotationVelocity * Time::Delta()}); }

void KeepRotation::LateUpdate() {
  const Ref<GameObject> object = GetObject();
  WorldRotation ? object->SetEulerAngles(Rotation) : object->SetLocalEulerAngles(Rotation);
}

}  // namespace kivo
