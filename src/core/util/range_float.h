#pragma once

#include "engine/math/random.h"

namespace kivo {

class Node;

/// Two ends, in either order, to pick a number between. In data: [a, b], or one number for both.
struct RangeFloat {
  float value1 = 0;
  float value2 = 0;

  constexpr RangeFloat() = default;
  constexpr RangeFloat(float val1, float val2) : value1(val1), value2(val2) {}

  constexpr float GetMin() const { return Min(value1, value2); }
  constexpr float GetMax() const { return Max(value1, value2); }
  constexpr bool HasValues() const { return GetMax() != 0; }
  float GetRandomValueInRange() const { return Random::Range(value1, value2); }
};

void FromNode(const Node& node, RangeFloat& value);
Node ToNode(const RangeFloat& value);

}  // namespace kivo
