/*
 * Answers whether a point lies in an area and whether two areas overlap. Points are taken into the
 * area's local space, so its box or circle can be tested as stored. Touches picks a test by the
 * two shapes: circles are compared in world space, while boxes go through corner, edge and centre
 * checks built on the two segment helpers at the end. An area of type NONE contains and touches
 * nothing.
 */
#include "world/collision/collision_area.h"

namespace kivo {
namespace {

// As pairs of a box's world positions.
constexpr std::pair<int, int> kEdges[] = {{0, 1}, {0, 2}, {3, 2}, {3, 1}};

}  // namespace

bool CollisionArea::Contains(Vector3 world_point) const {
  if (!IsAlive()) return false;
  const Vector3 scale = GetObject()->LossyScale();
  // With a scale of zero on either axis there is no way back to local space, so the area counts as
  // empty.
  if (scale.x * scale.y == 0) return false;
  const Vector2 local = GetObject()->InverseTransformPoint(world_point);
  if (TestType == AreaTestType::RADIUS) return RadiusTestCircle.Contains(local);
  return TestType == AreaTestType::BOX && BoxTestRect.Contains(local);
}

// For a box, `least` is a smallest size in world units, reached by widening it about its middle;
// other types ignore it.
bool CollisionArea::ContainsAtLeast(Vector3 world_point, float least) const {
  if (TestType != AreaTestType::BOX) return Contains(world_point);
  if (!IsAlive()) return false;
  const Vector3 scale = GetObject()->LossyScale();
  if (scale.x * scale.y == 0) return false;
  const Vector2 local = GetObject()->InverseTransformPoint(world_point);
  // Dividing by the scale turns world sizes into local ones: for a box 1 wide at scale 0.5 and a
  // least of 2, half.x is Max(0.5, 2) = 2, which is 1 world unit to either side.
  const Vector2 half(Max(Abs(BoxTestRect.Size.x) / 2, least / 2 / Abs(scale.x)),
                     Max(Abs(BoxTestRect.Size.y) / 2, least / 2 / Abs(scale.y)));
  const Vector2 from_middle = local - BoxTestRect.Center();
  return Abs(from_middle.x) <= half.x && Abs(from_middle.y) <= half.y;
}

bool CollisionArea::Touches(const Ref<CollisionArea>& other) const {
  if (!IsAlive() || !other) return false;
  if (TestType == AreaTestType::NONE || other->TestType == AreaTestType::NONE) return false;
  const bool other_is_box = other->TestType == AreaTestType::BOX;
  if (TestType == AreaTestType::BOX) return other_is_box ? BoxTouchesBox(*other) : BoxTouchesCircle(*other);
  if (other_is_box) return other->BoxTouchesCircle(*this);
  return RadiusTestCircle.TransformToWorldSpace(*GetObject())
      .Intersects(other->RadiusTestCircle.TransformToWorldSpace(*other->GetObject()));
}

bool CollisionArea::BoxTouchesBox(const CollisionArea& other) const {
  const std::array<Vector2, 4> mine = *GetWorldPositions();
  const std::array<Vector2, 4> theirs = *other.GetWorldPositions();
  const auto holds_any = [](const CollisionArea& box, const std::array<Vector2, 4>& corners) {
    const Matrix4 to_local = box.GetObject()->WorldToLocal();
    return std::ranges::any_of(
        corners, [&](Vector2 corner) { return box.BoxTestRect.Contains(to_local.MultiplyPoint(corner)); });
  };
  // Corners catch a box inside the other. The edge pairs below are still needed for boxes that
  // cross like a plus sign, where no corner is inside.
  if (holds_any(other, mine) || holds_any(*this, theirs)) return true;
  for (const auto& [a, b] : kEdges) {
    for (const auto& [c, d] : kEdges) {
      if (LineSegmentIntersection(mine[a], mine[b], theirs[c], theirs[d])) return true;
    }
  }
  return false;
}

bool CollisionArea::BoxTouchesCircle(const CollisionArea& circle) const {
  const auto& [center, radius] = circle.RadiusTestCircle;
  // A circle wholly inside the box meets none of its edges, so its centre is tested first.
  if (BoxTestRect.Contains(ToLocal(circle.ToWorld(center)))) return true;
  std::array<Vector2, 4> corners = *GetWorldPositions();
  // In the circle's own space its stored radius can be used without scaling it.
  for (Vector2& corner : corners) corner = circle.ToLocal(corner);
  for (const auto& [a, b] : kEdges) {
    if (LineSegmentCircleIntersection(corners[a], corners[b], center, radius)) return true;
  }
  return false;
}

bool CollisionArea::LineSegmentIntersection(Vector2 point1, Vector2 point2, Vector2 otherPoint1, Vector2 otherPoint2) {
  const Vector2 along = point2 - point1;
  const Vector2 other_along = otherPoint2 - otherPoint1;
  const Vector2 apart = point1 - otherPoint1;
  const float d = along.y * other_along.x - along.x * other_along.y;
  // Parallel segments, even on one line, and segments without length count as not crossing; going
  // on would divide by about zero.
  if (Abs(d) <= kEpsilon) return false;
  // u runs along the first segment and t along the other. For (0,0)-(2,0) and (1,-1)-(1,1), d is
  // -4 and both come out as 0.5, so they cross.
  const float u = (apart.x * other_along.y - apart.y * other_along.x) / d;
  const float t = (along.x * apart.y - along.y * apart.x) / -d;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

bool CollisionArea::LineSegmentCircleIntersection(Vector2 point1, Vector2 point2, Vector2 circleCenter,
                                                  float circleRadius) {
  const Circle circle{circleCenter, circleRadius};
  if (circle.Contains(point1) || circle.Contains(point2)) return true;
  const Vector2 dir = (point1 - point2).Normalized();
  // Both ends are outside by now. If they lie on the same side of the centre along the segment,
  // its nearest point is an end, so it can't reach the circle.
  if ((Dot(point1 - circleCenter, dir) > 0) == (Dot(point2 - circleCenter, dir) > 0)) return false;
  return Abs(Dot(point1 - circleCenter, Perpendicular(dir))) <= circleRadius;
}

}  // namespace kivo
