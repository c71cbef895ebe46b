#pragma once

#include "world/collision/collision_area.h"

namespace kivo {

/// The line that a thing stands on, for asking whether something in front would hide it.
struct BottomEdge {
  /// The x of the area's leftmost and rightmost points in the world, and the y of its bottom point.
  static BottomEdge GetPoints(const CollisionArea& area) {
    return {area.GetLeftmostWorldPoint().x, area.GetRightmostWorldPoint().x, area.GetBottomWorldPoint().y};
  }

  bool HasMiddleIn(const CollisionArea& area) const { return area.Contains({(left + right) / 2, y}); }
  bool HasCornerIn(const CollisionArea& area) const { return area.Contains({left, y}) || area.Contains({right, y}); }

  float left;
  float right;
  float y;
};

}  // namespace kivo
