#pragma once

#include "engine/base/list.h"
#include "engine/math/color.h"

namespace kivo {

class Node;

/// A number that may differ from particle to particle. In data: `0.5`, or `[0.3, 0.8]` for any in between.
struct ParticleValue {
  float Min = 0;
  float Max = 0;

  constexpr ParticleValue(float constant = 0) : Min(constant), Max(constant) {}
  constexpr ParticleValue(float min, float max) : Min(min), Max(max) {}

  /// Of a pair, the upper end.
  float Constant() const { return Max; }
  float Pick() const;

  bool operator==(const ParticleValue&) const = default;
};

/// The colour that particles are born with.
/// In data: `ffb3c1`; `[ffb3c1, ffffff]` for any blend of the two; `{any: [ff7a66, ffcf4d, 5b8def]}` for one of them.
struct ParticleColor {
  enum class Kind { One, Between, AnyOf };

  Kind Mode = Kind::One;
  Color Min = Color::White();
  /// Also the one colour.
  Color Max = Color::White();
  List<Color> Choices;

  ParticleColor() = default;
  ParticleColor(Color color) : Min(color), Max(color) {}
  ParticleColor(Color min, Color max) : Mode(Kind::Between), Min(min), Max(max) {}

  Color Constant() const { return Max; }
  Color Pick() const;

  bool operator==(const ParticleColor&) const = default;
};

/// Particles that come all at once, in every round of a system.
/// In data: `12` or `[8, 12]` at the start, or `{0: 12, 0.3: [2, 4]}` by time.
struct ParticleBursts {
  struct Burst {
    float Time = 0;
    ParticleValue Count;

    bool operator==(const Burst&) const = default;
  };

  List<Burst> All;

  bool operator==(const ParticleBursts&) const = default;
};

void FromNode(const Node& node, ParticleValue& value);
Node ToNode(const ParticleValue& value);
void FromNode(const Node& node, ParticleColor& color);
Node ToNode(const ParticleColor& color);
void FromNode(const Node& node, ParticleBursts& bursts);
Node ToNode(const ParticleBursts& bursts);

}  // namespace kivo
