/*
 * Wraps, compares and smooths single numbers and angles in degrees. The angle functions rest on
 * DeltaAngle, which rests on Repeat, and the scalar SmoothDamp borrows the Vector3 one by using x
 * alone.
 */
#include "engine/math/math.h"

#include "engine/math/vector.h"

namespace kivo {

float Repeat(float value, float length) {
  if (length == 0) return 0;
  // Repeat(-30, 360) is -30 + 360 = 330. Rounding can land a tiny negative value on `length`
  // itself.
  return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float PingPong(float value, float length) { return length - Abs(Repeat(value, length * 2) - length); }

// From 350 to 10, Repeat(-340, 360) gives 20; from 10 to 350 it gives 340, which becomes -20.
float DeltaAngle(float from, float to) {
  const float delta = Repeat(to - from, 360);
  return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

// The result is not wrapped: from 350 towards 10 by 15 gives 365.
float MoveTowardsAngle(float current, float target, float max_step) {
  const float delta = DeltaAngle(current, target);
  return Abs(delta) < max_step ? target : MoveTowards(current, current + delta, max_step);
}

// The a == b test lets equal infinities pass, whose difference is NaN.
bool Approximately(float a, float b) { return a == b || Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), kEpsilon * 8); }

float SmoothDamp(float current, float target, float& velocity, float smooth_time, float max_speed, float delta_time) {
  Vector3 speed(velocity, 0);
  const Vector3 next = SmoothDamp(Vector3(current, 0), Vector3(target, 0), speed, smooth_time, max_speed, delta_time);
  velocity = speed.x;
  return next.x;
}

float SmoothDampAngle(float current, float target, float& velocity, float smooth_time, float max_speed,
                      float delta_time) {
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smooth_time, max_speed, delta_time);
}

}  // namespace kivo
