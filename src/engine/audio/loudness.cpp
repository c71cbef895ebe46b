/*
 * Measures how loud a sound seems and lowers its peaks. The loudness path filters each channel
 * with two Biquads, squares the result, sums the channels and looks for the window with the most
 * energy. The true peak also checks interpolated levels between samples. LimitPeaks works out one
 * gain per frame for all channels together, so the balance between left and right is kept. The
 * first channel sets the length in both the loudness sum and the limiter.
 */
#include "engine/audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

namespace kivo {
namespace {

constexpr float kShortWindow = 0.1f;
constexpr float kLongWindow = 0.4f;
constexpr int kOversampling = 4;
constexpr int kInterpolationTaps = 12;  // on each side of a sample, at the original rate
constexpr float kTrebleHertz = 8000.0f;
/// How far ahead the limiter looks and how slowly it lets go again.
constexpr float kLookAheadSeconds = 0.0015f;
constexpr float kReleaseSeconds = 0.03f;

/// One second-order section, direct form I, in double so that low corners stay accurate.
struct Biquad {
  // The defaults pass the signal through unchanged. Coefficients are expected to be divided by a0
  // already.
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  // The last two inputs and outputs. Because of this memory each channel needs a fresh filter, or
  // the end of one would leak into the next.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Bends a corner frequency to the scale of the bilinear transform, so that the digital filter has
// its corner there at any rate. The corner must lie below half the rate, where the tangent runs to
// infinity.
double Warp(double hertz, int rate) { return std::tan(std::numbers::pi * hertz / rate); }

/// The head's effect: a shelf of about +4 dB above 1.5 kHz.
Biquad HeadShelf(int rate) {
  constexpr double kCorner = 1681.974450955533, kGainDecibels = 3.999843853973347, kQ = 0.7071752369554196;
  const double k = Warp(kCorner, rate);
  const double vh = std::pow(10.0, kGainDecibels / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / kQ + k * k;
  return {.b0 = (vh + vb * k / kQ + k * k) / a0,
          .b1 = 2.0 * (k * k - vh) / a0,
          .b2 = (vh - vb * k / kQ + k * k) / a0,
          .a1 = 2.0 * (k * k - 1.0) / a0,
          .a2 = (1.0 - k / kQ + k * k) / a0};
}

/// The ear's deafness to the lowest bass: a high-pass near 38 Hz.
Biquad BassCut(int rate) {
  constexpr double kCorner = 38.13547087602444, kQ = 0.5003270373238773;
  const double k = Warp(kCorner, rate);
  const double a0 = 1.0 + k / kQ + k * k;
  // Unlike in HighPassAt, the numerator is not divided by a0. The gain well above the corner is
  // therefore a0 itself, about 1.005 at 48 kHz.
  return {.b0 = 1.0, .b1 = -2.0, .b2 = 1.0, .a1 = 2.0 * (k * k - 1.0) / a0, .a2 = (1.0 - k / kQ + k * k) / a0};
}

Biquad HighPassAt(double hertz, int rate) {
  const double k = Warp(hertz, rate);
  constexpr double kQ = std::numbers::sqrt2 / 2.0;
  const double a0 = 1.0 + k / kQ + k * k;
  return {.b0 = 1.0 / a0,
          .b1 = -2.0 / a0,
          .b2 = 1.0 / a0,
          .a1 = 2.0 * (k * k - 1.0) / a0,
          .a2 = (1.0 - k / kQ + k * k) / a0};
}

std::vector<double> KWeightedSquares(const std::vector<float>& channel, int rate) {
  Biquad shelf = HeadShelf(rate);
  Biquad cut = BassCut(rate);
  std::vector<double> squares(channel.size());
  for (std::size_t i = 0; i < channel.size(); ++i) {
    // The order follows the K-weighting: shelf first, then bass cut.
    const double weighted = cut(shelf(channel[i]));
    squares[i] = weighted * weighted;
  }
  return squares;
}

// Silence has no logarithm, so it reads as -200. An amplitude of 0.5 gives about -6 dB.
float Decibels(float amplitude) { return amplitude > 0.0f ? 20.0f * std::log10(amplitude) : -200.0f; }
float Amplitude(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

float Lufs(double mean_square) {
  // The offset makes up for the gain that the K-weighting has near 1 kHz.
  return mean_square > 0.0 ? static_cast<float>(-0.691 + 10.0 * std::log10(mean_square)) : -200.0f;
}

/// A windowed sinc that finds the level between two samples.
float Between(const std::vector<float>& channel, std::size_t at, int phase) {
  const double offset = static_cast<double>(phase) / kOversampling;
  double sum = 0.0;
  // Runs from -11 to 12, which puts twelve samples on each side of the point sought.
  for (int tap = -kInterpolationTaps + 1; tap <= kInterpolationTaps; ++tap) {
    // Signed, because the taps reach before the first sample. Neighbours outside the sound count
    // as silence.
    const auto index = static_cast<std::ptrdiff_t>(at) + tap;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(channel.size())) continue;
    const double x = offset - tap;
    const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    // Falls to 0 at a distance of 12 samples, so the sinc ends there without a step.
    const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / kInterpolationTaps);
    sum += channel[static_cast<std::size_t>(index)] * sinc * window;
  }
  return static_cast<float>(sum);
}

float TruePeakOf(const std::vector<float>& channel) {
  float peak = 0.0f;
  for (std::size_t i = 0; i < channel.size(); ++i) {
    peak = std::max(peak, std::abs(channel[i]));
    // Phase 0 would be the sample itself, which is already counted; 1 to 3 are the quarter steps
    // after it.
    for (int phase = 1; phase < kOversampling; ++phase) peak = std::max(peak, std::abs(Between(channel, i, phase)));
  }
  return peak;
}

}  // namespace

float LoudestLufs(const Channels& channels, int rate, float seconds) {
  if (channels.empty()) return -200.0f;
  std::vector<double> squares(channels.front().size(), 0.0);
  for (const std::vector<float>& channel : channels) {
    const std::vector<double> own = KWeightedSquares(channel, rate);
    for (std::size_t i = 0; i < own.size() && i < squares.size(); ++i) squares[i] += own[i];
  }
  // At least one sample, since the sum is divided by this below. 0.4 seconds at 48 kHz make about
  // 19200.
  const auto window = std::max<std::size_t>(1, static_cast<std::size_t>(seconds * static_cast<float>(rate)));
  double sum = 0.0, most = 0.0;
  for (std::size_t i = 0; i < squares.size(); ++i) {
    // A running sum: the newest square enters and the one that has left the window goes, so the
    // cost does not grow with the window.
    sum += squares[i] - (i >= window ? squares[i - window] : 0.0);
    most = std::max(most, sum);
  }
  // Divides by the whole window even when the sound is shorter, so 50 ms of steady tone measured
  // over 100 ms reads 3 dB lower.
  return Lufs(most / static_cast<double>(window));
}

float TruePeakDecibels(const Channels& channels) {
  float peak = 0.0f;
  for (const std::vector<float>& channel : channels) peak = std::max(peak, TruePeakOf(channel));
  return Decibels(peak);
}

SoundLevels MeasureSound(const Channels& channels, int rate) {
  SoundLevels levels{.loudest_short = LoudestLufs(channels, rate, kShortWindow),
                     .loudest_long = LoudestLufs(channels, rate, kLongWindow),
                     .true_peak = TruePeakDecibels(channels)};
  double all = 0.0, treble = 0.0;
  for (const std::vector<float>& channel : channels) {
    Biquad high = HighPassAt(kTrebleHertz, rate);
    Biquad higher = HighPassAt(kTrebleHertz, rate);  // two sections: a steeper edge
    for (const float sample : channel) {
      const double above = higher(high(sample));
      all += static_cast<double>(sample) * sample;
      treble += above * above;
    }
  }
  // A silent sound would give 0 / 0 here.
  levels.treble_share = all > 0.0 ? static_cast<float>(treble / all) : 0.0f;
  return levels;
}

void LimitPeaks(Channels& channels, int rate, float ceiling_decibels) {
  if (channels.empty() || channels.front().empty()) return;
  // The samples are held a little lower than the ceiling, since the level between them runs higher.
  const float ceiling = Amplitude(ceiling_decibels - 0.3f);
  const std::size_t frames = channels.front().size();
  // The gain each frame needs, 1 where nothing is too loud. The loudest channel decides for all.
  std::vector<float> needed(frames, 1.0f);
  for (const std::vector<float>& channel : channels) {
    for (std::size_t i = 0; i < frames && i < channel.size(); ++i) {
      const float level = std::abs(channel[i]);
      // With a ceiling of -1 dB the samples are held at -1.3 dB, an amplitude of about 0.861, so a
      // sample at 1.0 needs a gain of 0.861.
      if (level > ceiling) needed[i] = std::min(needed[i], ceiling / level);
    }
  }
  // The lowest gain within the look-ahead, held, then smoothed over it, so the gain is down before the peak comes.
  const auto ahead = std::max<std::size_t>(1, static_cast<std::size_t>(kLookAheadSeconds * static_cast<float>(rate)));
  // For each frame, the lowest gain needed from twice the look-ahead before it to one look-ahead
  // after it.
  std::vector<float> held(frames);
  std::deque<std::size_t> lowest;  // indices of a rising run of gains
  // Runs past the end by the look-ahead, because held[at] is only written that many frames later.
  for (std::size_t i = 0; i < frames + ahead; ++i) {
    if (i < frames) {
      while (!lowest.empty() && needed[lowest.back()] >= needed[i]) lowest.pop_back();
      // Dropping the gains that are not lower than the new one keeps the run rising, so its front
      // is always the minimum.
      lowest.push_back(i);
    }
    if (i < ahead) continue;
    // The newest index is never older than this frame, so the run cannot become empty in the loop
    // below.
    const std::size_t at = i - ahead;
    while (lowest.front() + 2 * ahead < at) lowest.pop_front();
    held[at] = needed[lowest.front()];
  }
  const float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(rate)));
  float gain = 1.0f;
  std::vector<float> smooth(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    // Follows a falling gain at once, but closes only a small part of the gap per frame when
    // rising.
    gain = held[i] < gain ? held[i] : gain + release * (held[i] - gain);
    smooth[i] = gain;
  }
  // Before the start the gain was 1.
  double box = static_cast<double>(ahead);
  std::vector<float> averaged(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    box += smooth[i] - (i >= ahead ? smooth[i - ahead] : 1.0f);
    // Never above held[i], which is never above needed[i], so the average cannot let a peak
    // through.
    averaged[i] = std::min(held[i], static_cast<float>(box / static_cast<double>(ahead)));
  }
  for (std::vector<float>& channel : channels) {
    for (std::size_t i = 0; i < channel.size() && i < frames; ++i) channel[i] *= averaged[i];
  }
}

}  // namespace kivo
