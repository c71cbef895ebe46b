/*
 * Swings a car's hanging part by stepping one angular speed per frame: the car's velocity along
 * the part's own x axis pushes it, the sine of its local angle pulls it back, and drag and a clamp
 * hold it in bounds.
 */
#include "props/rides/coaster/rollercoaster_car.h"

#include <cmath>

#include "engine/data/register.h"
#include "engine/math/math.h"
#include "engine/scene/time.h"

namespace kivo {

REGISTER_COMPONENT(AmusementParkRollercoasterCar, Behaviour, movingPart, springMultiplier, speedForceMultiplier,
                   dragAngularSpeed, clampAngularSpeed);

namespace {

/// The strongest push of the car's motion.
constexpr float kMaxForce = 30;

}  // namespace

void AmusementParkRollercoasterCar::Update() {
  if (!movingPart) return;
  const float dt = Time::Delta();
  const float local = DeltaAngle(0, movingPart->LocalEulerAngles().z);
  const float world = DeltaAngle(0, movingPart->EulerAngles().z) * kDegToRad;
  const Vector2 d(std::cos(world), std::sin(world));
  const float force = Clamp(Dot(d, speed), -kMaxForce, kMaxForce);
  angularSpeed += (force * speedForceMultiplier - std::sin(local * kDegToRad) * springMultiplier) * dt;
  // The power makes the drag independent of the frame rate: at 0.9, a second leaves 0.1 of the
  // speed in 30 steps or in 60.
  angularSpeed *= std::pow(1 - dragAngularSpeed, dt);
  angularSpeed = Clamp(angularSpeed, -clampAngularSpeed, clampAngularSpeed);
  movingPart->SetLocalEulerAngles({0, 0, local + angularSpeed * dt});
}

}  // namespace kivo
