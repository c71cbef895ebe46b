#pragma once

#include <chrono>
#include <optional>

namespace kivo {

/// A stopwatch for how long a scene takes to load.
class LoadTimer {
 public:
  static void Start() {
    if (!started_) started_ = Clock::now();
  }
  /// The whole milliseconds since Start; the watch is then at zero again.
  static long long Stop() {
    const auto elapsed = started_ ? Clock::now() - *started_ : Clock::duration();
    started_.reset();
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  }

 private:
  using Clock = std::chrono::steady_clock;

  static inline std::optional<Clock::time_point> started_;
};

}  // namespace kivo
