/*
 * Converts the built-in short forms between data nodes and values, and turns enum names and
 * references into what a dump or a field needs. The vector, angle, colour and box readers share
 * one number reader, which checks the length of a list before a value is set. Faults go through
 * the node being read, and Fail does not return, so the code after it can count on good input.
 */
#include "engine/data/field_type.h"

#include "engine/base/strings.h"
#include "engine/scene/asset.h"

namespace kivo {
namespace {

/// Between `fewest` and `most` numbers; missing ones are `rest`.
Vector4 ReadNumbers(const Node& node, int fewest, int most, float rest = 0) {
  const List<Node>& items = node.Items();
  if (items.Count() < fewest || items.Count() > most) node.Fail(fmt::format("expected {} numbers", most));
  // All four places are read whatever `most` is, so an index past the end must give `rest`. [1, 0,
  // 0] with a `rest` of 1 comes out as (1, 0, 0, 1).
  const auto at = [&](int index) { return items.HasIndex(index) ? items[index].Float() : rest; };
  return {at(0), at(1), at(2), at(3)};
}

Node Numbers(std::initializer_list<float> numbers) {
  Node node = Node::MakeList();
  for (const float number : numbers) node.Items().Add(Node::FromNumber(number));
  return node;
}

}  // namespace

void FromNode(const Node& node, bool& value) { value = node.Bool(); }

void FromNode(const Node& node, std::string& value) { value = node.Text(); }

void FromNode(const Node& node, Vector2& value) {
  value = node.IsScalar() ? Vector3::One() * node.Float() : ReadNumbers(node, 2, 2).XYZ();
}

void FromNode(const Node& node, Vector3& value) {
  value = node.IsScalar() ? Vector3::One() * node.Float() : ReadNumbers(node, 2, 3).XYZ();
}

void FromNode(const Node& node, Vector4& value) { value = ReadNumbers(node, 4, 4); }

void FromNode(const Node& node, Quaternion& value) {
  value = Quaternion::Euler(node.IsScalar() ? Vector3(0, 0, node.Float()) : ReadNumbers(node, 3, 3).XYZ());
}

void FromNode(const Node& node, Color& value) {
  // The list form is tested first because the other branch reads the node as text. Three channels
  // get an alpha of 1.
  if (node.IsList()) {
    const Vector4 channels = ReadNumbers(node, 3, 4, 1);
    value = {channels.x, channels.y, channels.z, channels.w};
  } else if (const std::optional<Color> color = Color::FromHex(node.Text())) {
    value = *color;
  } else {
    node.Fail(fmt::format("'{}' is not a colour", node.Text()));
  }
}

void FromNode(const Node& node, Color32& value) {
  Color color;
  FromNode(node, color);
  value = color;
}

void FromNode(const Node& node, Bounds& value) {
  if (node.IsMap()) {
    node.AllowOnly({"center", "size"});
    // Without "center", `value.center` stays as the caller left it.
    if (const Node* center = node.Find("center")) FromNode(*center, value.center);
    return FromNode(node.At("size"), value.size);
  }
  const Vector4 box = ReadNumbers(node, 4, 4);
  value = Bounds({box.x, box.y}, {box.z, box.w});
}

void FromNode(const Node& node, Rect& value) {
  const Vector4 box = ReadNumbers(node, 4, 4);
  value = {box.x, box.y, box.z, box.w};
}

Node ToNode(const bool& value) { return Node::FromBool(value); }
Node ToNode(const std::string& value) { return Node::FromText(value); }
Node ToNode(const Vector2& value) { return Numbers({value.x, value.y}); }
Node ToNode(const Vector3& value) { return Numbers({value.x, value.y, value.z}); }
Node ToNode(const Vector4& value) { return Numbers({value.x, value.y, value.z, value.w}); }
Node ToNode(const Quaternion& value) { return ToNode(value.EulerAngles()); }
Node ToNode(const Color& value) { return Node::FromText(value.ToHex()); }
Node ToNode(const Color32& value) { return ToNode(Color(value)); }
// Only x and y are written, in the order the four-number form is read; depth does not reach the
// dump.
Node ToNode(const Bounds& value) { return Numbers({value.center.x, value.center.y, value.size.x, value.size.y}); }
Node ToNode(const Rect& value) { return Numbers({value.x, value.y, value.width, value.height}); }

// Flags are joined with a bitwise or: names worth 1 and 4 give 5, and an empty list gives 0. Names
// are tried before numbers, and a list may hold lists, since its items come back through here.
long long ReadEnum(const Node& node, const EnumNames& names) {
  if (node.IsList()) {
    long long flags = 0;
    for (const Node& item : node.Items()) flags |= ReadEnum(item, names);
    return flags;
  }
  if (const auto value = names.ValueOf(node.Text())) return *value;
  if (const auto number = ParseInteger(node.Text())) return *number;
  node.Fail(fmt::format("unknown value '{}'{}", node.Text(), SuggestNearest(node.Text(), names.Names)));
}

Node DumpReference(const Life* life) {
  if (!life || !life->IsAlive()) return {};
  // An owned object is described by its owner, up the chain to the one that has none. A dead owner
  // on the way gives an empty node.
  if (life->owner) return DumpReference(life->owner);
  // A loaded asset is found again by its path; one made in place has only its name.
  if (const auto* asset = dynamic_cast<const Asset*>(life->object)) {
    return Node::FromText(asset->ResourcePath().empty() ? asset->Name() : asset->ResourcePath());
  }
  if (const auto* object = dynamic_cast<const GameObject*>(life->object))
    return Node::FromText(object->HierarchyName());
  if (const auto* part = dynamic_cast<const Component*>(life->object))
    return Node::FromText(part->GetObject()->HierarchyName());
  return Node::FromText("(plain object)");
}

}  // namespace kivo
