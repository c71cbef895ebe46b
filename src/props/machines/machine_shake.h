#pragma once

#include "engine/math/vector.h"

namespace kivo {

/// The tremble of a running machine's part (a dish washer's hood, a washing machine's drum, a sewing machine's body):
/// every step a new target pose is drawn near the rest pose, and in between the part moves straight from rest
/// towards that target.
class MachineShake {
 public:
  /// Seconds between two targets, how far a target lies from rest at most, and how far it turns at most (degrees).
  static constexpr float kStepSeconds = 0.05f;
  static constexpr float kReach = 0.05f;
  static constexpr float kMaxTurn = 2.5f;

  struct Pose {
    Vector2 position;
    float angle = 0;
  };

  /// Starts shaking around this rest pose, with a first target already drawn.
  void Begin(Vector2 restPosition, float restAngle);
  /// Stops shaking; the part stays where the last step put it.
  void Stop() { shaking_ = false; }
  bool IsShaking() const { return shaking_; }

  /// Lets `seconds` pass and gives the pose to show now; a stopped shake gives its rest pose.
  Pose Advance(float seconds);

  /// Draws the next target: a point within reach of rest and a turn of at most the largest turn either way.
  void SetNewGoals();

  const Pose& Rest() const { return rest_; }
  const Pose& Goal() const { return goal_; }

 private:
  Pose rest_;
  Pose goal_;
  float shakeTime = 0;
  bool shaking_ = false;
};

}  // namespace kivo
