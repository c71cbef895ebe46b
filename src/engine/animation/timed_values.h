#pragma once

#include "engine/animation/animation_curve.h"

namespace kivo {

/// The common way to write keys in data: `{time: value, ...}`, perhaps inside `{linear: ...}`, `{step: ...}` or
/// `{smooth: ...}`. Anything but a map is a single value at time 0.
struct TimedValues {
  struct Key {
    float Time;
    const Node* Value;
  };

  /// Points into `node`. Raises unless the times rise.
  explicit TimedValues(const Node& node);

  AnimationCurve::Shape Shape = AnimationCurve::Shape::Smooth;
  List<Key> Keys;
};

}  // namespace kivo
