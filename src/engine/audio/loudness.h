#pragma once

#include <span>
#include <vector>

namespace kivo {

/// How loud a sound is, as a listener would judge it beside the others.
struct SoundLevels {
  /// The loudest 100 ms and 400 ms, K-weighted as broadcast loudness is, in LUFS.
  float loudest_short = -200.0f;
  float loudest_long = -200.0f;
  /// The highest level between the samples too, in dB of full scale.
  float true_peak = -200.0f;
  /// The share of the energy above 8 kHz, from 0 to 1.
  float treble_share = 0.0f;
};

using Channels = std::vector<std::vector<float>>;

/// The loudest stretch of `seconds`, K-weighted, summed over the channels, in LUFS. Shorter sounds count as that long.
float LoudestLufs(const Channels& channels, int rate, float seconds);
/// The peak of the signal four times oversampled, in dBFS.
float TruePeakDecibels(const Channels& channels);
SoundLevels MeasureSound(const Channels& channels, int rate);

/// Lowers only the peaks that pass `ceiling_decibels` (true peak), smoothly, so that short clicks keep their body.
void LimitPeaks(Channels& channels, int rate, float ceiling_decibels);

}  // namespace kivo
