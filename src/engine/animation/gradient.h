#pragma once

#include "engine/base/list.h"
#include "engine/math/color.h"

namespace kivo {

class Node;

/// A colour that changes over time. In data: `ffb3c1` (constant) or `{0: ffffff, 0.8: ffb3c1, 1: ffb3c100}`.
struct Gradient {
  struct Key {
    float Time = 0;
    Color Value;

    bool operator==(const Key&) const = default;
  };

  /// In order of time.
  List<Key> Keys;
  /// Holds each colour until the next key instead of blending: `{step: {...}}`.
  bool Stepped = false;

  /// Clamped outside the keys; white without keys.
  Color Evaluate(float time) const;

  bool operator==(const Gradient&) const = default;
};

void FromNode(const Node& node, Gradient& value);
Node ToNode(const Gradient& value);

}  // namespace kivo
