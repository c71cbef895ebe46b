#pragma once

#include "engine/base/list.h"

namespace kivo {

class Node;

/// A point of a curve with its slopes. An infinite slope holds the earlier value until the later key.
struct Keyframe {
  float Time = 0;
  float Value = 0;
  float InTangent = 0;
  float OutTangent = 0;

  bool operator==(const Keyframe&) const = default;
};

/// A value that changes smoothly over time.
///
/// In data: `0.5` (constant), `{0: 0, 0.2: 1.1, 0.5: 1}` (time: value; smooth, and level at the ends and at every
/// peak), `{linear: {0: 0, 1: 1}}`, `{step: {...}}`, or `[[time, value, in, out], ...]` with slopes of its own.
class AnimationCurve {
 public:
  enum class Shape { Smooth, Linear, Step };

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  static AnimationCurve Constant(float value) { return {Keyframe{0, value}}; }
  static AnimationCurve Linear(float start_time, float start_value, float end_time, float end_value);
  static AnimationCurve EaseInOut(float start_time, float start_value, float end_time, float end_value);

  /// Clamped outside the keys; 0 without keys.
  float Evaluate(float time) const;
  /// The time of the last key; 0 without keys.
  float Duration() const { return keys_.empty() ? 0 : keys_.back().Time; }
  const List<Keyframe>& Keys() const { return keys_; }

  /// Replaces any key at the same time.
  void AddKey(Keyframe key);
  /// Works out all slopes from the keys' times and values.
  void SetShape(Shape shape);

  bool operator==(const AnimationCurve&) const = default;

 private:
  List<Keyframe> keys_;
};

void FromNode(const Node& node, AnimationCurve& curve);
Node ToNode(const AnimationCurve& curve);

}  // namespace kivo
