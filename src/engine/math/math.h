#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace kivo {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kMaxFloat = std::numeric_limits<float>::max();
/// The smallest float above zero.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

template <class T>
concept Arithmetic = std::is_arithmetic_v<T>;

/// What a mix of numbers is computed in: int when all are whole, so that sizes and negative ints
/// compare soundly, else their common type.
template <Arithmetic First, Arithmetic... Rest>
using MixedNumber =
    std::conditional_t<std::integral<std::common_type_t<First, Rest...>> && !(std::same_as<First, Rest> && ...) &&
                           std::is_unsigned_v<std::common_type_t<First, Rest...>>,
                       int, std::common_type_t<First, Rest...>>;

template <Arithmetic A, Arithmetic B, class T = MixedNumber<A, B>>
constexpr T Min(A a, B b) {
  return static_cast<T>(a) < static_cast<T>(b) ? static_cast<T>(a) : static_cast<T>(b);
}

template <Arithmetic A, Arithmetic B, class T = MixedNumber<A, B>>
constexpr T Max(A a, B b) {
  return static_cast<T>(a) > static_cast<T>(b) ? static_cast<T>(a) : static_cast<T>(b);
}

/// Tests the lower bound first, so crossed bounds are allowed.
template <Arithmetic V, Arithmetic L, Arithmetic H, class T = MixedNumber<V, L, H>>
constexpr T Clamp(V value, L low, H high) {
  if (static_cast<T>(value) < static_cast<T>(low)) return static_cast<T>(low);
  if (static_cast<T>(value) > static_cast<T>(high)) return static_cast<T>(high);
  return static_cast<T>(value);
}

template <Arithmetic T>
constexpr T Abs(T value) {
  return value < 0 ? -value : value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
/// +1 for zero.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

/// Truncates. NaN gives 0 and values out of range give the nearest int.
constexpr int ToInt(double value) {
  using Limits = std::numeric_limits<int>;
  if (value != value) return 0;
  return static_cast<int>(Clamp(value, Limits::min(), Limits::max()));
}

/// Halves go to the even neighbour.
inline float Round(float value) { return std::nearbyint(value); }
inline int RoundToInt(float value) { return ToInt(Round(value)); }
inline int FloorToInt(float value) { return ToInt(std::floor(value)); }
inline int CeilToInt(float value) { return ToInt(std::ceil(value)); }

constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

/// Where `value` lies between the ends, in [0, 1]; 0 for equal ends.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

/// Like Lerp, but slow at both ends.
constexpr float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = t * t * (3 - 2 * t);
  return to * t + from * (1 - t);
}

constexpr float MoveTowards(float current, float target, float max_step) {
  return Abs(target - current) <= max_step ? target : current + Sign(target - current) * max_step;
}

/// Wraps into [0, length], negative values too.
float Repeat(float value, float length);
/// Runs from 0 to `length` and back as `value` grows.
float PingPong(float value, float length);
/// The shortest turn between two angles, in degrees within (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float max_step);
/// Equal to about six digits.
bool Approximately(float a, float b);

/// Critically damped approach that never overshoots. The caller keeps `velocity` between calls.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float max_speed, float delta_time);
float SmoothDampAngle(float current, float target, float& velocity, float smooth_time, float max_speed,
                      float delta_time);

}  // namespace kivo
