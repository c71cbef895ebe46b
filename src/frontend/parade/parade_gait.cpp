#include "frontend/parade/parade_gait.h"

#include "characters/limbs/walking.h"

namespace kivo {

void SetOff(Walking& walking, Vector2 destination, float speed, const ParadeGait& gait) {
  walking.SetDestination(destination);
  walking.WalkSpeedModifier = gait.SpeedModifier;
  walking.IsWalking = true;
  walking.Activated = true;
  walking.WalkSpeed = speed;
  walking.WalkStepLengthMin = gait.StepLengthMin;
  walking.WalkStepLengthMax = gait.StepLengthMax;
}

}  // namespace kivo
