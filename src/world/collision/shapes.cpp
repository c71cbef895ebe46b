/*
 * Turns circles into world space and reads and writes both shapes as number lists.
 */
#include "world/collision/shapes.h"

#include "engine/data/field_type.h"

namespace kivo {

Circle Circle::TransformToWorldSpace(const GameObject& transform) const {
  return {transform.TransformPoint(Center), Radius};
}

void FromNode(const Node& node, Rectangle& value) {
  Bounds bounds;
  FromNode(node, bounds);
  value = {bounds.Min(), bounds.size};
}

void FromNode(const Node& node, Circle& value) {
  if (node.Items().size() != 3) node.Fail("expected [x, y, radius]");
  Vector3 numbers;
  FromNode(node, numbers);
  value = {numbers.XY(), numbers.z};
}

Node ToNode(const Rectangle& value) {
  // Written from the centre, not the stored corner: BlPos (-1, -1) with Size (2, 4) gives [0, 1,
  // 2, 4].
  return ToNode(Vector4(value.Center().x, value.Center().y, value.Size.x, value.Size.y));
}
Node ToNode(const Circle& value) { return ToNode(Vector3(value.Center, value.Radius)); }

}  // namespace kivo
