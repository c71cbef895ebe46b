#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/shader.h"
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

  /// Switches that the program takes as values for each draw, not as source: they never make a program of their own.
  static constexpr uint32_t kChosenPerDraw = Shader::kLit | Shader::kParticleLit | Shader::kSkin;

  unsigned Name = 0;
  int ObjectToWorld = -1;
  int WorldToClip = -1;
  int LightSource = -1;
  int Skin = -1;
  /// What the program holds now of the switches chosen per draw.
  uint32_t ChosenNow = 0;
  /// Textures take the units from 0 on, in this order.
  std::vector<Uniform> Uniforms;

  /// Compiles it when first asked for, which leaves it in use. The switches chosen per draw are left out here;
  /// `Choose` sets them.
  static Program& For(uint32_t features);

  /// Sends the switches chosen per draw that differ from what the program holds. It must be in use.
  void Choose(uint32_t features);
};

}  // namespace kivo::gl
