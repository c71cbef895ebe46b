/*
 * Builds a collider's outline in world space and answers the bounds and point questions from it.
 * GetCorners supplies local corners, and WorldOutline moves them afresh on each call into a buffer
 * that the collider keeps, so no stale position is ever used.
 */
#include "engine/physics/collider.h"

#include "engine/data/register.h"
#include "engine/scene/game_object.h"

namespace kivo {

REGISTER_COMPONENT(Collider, Behaviour, Offset);
REGISTER_COMPONENT(BoxCollider, Collider, Size);
REGISTER_COMPONENT(PolygonCollider, Collider, Points);

namespace {

List<Collider*> enabled_colliders;

}  // namespace

const List<Collider*>& Collider::All() { return enabled_colliders; }
void Collider::OnEnable() { Subscribed.Join(enabled_colliders, this); }

Outline Collider::WorldOutline() const {
  GetCorners(outline_);
  const Matrix4& to_world = GetObject()->LocalToWorld();
  // Offset is added before the matrix, so it scales and turns with the object: at scale 2, a
  // corner at 0.5 with offset 1 lands 3 from the object.
  for (Vector2& corner : outline_) corner = to_world.MultiplyPoint(corner + Offset);
  return outline_;
}

Bounds Collider::WorldBounds() const {
  const Outline outline = WorldOutline();
  const Vector3 position = GetObject()->Position();
  // A polygon without points has no front corner to start from.
  if (outline.empty()) return {position, {}};
  Vector2 low = outline.front();
  Vector2 high = low;
  for (const Vector2 corner : outline) {
    low = Min(low, corner);
    high = Max(high, corner);
  }
  return Bounds::FromMinMax({low, position.z}, {high, position.z});
}

bool Collider::OverlapPoint(Vector2 world_point) const { return OutlineContains(WorldOutline(), world_point); }

Vector2 Collider::ClosestPoint(Vector2 world_point) const {
  const Outline outline = WorldOutline();
  return OutlineContains(outline, world_point) ? world_point : ClosestPointOnOutline(outline, world_point);
}

void BoxCollider::GetCorners(List<Vector2>& corners) const {
  const Vector2 half = Size / 2;
  corners = {-half, {half.x, -half.y}, half, {-half.x, half.y}};
}

void PolygonCollider::GetCorners(List<Vector2>& corners) const { corners = Points; }

}  // namespace kivo
