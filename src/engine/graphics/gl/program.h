#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"

namespace kivo::gl {

/// The shader source compiled with one set of switches, and the values that it reads.
struct Program {
  enum class Type { Float, Vector, Texture };

  struct Uniform {
    int Property = 0;
    int Location = 0;
    Type Kind = Type::Float;
    /// What the program holds now, so that it is not sent again.
    Vector4 Value;
  };

  unsigned Name = 0;
  int ObjectToWorld = -1;
  int WorldToClip = -1;
  /// Textures take the units from 0 on, in this order.
  std::vector<Uniform> Uniforms;

  /// Compiles it when first asked for, which leaves it in use.
  static Program& For(uint32_t features);
};

}  // namespace kivo::gl
