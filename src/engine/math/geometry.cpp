/*
 * Tests boxes along the axes and planes against points, other boxes and rays. Boxes are stored as
 * centre and size, so the tests derive the faces with Min() and Max(), and a point is tested as a
 * box of size zero. Both raycasts return a distance along the ray, or nothing.
 */
#include "engine/math/geometry.h"

#include "engine/math/matrix.h"

namespace kivo {

void Bounds::Encapsulate(Vector3 point) { SetMinMax(kivo::Min(Min(), point), kivo::Max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.Min());
  Encapsulate(other.Max());
}

bool Bounds::Contains(Vector3 point) const { return Intersects({point, {}}); }

bool Bounds::Contains2D(Vector2 point) const { return Intersects2D({point, {}}); }

bool Bounds::Intersects(const Bounds& other) const {
  return Intersects2D(other) && Min().z <= other.Max().z && Max().z >= other.Min().z;
}

bool Bounds::Intersects2D(const Bounds& other) const {
  return Min().x <= other.Max().x && Max().x >= other.Min().x && Min().y <= other.Max().y && Max().y >= other.Min().y;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const { return kivo::Max(Min(), kivo::Min(Max(), point)); }

std::optional<float> Bounds::Raycast(const Ray& ray) const {
  float enter = 0;
  float leave = kInfinity;
  for (const auto axis : {&Vector3::x, &Vector3::y, &Vector3::z}) {
    const float low = Min().*axis - ray.origin.*axis;
    const float high = Max().*axis - ray.origin.*axis;
    const float speed = ray.direction.*axis;
    // A parallel ray starting on a face would give 0 / 0, so it is only checked for lying between
    // the faces.
    if (speed == 0) {
      if (low > 0 || high < 0) return {};
      continue;
    }
    // Min and Max sort the two faces, since a negative speed meets the high one first.
    enter = kivo::Max(enter, kivo::Min(low / speed, high / speed));
    leave = kivo::Min(leave, kivo::Max(low / speed, high / speed));
  }
  if (enter <= leave) return enter;
  return {};
}

// Each new extent sums what the three turned edges add: a 2 by 2 square turned 45 degrees becomes
// about 2.83 wide.
Bounds Bounds::Transformed(const Matrix4& matrix) const {
  return {matrix.MultiplyPoint(center),
          Abs(matrix.Column(0) * size.x) + Abs(matrix.Column(1) * size.y) + Abs(matrix.Column(2) * size.z)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
  const float along = -DistanceTo(ray.origin) / Dot(ray.direction, normal);
  // Parallel rays divide by zero; isfinite drops the resulting infinity or NaN.
  if (std::isfinite(along) && along >= 0) return along;
  return {};
}

}  // namespace kivo
