/*
 * Makes repeatable gradient noise without a table or stored state. PerlinNoise hashes the four
 * corners of the cell around a point to slopes, measures each slope at the point and blends the
 * results with Fade.
 */
#include "engine/math/noise.h"

#include <cstdint>

#include "engine/math/vector.h"

namespace kivo {
namespace {

Vector2 SlopeAt(uint32_t column, uint32_t row) {
  // None is upright or level, since callers often walk along one axis and must not find it flat.
  constexpr Vector2 kSlopes[] = {{1, 0.5f},   {0.5f, 1},   {-0.5f, 1}, {-1, 0.5f},
                                 {-1, -0.5f}, {-0.5f, -1}, {0.5f, -1}, {1, -0.5f}};
  // Unsigned arithmetic wraps, so negative cells hash as well. The top three bits pick one of the
  // eight slopes.
  uint32_t hash = column * 0x9e3779b1U + row * 0x85ebca77U;
  hash = (hash ^ hash >> 15) * 0xc2b2ae3dU;
  return kSlopes[hash >> 29];
}

// Its first and second derivatives are 0 at both ends, so neighbouring cells join without a
// crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float PerlinNoise(float x, float y) {
  // At a cell's centre a corner gives at most 0.5 * 1 + 0.5 * 0.5 = 0.75. On whole coordinates the
  // blend is 0, so the noise is 0.5.
  constexpr float kPeak = 0.75f;
  const auto column = static_cast<uint32_t>(FloorToInt(x));
  const auto row = static_cast<uint32_t>(FloorToInt(y));
  const Vector2 inside(x - std::floor(x), y - std::floor(y));
  const auto edge = [&](uint32_t up) {
    const Vector2 from_left = inside - Vector2(0, static_cast<float>(up));
    return Lerp(Dot(SlopeAt(column, row + up), from_left),
                Dot(SlopeAt(column + 1, row + up), from_left - Vector2::Right()), Fade(inside.x));
  };
  return InverseLerp(-kPeak, kPeak, Lerp(edge(0), edge(1), Fade(inside.y)));
}

}  // namespace kivo
