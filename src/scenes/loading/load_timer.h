#pragma once

#include <chrono>
#include <optional>

namespace kivo {

/// A stopwatch for how long a scene takes to load.
class LoadTimer {
 public:
  static void Start() {
    if (!sw) sw = Clock::now();
  }
  /// The whole milliseconds since Start; the watch is then at zero again.
  static long long Stop() {
    const auto elapsed = sw ? Clock::now() - *sw : Clock::duration();
    sw.reset();
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  }

 private:
  using Clock = std::chrono::steady_clock;

  static inline std::optional<Clock::time_point> sw;
};

}  // namespace kivo
