/*
 * Finds the colour for a moment by searching the keys in order of time and blending the two around
 * it. TimedValues does the parsing and rejects times that fail to rise, which the search relies
 * on. Writing goes back to the same map form.
 */
#include "engine/animation/gradient.h"

#include "engine/animation/timed_values.h"
#include "engine/data/node.h"

namespace kivo {

Color Gradient::Evaluate(float time) const {
  if (Keys.empty()) return Color::White();
  // The first key strictly later than `time`, so a time right on a key counts from that key, and
  // the two times in the blend below differ.
  const auto next = std::ranges::upper_bound(Keys, time, {}, &Key::Time);
  if (next == Keys.begin()) return next->Value;
  const Key& last = next[-1];
  if (next == Keys.end() || Stepped) return last.Value;
  return Lerp(last.Value, next->Value, InverseLerp(last.Time, next->Time, time));
}

static Gradient ReadGradient(const Node& node) {
  const TimedValues values(node);
  Gradient gradient{.Stepped = values.Shape == AnimationCurve::Shape::Step};
  for (const auto& [time, value] : values.Keys) {
    const auto color = Color::FromHex(value->Text());
    if (!color) value->Fail("a colour is rrggbb or rrggbbaa");
    gradient.Keys.Add({time, *color});
  }
  return gradient;
}

void FromNode(const Node& node, Gradient& value) { value = ReadGradient(node); }

Node ToNode(const Gradient& value) {
  Node keys = Node::MakeMap();
  for (const Gradient::Key& key : value.Keys)
    keys.Set(fmt::to_string(key.Time), Node::FromText("#" + key.Value.ToHex()));
  if (!value.Stepped) return keys;
  Node stepped = Node::MakeMap();
  stepped.Set("step", std::move(keys));
  return stepped;
}

}  // namespace kivo
