#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace kivo {

/// One live particle, in the world or, if its system has `LocalSpace`, in that system's object.
struct Particle {
  Vector3 Position;
  Vector3 Velocity;
  /// Degrees, and degrees per second, anticlockwise.
  float Rotation = 0;
  float Spin = 0;
  float StartSize = 1;
  Color StartColor = Color::White();
  float StartLifetime = 1;
  float RemainingLifetime = 1;
  /// Times the world's gravity.
  float Gravity = 0;
  /// In [0, 1]; keeps neighbours from swaying in step.
  float Phase = 0;

  /// From 0 at birth to 1 at death.
  float Age() const { return InverseLerp(StartLifetime, 0, RemainingLifetime); }
};

}  // namespace kivo
