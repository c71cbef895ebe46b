#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace kivo {

class Mesh;

/// Plain white shapes, one unit across, for particles that have no art of their own.
enum class ParticleLook { Dot, Glow, Sparkle, Bubble, Drop, Confetti };

/// The flat triangles of one particle, ordered back to front so that they need no depth buffer.
struct ParticleModel {
  std::vector<Vector2> Vertices;
  std::vector<Color> Colors;
  std::vector<Vector2> Uv;
  std::vector<Vector2> Uv2;
  std::vector<int> Triangles;
  /// How far the farthest vertex is from the origin.
  float Radius = 0;
  /// The opacity of its most opaque vertex.
  float Opacity = 1;
  /// All that it holds, as one number.
  uint64_t Print = 0;

  static ParticleModel Of(const Mesh& mesh);
  /// Works out `Opacity` and `Print` from the rest.
  void Sum();
  static const ParticleModel& Of(ParticleLook look);
};

}  // namespace kivo
