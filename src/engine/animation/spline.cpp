/*
 * Evaluates a smooth curve through the points. GetLocalPoint picks the stretch that `t` falls in
 * and blends its two ends with their headings; GetPoint carries the result into world space.
 */
#include "engine/animation/spline.h"

#include "engine/data/register.h"
#include "engine/scene/game_object.h"

namespace kivo {

REGISTER_COMPONENT(Spline, Behaviour, Points, Loop);

Vector3 Spline::GetPoint(float t) const { return GetObject()->TransformPoint(GetLocalPoint(t)); }

Vector3 Spline::GetLocalPoint(float t) const {
  const int count = Points.Count();
  if (count < 2) return count == 0 ? Vector3() : Points[0];
  const int stretches = Loop ? count : count - 1;
  const float place = (Loop ? Repeat(t, 1) : Clamp01(t)) * stretches;
  // At `t` = 1 an open spline of 4 points has place 3; the cap keeps index 2, with u = 1.
  const int index = Min(ToInt(place), stretches - 1);
  const auto point = [&](int i) { return Points[Loop ? (i + count) % count : Clamp(i, 0, count - 1)]; };
  const auto heading = [&](int i) {
    // An open end has one neighbour, so its difference spans a single stretch and is not halved.
    const bool is_end = !Loop && (i == 0 || i == count - 1);
    return (point(i + 1) - point(i - 1)) / (is_end ? 1 : 2);
  };
  // Catmull-Rom: each point is passed in the direction from its predecessor to its successor.
  const float u = place - index;
  return Lerp(point(index), point(index + 1), SmoothStep(0, 1, u)) +
         (heading(index) * (1 - u) - heading(index + 1) * u) * (u * (1 - u));
}

}  // namespace kivo
