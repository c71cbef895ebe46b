#pragma once

#include <chrono>

namespace kivo {

/// Holds the game's logic to 60 steps a second, whatever the display does.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr Clock::duration kStep = std::chrono::nanoseconds(1'000'000'000 / 60);
  static constexpr int kMostSteps = 4;
  /// A longer gap is a load or a pause, and is not made up for.
  static constexpr Clock::duration kStall = std::chrono::milliseconds(250);

  /// When the next step may start.
  Clock::time_point Due() const { return due_; }

  /// How many steps to take before the next picture: none before they are due, several when drawing is slow.
  int TakeSteps(Clock::time_point now);

 private:
  Clock::time_point due_ = Clock::time_point::min();
};

}  // namespace kivo
