#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/property_block.h"

namespace kivo {

/// Things are drawn by rising queue. Up to `kLastOpaque` that is front to back, from then on back to front.
struct RenderQueue {
  /// Before everything, as a backdrop over the whole view that all else covers.
  static constexpr int kBackground = 500;
  static constexpr int kMask = 1000;
  static constexpr int kOpaque = 2000;
  static constexpr int kLastOpaque = 2500;
  static constexpr int kTransparent = 3000;
  static constexpr int kOverlay = 4000;
};

/// A named way of drawing. All of them are listed in shader_table.cpp and last for the whole run.
struct Shader {
  /// The switches of the one shader source. A material can turn on more of them, as keywords.
  enum Feature : uint32_t {
    kOpaque = 1 << 0,
    kGradient = 1 << 1,
    kTexture = 1 << 2,
    kLit = 1 << 3,
    kParticleLit = 1 << 4,
    kWater = 1 << 5,
    kSkin = 1 << 6,
    kDirt = 1 << 7,
    kSkewObject = 1 << 8,
    kSkewGround = 1 << 9,
    kFanLean = 1 << 10,
    kOverlay = 1 << 11,
    kAurora = 1 << 12,
    kDisco = 1 << 13,
    kGraph = 1 << 14,
    kDim = 1 << 15,
  };
  /// The switches under which the vertex shader moves the vertices away from where the mesh puts them.
  static constexpr uint32_t kMovesVertices = kSkewObject | kSkewGround | kAurora;
  /// As keywords and in the source, in the order of the bits.
  static constexpr std::string_view kFeatureNames[] = {
      "OPAQUE",      "GRADIENT",    "TEXTURE",  "LIT",     "PARTICLE_LIT", "WATER", "SKIN",  "DIRT",
      "SKEW_OBJECT", "SKEW_GROUND", "FAN_LEAN", "OVERLAY", "AURORA",       "DISCO", "GRAPH", "DIM"};

  enum class BlendMode { Alpha, Additive, Invisible };
  /// `Write` stores _Ref under _WriteMask; `Read` draws only where the stencil equals _Ref under _ReadMask.
  enum class StencilUse { None, Write, Read };

  std::string Name;
  uint32_t Features = 0;
  int Queue = RenderQueue::kTransparent;
  BlendMode Blend = BlendMode::Alpha;
  StencilUse Stencil = StencilUse::None;
  bool TestsDepth = true;

  /// Null when there is none of that name.
  static const Shader* Find(std::string_view name);
  static const std::vector<Shader>& All();

  static int PropertyToId(std::string_view name) { return ShaderProperty(name).Id; }

  /// What a property is when neither a renderer's block nor its material says: `Shader::Globals().SetColor(...)`.
  /// Every property starts here with its neutral value.
  static PropertyBlock& Globals();
};

}  // namespace kivo
