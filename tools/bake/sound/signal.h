#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kivo::bake {

/// Nothing in our soft sounds lies above 16 kHz.
constexpr int kSoundRate = 32000;

using Signal = std::vector<float>;

std::size_t FramesIn(float seconds);
float FromDecibels(float decibels);
/// -200 for silence.
float Decibels(float amplitude);

/// Random numbers that are the same on every computer.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed * 2654435761U | 1U) {}

  /// From -1 to 1.
  float Signed() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<std::int32_t>(state_)) / 2147483648.0f;
  }
  /// From 0 to 1.
  float Unit() { return 0.5f + 0.5f * Signed(); }

 private:
  std::uint32_t state_;
};

/// A two-pole filter that stays calm while its frequency is swept.
class Filter {
 public:
  Filter() = default;
  Filter(float hertz, float q) { Tune(hertz, q); }
  void Tune(float hertz, float q);

  float Band(float in) {
    Step(in);
    return band_ * damping_;
  }
  float Low(float in) {
    Step(in);
    return low_;
  }
  float High(float in) {
    Step(in);
    return in - damping_ * band_ - low_;
  }

 private:
  void Step(float in) {
    band_ = scale_ * (first_ + gain_ * (in - second_));
    low_ = second_ + gain_ * band_;
    first_ = 2.0f * band_ - first_;
    second_ = 2.0f * low_ - second_;
  }

  float gain_ = 0.0f, damping_ = 1.0f, scale_ = 1.0f;
  float first_ = 0.0f, second_ = 0.0f, band_ = 0.0f, low_ = 0.0f;
};

/// Runs `process` over each sample in place. On a loop it first hears the end, so that it meets no seam at the start.
template <class Process>
void Apply(Signal& signal, bool loops, float memory_seconds, Process process) {
  if (loops && !signal.empty()) {
    const std::size_t run_up = FramesIn(memory_seconds);
    const std::size_t start = signal.size() - run_up % signal.size();
    for (std::size_t i = 0; i < run_up; ++i) process(signal[(start + i) % signal.size()]);
  }
  for (float& sample : signal) sample = process(sample);
}

void LowPass(Signal& signal, float hertz, bool loops);
void HighPass(Signal& signal, float hertz, bool loops);
/// Mixes in a small warm room. Each `variant` is a different one, which makes two channels sound wide.
void AddRoom(Signal& signal, float amount, int variant, bool loops);

float Peak(std::span<const float> signal);
/// The root mean square of the loudest stretch, weighted as the ear does: less bass, more treble.
float Loudness(std::span<const float> signal, float window_seconds);

}  // namespace kivo::bake
