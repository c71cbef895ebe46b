#pragma once

#include <cmath>

#include "engine/math/math.h"

namespace kivo {

/// Easing curves from 0 to 1; `t` is not clamped.
struct EasingFuncs {
  static float EaseOutQuad(float t) { return 1 - (t - 1) * (t - 1); }
  static float EaseOutCubic(float t) { return (t - 1) * (t - 1) * (t - 1) + 1; }
  static float EaseOutCirc(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
  static float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1; }
  /// How a ride rocks to a stop: 1 at 0, swinging through negative values, 0 at 1.
  static float Elastic(float t) { return (1 - t) * (1 - t) * std::cos(3.5f * kPi * t); }
};

namespace easing {

/// Base of the families that take the elapsed time, the start value, the change and the duration.
struct Ease {
  static constexpr double TWO_PI = 6.283185307179586;
  static constexpr double HALF_PI = 1.5707963267948966;
};

}  // namespace easing

/// Cubic easing of the change `c` from `b` over the duration `d`.
struct Cubic : easing::Ease {
  static double EaseIn(double t, double b, double c, double d) { return c * Cube(t / d) + b; }
  static double EaseOut(double t, double b, double c, double d) { return c * (Cube(t / d - 1) + 1) + b; }
  static double EaseInOut(double t, double b, double c, double d) {
    const double u = t / (d / 2);
    return c / 2 * (u < 1 ? Cube(u) : Cube(u - 2) + 2) + b;
  }

 private:
  static double Cube(double x) { return x * x * x; }
};

/// Even change of `c` from `b` over the duration `d`, in and out alike.
struct Linear : easing::Ease {
  static double EaseNone(double t, double b, double c, double d) { return c * t / d + b; }
  static constexpr auto EaseIn = &EaseNone;
  static constexpr auto EaseOut = &EaseNone;
  static constexpr auto EaseInOut = &EaseNone;
};

}  // namespace kivo
