#pragma once

namespace kivo {

/// Smooth 2D gradient noise in [0, 1], with features about one unit wide.
float PerlinNoise(float x, float y);

}  // namespace kivo
