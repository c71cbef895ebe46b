/*
 * Moves a pose from rest towards a nearby random goal during each step, then starts again from
 * rest towards a new one.
 */
#include "props/machines/machine_shake.h"

#include <algorithm>

#include "engine/math/random.h"

namespace kivo {

void MachineShake::Begin(Vector2 restPosition, float restAngle) {
  rest_ = {restPosition, restAngle};
  shakeTime = 0;
  shaking_ = true;
  SetNewGoals();
}

void MachineShake::SetNewGoals() {
  goal_ = {rest_.position + Random::InsideUnitCircle() * kReach, rest_.angle + Random::Range(-kMaxTurn, kMaxTurn)};
}

MachineShake::Pose MachineShake::Advance(float seconds) {
  if (!shaking_) return rest_;
  shakeTime += seconds;
  // Whole steps are used up first: 0.12 seconds after Begin, two new goals are drawn and 0.02
  // remain, so the pose lies 0.4 of the way.
  while (shakeTime >= kStepSeconds) {
    shakeTime -= kStepSeconds;
    SetNewGoals();
  }
  const float towards = std::min(shakeTime / kStepSeconds, 1.0f);
  return {rest_.position + (goal_.position - rest_.position) * towards,
          rest_.angle + (goal_.angle - rest_.angle) * towards};
}

}  // namespace kivo
