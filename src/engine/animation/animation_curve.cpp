/*
 * Stores keys in time order and evaluates a cubic between neighbours from their values and slopes.
 * AddKey keeps the order, SetShape derives slopes from neighbouring keys, and Evaluate relies on
 * both. Reading accepts a short form with a shape or a list of keys, while writing uses the list
 * with explicit slopes.
 */
#include "engine/animation/animation_curve.h"

#include "engine/animation/timed_values.h"
#include "engine/data/node.h"
#include "engine/math/math.h"

namespace kivo {
namespace {

// The two times must differ, which AddKey ensures for the keys of a curve.
float Slope(const Keyframe& from, const Keyframe& to) { return (to.Value - from.Value) / (to.Time - from.Time); }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float start_time, float start_value, float end_time, float end_value) {
  AnimationCurve curve = EaseInOut(start_time, start_value, end_time, end_value);
  curve.SetShape(Shape::Linear);
  return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float start_time, float start_value, float end_time, float end_value) {
  // Keys given without slopes have slopes of 0, so the curve is level at both ends. If both times
  // are equal, the second key replaces the first.
  return {{start_time, start_value}, {end_time, end_value}};
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // This finds the first key later than the time, so at a key's exact time that key is already the
  // earlier neighbour and a step has switched to its value.
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Keyframe::Time);
  if (next == keys_.begin()) return next->Value;
  const Keyframe& last = next[-1];
  // Holding the value here also keeps infinite slopes out of the formula below, where infinity
  // times 0 would give NaN.
  if (next == keys_.end() || std::isinf(last.OutTangent) || std::isinf(next->InTangent)) return last.Value;
  const float span = next->Time - last.Time;
  const float t = (time - last.Time) / span;
  // Cubic Hermite form. Between (0, 0) and (1, 1) at 0.25, level slopes give 0.156; slopes of 1
  // add 0.094, which makes 0.25, a straight line.
  return LerpUnclamped(last.Value, next->Value, t * t * (3 - 2 * t)) +
         span * t * (1 - t) * (last.OutTangent * (1 - t) - next->InTangent * t);
}

void AnimationCurve::AddKey(Keyframe key) {
  keys_.RemoveIf([&](const Keyframe& other) { return other.Time == key.Time; });
  keys_.insert(std::ranges::upper_bound(keys_, key.Time, {}, &Keyframe::Time), key);
}

// Slopes of 1 and 3 on either side give a smooth slope of 1.5. At the ends the missing side counts
// as 0, and there as well as at a peak the result is level.
void AnimationCurve::SetShape(Shape shape) {
  for (int i = 0; i < keys_.Count(); ++i) {
    Keyframe& key = keys_[i];
    const float before = i > 0 ? Slope(keys_[i - 1], key) : 0;
    const float after = i + 1 < keys_.Count() ? Slope(key, keys_[i + 1]) : 0;
    // The harmonic mean keeps a smooth curve from swinging beyond its keys.
    const float smooth = before * after > 0 ? 2 * before * after / (before + after) : 0;
    key.InTangent = shape == Shape::Smooth ? smooth : before;
    key.OutTangent = shape == Shape::Smooth ? smooth : shape == Shape::Linear ? after : kInfinity;
  }
}

static AnimationCurve ReadAnimationCurve(const Node& node) {
  AnimationCurve curve;
  if (!node.IsList()) {
    const TimedValues values(node);
    for (const auto& [time, value] : values.Keys) curve.AddKey({time, value->Float()});
    curve.SetShape(values.Shape);
    return curve;
  }
  for (const Node& key : node.Items()) {
    const List<Node>& numbers = key.Items();
    if (numbers.Count() != 2 && numbers.Count() != 4) key.Fail("a key is [time, value] or [time, value, in, out]");
    curve.AddKey({numbers[0].Float(), numbers[1].Float()});
  }
  // Smooth slopes need all neighbours in place, so every key is added first. Slopes given in the
  // data come afterwards, by replacing the key at the same time, or SetShape would overwrite them.
  curve.SetShape(AnimationCurve::Shape::Smooth);
  const auto slope = [](const Node& number) { return number.Text() == "step" ? kInfinity : number.Float(); };
  for (const Node& key : node.Items()) {
    const List<Node>& numbers = key.Items();
    if (numbers.Count() == 4)
      curve.AddKey({numbers[0].Float(), numbers[1].Float(), slope(numbers[2]), slope(numbers[3])});
  }
  return curve;
}

void FromNode(const Node& node, AnimationCurve& curve) { curve = ReadAnimationCurve(node); }

Node ToNode(const AnimationCurve& curve) {
  const auto number = [](float value) { return std::isinf(value) ? Node::FromText("step") : Node::FromNumber(value); };
  List<Node> keys;
  for (const Keyframe& key : curve.Keys()) {
    keys.Add(Node::MakeList({number(key.Time), number(key.Value), number(key.InTangent), number(key.OutTangent)}));
  }
  return Node::MakeList(std::move(keys));
}

}  // namespace kivo
