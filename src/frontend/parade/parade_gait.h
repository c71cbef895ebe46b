#pragma once

#include "engine/math/vector.h"

namespace kivo {

class Walking;

/// How a parade of the start screen walks its animals: at a share of their pace, with steps between two lengths.
struct ParadeGait {
  float SpeedModifier;
  float StepLengthMin;
  float StepLengthMax;
};

/// Sends an animal of the parade walking to `destination`, in the space of its walker's parent, at `speed`.
void SetOff(Walking& walking, Vector2 destination, float speed, const ParadeGait& gait);

}  // namespace kivo
