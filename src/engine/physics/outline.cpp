#include "engine/physics/outline.h"

namespace kivo {
namespace {

/// Things set down exactly on an edge miss it by rounding; this near counts as on it.
constexpr float kSkin = 1e-4f;

float Turn(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

void ForEachEdge(Outline outline, auto visit) {
  for (size_t i = 0; i < outline.size(); ++i) visit(outline[i], outline[(i + 1) % outline.size()]);
}

/// How far along `direction`, in its lengths, the line from `start` crosses an edge.
std::optional<float> Crossing(Vector2 start, Vector2 direction, Vector2 from, Vector2 to) {
  // Judging each corner by itself leaves no gap between neighbouring edges for a ray to slip through.
  const float side_from = Turn(direction, from - start);
  const float side_to = Turn(direction, to - start);
  if (side_from == side_to || Min(side_from, side_to) > 0 || Max(side_from, side_to) < 0) return {};
  const Vector2 point = Lerp(from, to, side_from / (side_from - side_to));
  const float along = Dot(point - start, direction) / direction.LengthSquared();
  if (along >= 0) return along;
  return {};
}

bool Overlap(Outline shape, Outline outline) {
  bool overlap = OutlineContains(shape, outline.front());
  ForEachEdge(shape, [&](Vector2 corner, Vector2 next) {
    overlap = overlap || OutlineContains(outline, corner);
    ForEachEdge(outline, [&](Vector2 from, Vector2 to) {
      overlap = overlap || Crossing(corner, next - corner, from, to).value_or(kInfinity) <= 1;
    });
  });
  return overlap;
}

}  // namespace

bool OutlineContains(Outline outline, Vector2 point) {
  if (outline.empty()) return false;
  bool inside = false;
  ForEachEdge(outline, [&](Vector2 from, Vector2 to) {
    if ((from.y > point.y) == (to.y > point.y)) return;
    inside ^= point.x < Lerp(from.x, to.x, InverseLerp(from.y, to.y, point.y));
  });
  return inside || Distance2D(ClosestPointOnOutline(outline, point), point) <= kSkin;
}

Vector2 ClosestPointOnOutline(Outline outline, Vector2 point) {
  Vector2 closest = outline.empty() ? point : outline.front();
  ForEachEdge(outline, [&](Vector2 from, Vector2 to) {
    const Vector2 near = Lerp(from, to, InverseLerp(0, (to - from).LengthSquared(), Dot(point - from, to - from)));
    if ((near - point).LengthSquared() < (closest - point).LengthSquared()) closest = near;
  });
  return closest;
}

std::optional<Contact> Sweep(Outline shape, Vector2 origin, Vector2 direction, Outline outline) {
  if (shape.empty() || outline.empty()) return {};
  if (Overlap(shape, outline)) return Contact{0, origin, -direction};

  std::optional<Contact> first;
  // How far the points that touch at that same distance reach to either side of the origin's line.
  float least = 0;
  float most = 0;
  const auto meet = [&](float distance, Vector2 point, Vector2 edge) {
    const float side = Turn(direction, point - origin);
    if (!first || distance < first->Distance - kSkin) {
      const Vector2 normal = Perpendicular(edge).Normalized();
      first = {distance, point, Dot(normal, direction) > 0 ? -normal : normal};
      least = most = side;
    } else if (distance <= first->Distance + kSkin) {
      least = Min(least, side);
      most = Max(most, side);
    }
  };
  // Two outlines first touch where a corner of one meets an edge of the other.
  ForEachEdge(outline, [&](Vector2 from, Vector2 to) {
    for (const Vector2 corner : shape) {
      if (const auto way = Crossing(corner, direction, from, to)) meet(*way, corner + direction * *way, to - from);
    }
  });
  ForEachEdge(shape, [&](Vector2 from, Vector2 to) {
    for (const Vector2 corner : outline) {
      if (const auto way = Crossing(corner, -direction, from, to)) meet(*way, corner, to - from);
    }
  });
  if (first && most - least > kSkin) {
    const Vector2 along = Perpendicular(first->Normal);
    const float shift = Clamp(0.0f, least, most) - Turn(direction, first->Point - origin);
    if (Turn(direction, along) != 0) first->Point += along * (shift / Turn(direction, along));
  }
  return first;
}

}  // namespace kivo
