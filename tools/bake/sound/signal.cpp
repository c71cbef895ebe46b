/*
 * Gives the sound tools their unit conversions, filters, room and level meters. LowPass, HighPass
 * and AddRoom change a signal in place through Apply, which on a loop first feeds them the end of
 * the signal for the memory time given here. That time must outlast the echo or filter's own
 * ringing, or the seam would be heard.
 */
#include "bake/sound/signal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kivo::bake {
namespace {

constexpr float kFlatQ = 0.707f;
constexpr float kFilterMemory = 0.25f;
constexpr float kRoomMemory = 2.5f;

/// A delay line that is read just before it is written.
class Echo {
 public:
  explicit Echo(int frames) : line_(static_cast<std::size_t>(frames)) {}

  float Comb(float in) {
    const float out = line_[at_];
    // Only what is fed back is dulled, so treble dies sooner than bass; the 0.82 below makes each
    // round quieter.
    dulled_ += 0.55f * (out - dulled_);
    Push(in + 0.82f * dulled_);
    return out;
  }
  float Smear(float in) {
    // Taking off half the input and feeding back half the output makes an all-pass: it spreads
    // echoes in time but favours no pitch.
    const float out = line_[at_] - 0.5f * in;
    Push(in + 0.5f * out);
    return out;
  }

 private:
  void Push(float sample) {
    line_[at_] = sample;
    if (++at_ == line_.size()) at_ = 0;
  }

  Signal line_;
  std::size_t at_ = 0;
  float dulled_ = 0.0f;
};

}  // namespace

std::size_t FramesIn(float seconds) { return static_cast<std::size_t>(std::lround(double{seconds} * kSoundRate)); }
float FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20.0f); }
float Decibels(float amplitude) { return amplitude > 0.0f ? 20.0f * std::log10(amplitude) : -200.0f; }

void Filter::Tune(float hertz, float q) {
  // The tangent grows without bound towards half the sound rate, so the ratio stops at 0.45, or
  // 14400 Hz. Tuning leaves the filter's memory alone and can happen in mid-signal.
  gain_ = std::tan(std::numbers::pi_v<float> * std::min(hertz / kSoundRate, 0.45f));
  damping_ = 1.0f / q;
  scale_ = 1.0f / (1.0f + gain_ * (gain_ + damping_));
}

void LowPass(Signal& signal, float hertz, bool loops) {
  Apply(signal, loops, kFilterMemory, [filter = Filter(hertz, kFlatQ)](float in) mutable { return filter.Low(in); });
}

void HighPass(Signal& signal, float hertz, bool loops) {
  Apply(signal, loops, kFilterMemory, [filter = Filter(hertz, kFlatQ)](float in) mutable { return filter.High(in); });
}

void AddRoom(Signal& signal, float amount, int variant, bool loops) {
  const int offset = 18 * variant;
  // Uneven delays, about 25 to 37 ms for variant 0, keep the echoes from falling together.
  std::array combs{Echo(809 + offset),  Echo(877 + offset),  Echo(947 + offset),
                   Echo(1031 + offset), Echo(1109 + offset), Echo(1187 + offset)};
  std::array smears{Echo(401 + offset), Echo(251 + offset), Echo(163 + offset)};
  Apply(signal, loops, kRoomMemory, [&](float in) {
    float wet = 0.0f;
    for (Echo& comb : combs) wet += comb.Comb(in);
    for (Echo& smear : smears) wet = smear.Smear(wet);
    return in + 0.25f * amount * wet;
  });
}

float Peak(std::span<const float> signal) {
  float peak = 0.0f;
  for (const float sample : signal) peak = std::max(peak, std::abs(sample));
  return peak;
}

float Loudness(std::span<const float> signal, float window_seconds) {
  const std::size_t window = FramesIn(window_seconds);
  Filter bass(90.0f, 0.5f);
  Filter treble(1500.0f, 0.5f);
  Signal squares(signal.size());
  double sum = 0.0;
  double most = 0.0;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const float heard = bass.High(signal[i]);
    const float weighted = 1.6f * heard - 0.6f * treble.Low(heard);
    squares[i] = weighted * weighted;
    // A running sum over the last `window` squares: each new one enters as the oldest leaves.
    sum += squares[i] - (i >= window ? squares[i - window] : 0.0f);
    most = std::max(most, sum);
  }
  // Dividing by the full window makes a shorter sound count for less: half a window of steady tone
  // reads about 0.71 of its level.
  return static_cast<float>(std::sqrt(most / static_cast<double>(window)));
}

}  // namespace kivo::bake
