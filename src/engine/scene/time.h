#pragma once

#include <chrono>
#include <optional>

namespace kivo {

/// The game's clock. Logic always steps at 60 Hz, so all of this is constant within a frame and the same on any
/// machine.
class Time {
 public:
  static constexpr float kStep = 1.0f / 60;
  static constexpr float kFixedStep = 0.02f;

  /// Scaled seconds since the last frame; inside a fixed step, kFixedStep.
  static float Delta() { return in_fixed_step_ ? kFixedStep : delta_; }
  static float UnscaledDelta() { return kStep; }
  /// Scaled seconds since the start.
  static float Now() { return static_cast<float>(now_); }
  static double PreciseNow() { return now_; }
  static float SinceSceneLoad() { return static_cast<float>(now_ - scene_loaded_at_); }
  /// Unscaled seconds since the start.
  static float Real() { return static_cast<float>(PreciseReal()); }
  static double PreciseReal() { return frame_ / 60.0; }
  static int FrameCount() { return frame_; }

  static float Scale() { return scale_; }
  static void SetScale(float scale) { scale_ = scale > 0 ? scale : 0; }

  /// Seconds on a clock that also runs within a frame, for measuring work.
  static double Stopwatch();

  /// The date and time. Once set, it runs on from there with the frames.
  static std::chrono::system_clock::time_point Calendar();
  static void SetCalendar(std::chrono::system_clock::time_point now);

 private:
  friend class Application;
  friend class Scenes;

  static inline double now_ = 0;
  static inline double scene_loaded_at_ = 0;
  static inline float delta_ = kStep;
  static inline float scale_ = 1;
  static inline int frame_ = 0;
  static inline bool in_fixed_step_ = false;
};

}  // namespace kivo
