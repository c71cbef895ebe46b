/*
 * Holds the vector functions that need square roots, trigonometry or several steps. The Vector2
 * SmoothDamp and the scalar one both run through the Vector3 version, so its rules on time and
 * speed hold for all three.
 */
#include "engine/math/vector.h"

namespace kivo {

Vector3 MoveTowards(Vector3 current, Vector3 target, float max_step) {
  const Vector3 way = target - current;
  const float distance = way.Length();
  // The zero test matters for a negative step, which moves away from the target and would
  // otherwise divide 0 by 0.
  if (distance == 0 || distance <= max_step) return target;
  return current + way / distance * max_step;
}

Vector3 ClampLength(Vector3 v, float max_length) {
  return v.LengthSquared() > max_length * max_length ? v.Normalized() * max_length : v;
}

float Angle(Vector3 from, Vector3 to) {
  if (from.LengthSquared() == 0 || to.LengthSquared() == 0) return 0;
  // Works for vectors of any length and stays accurate near 0 and 180, where acos does not.
  return std::atan2(Cross(from, to).Length(), Dot(from, to)) * kRadToDeg;
}

float SignedAngle(Vector2 from, Vector2 to) { return Angle(from, to) * Sign(Cross(from, to).z); }

Vector2 Rotated(Vector2 v, float degrees) {
  return v * std::cos(degrees * kDegToRad) + Perpendicular(v) * std::sin(degrees * kDegToRad);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smooth_time, float max_speed,
                   float delta_time) {
  constexpr float kShortestTime = 1e-4f;
  // No time has passed, so `velocity` stays as it was too.
  if (delta_time <= 0) return current;
  smooth_time = Max(smooth_time, kShortestTime);
  // The closed solution of a critically damped spring, aimed no further than the speed allows.
  const float frequency = 2 / smooth_time;
  const float decay = std::exp(-frequency * delta_time);
  // With speed 10 and time 0.5 the spring sees at most 5 units of the distance; the rest waits for
  // later calls.
  const Vector3 offset = ClampLength(current - target, max_speed * smooth_time);
  const Vector3 push = (velocity + offset * frequency) * delta_time;
  const Vector3 next = current - offset + (offset + push) * decay;
  velocity = (velocity - push * frequency) * decay;
  // A positive product means `next` lies beyond the target: from 0 to 10, reaching 10.5 gives 10 *
  // 0.5. It then stops on the target.
  if (Dot(target - current, next - target) <= 0) return next;
  velocity = {};
  return target;
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smooth_time, float max_speed,
                   float delta_time) {
  Vector3 speed = velocity;
  const Vector3 next = SmoothDamp(Vector3(current), Vector3(target), speed, smooth_time, max_speed, delta_time);
  velocity = speed;
  return next;
}

}  // namespace kivo
