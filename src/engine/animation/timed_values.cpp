/*
 * Flattens a node into keys that point back into it, so the node must outlive them. A null node
 * gives no keys, and a lone value gives one key at 0.
 */
#include "engine/animation/timed_values.h"

#include "engine/base/strings.h"
#include "engine/data/node.h"

namespace kivo {

TimedValues::TimedValues(const Node& node) {
  if (node.IsNull()) return;
  if (!node.IsMap()) {
    Keys.Add({0, &node});
    return;
  }
  const List<std::string> shapes = {"smooth", "linear", "step"};
  const Node* keys = &node;
  if (node.Entries().Count() == 1 && shapes.Contains(node.Entries()[0].Key)) {
    // The position in `shapes` becomes the enum value, so the list must keep the enum's order.
    Shape = static_cast<AnimationCurve::Shape>(shapes.IndexOf(node.Entries()[0].Key));
    keys = &node.Entries()[0].Value;
  }
  for (const auto& [text, value] : keys->Entries()) {
    const auto time = ParseNumber(text);
    if (!time) value.Fail(fmt::format("'{}' is not a time{}", text, SuggestNearest(text, shapes)));
    // Compared as floats, since two different texts can round to the same time.
    if (!Keys.empty() && static_cast<float>(*time) <= Keys.back().Time) value.Fail("the times must rise");
    Keys.Add({static_cast<float>(*time), &value});
  }
}

}  // namespace kivo
