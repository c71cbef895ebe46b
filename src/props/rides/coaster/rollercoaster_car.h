#pragma once

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace kivo {

/// The part of a ride's car that hangs and swings, like a damped pendulum pushed by the car's motion.
class AmusementParkRollercoasterCar : public Behaviour {
 public:
  Ref<GameObject> movingPart;
  float springMultiplier = 5000;
  float speedForceMultiplier = 1;
  /// The swing keeps (1 - this) of its angular speed each second.
  float dragAngularSpeed = 0.9f;
  /// Degrees a second.
  float clampAngularSpeed = 40;

  void UpdateSpeedVector(Vector2 newSpeed) { speed = newSpeed; }
  float AngularSpeed() const { return angularSpeed; }

 protected:
  void Update() override;

 private:
  /// The car's velocity, written by the ride every frame.
  Vector2 speed;
  float angularSpeed = 0;
};

}  // namespace kivo
