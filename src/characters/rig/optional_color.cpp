#include "characters/rig/optional_color.h"

#include "engine/data/field_type.h"
#include "engine/data/node.h"
#include "scenes/records/record_fields.h"

namespace kivo {

// A byte for whether it has a value, then the colour's bytes, red first.
BINARY_RECORD_FIELDS(OptionalColor, &_::HasValue, &_::Color);

void FromNode(const Node& node, OptionalColor& value) {
  if (node.IsNull()) {
    value = OptionalColor();
    return;
  }
  Color32 color;
  FromNode(node, color);
  value = OptionalColor(color);
}

Node ToNode(const OptionalColor& value) { return value.HasValue ? ToNode(value.Color) : Node(); }

}  // namespace kivo
