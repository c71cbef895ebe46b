/*
 * Reads and writes the range as a Vector2, keeping the two ends in their given order.
 */
#include "core/util/range_float.h"

#include "engine/data/field_type.h"

namespace kivo {

void FromNode(const Node& node, RangeFloat& value) {
  Vector2 ends;
  FromNode(node, ends);
  value = {ends.x, ends.y};
}

Node ToNode(const RangeFloat& value) { return ToNode(Vector2(value.value1, value.value2)); }

}  // namespace kivo
