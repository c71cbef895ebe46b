/*
 * Sets a walker going: the destination first, then the gait's three values, copied into the walker
 * through a table of member pairs, then the flags and the speed. A value added to ParadeGait
 * reaches the walker only with a pair in that table.
 */
#include "frontend/parade/parade_gait.h"

#include "characters/limbs/walking.h"
#include "engine/data/field_pairs.h"

namespace kivo {

namespace {

/// Where each part of a gait goes in the walker.
constexpr auto kGaitFields = std::make_tuple(std::pair{&Walking::WalkSpeedModifier, &ParadeGait::SpeedModifier},
                                             std::pair{&Walking::WalkStepLengthMin, &ParadeGait::StepLengthMin},
                                             std::pair{&Walking::WalkStepLengthMax, &ParadeGait::StepLengthMax});

}  // namespace

void SetOff(Walking& walking, Vector2 destination, float speed, const ParadeGait& gait) {
  walking.SetDestination(destination);
  CopyInto(walking, gait, kGaitFields);
  walking.IsWalking = true;
  walking.Activated = true;
  walking.WalkSpeed = speed;
}

}  // namespace kivo
