#include "characters/rig/optional_color.h"

#include "creator/avatars/binary_stream.h"
#include "engine/data/field_type.h"
#include "engine/data/node.h"

namespace kivo {

void OptionalColor::Write(BinaryWriter& writer) const {
  writer.Write<uint8_t>(HasValue ? 1 : 0);
  writer.Write(Color.r);
  writer.Write(Color.g);
  writer.Write(Color.b);
  writer.Write(Color.a);
}

void OptionalColor::Read(BinaryReader& reader, OptionalColor& color) {
  color.HasValue = reader.ReadBool();
  color.Color.r = reader.Read<uint8_t>();
  color.Color.g = reader.Read<uint8_t>();
  color.Color.b = reader.Read<uint8_t>();
  color.Color.a = reader.Read<uint8_t>();
}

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
