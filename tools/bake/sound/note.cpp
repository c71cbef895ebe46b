/*
 * Renders one note into a buffer of its own. The constructor fixes the length and works out a
 * coarse pitch track, Render lets the voice's source fill the buffer from that track, and Shape
 * then applies envelope, tremolo and drift. Partials, noise and throat all read the same track, so
 * glide, bend and vibrato reach them alike. A steady layer has no bend or envelope, and its waves
 * are fitted to whole cycles so that its end meets its start. Random numbers come from the
 * caller's Dice, so the order of the draws is part of the result.
 */
#include "bake/sound/note.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kivo::bake {
namespace {

// Pitch and filters move at this coarser pace.
constexpr std::size_t kBlock = 16;
constexpr float kHighestPartial = 11000.0f;
// exp(-6.9) is about 0.001, or 60 dB down: a ring is the time that a wave takes to fall that far.
constexpr float kSixtyDecibels = 6.9f;
constexpr float kKnockSeconds = 0.02f;
constexpr float kFilterMemory = 0.2f;

float Seconds(std::size_t frame) { return static_cast<float>(frame) / kSoundRate; }

/// The sine of a phase from 0 to 1.
float Sine(double phase) {
  constexpr int kSize = 2048;
  static const auto table = [] {
    // The two extra entries allow `index + 1` to be read even at a phase of exactly 1, where the
    // index is 2048.
    std::array<float, kSize + 2> values{};
    for (int i = 0; i < kSize + 2; ++i) values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
    return values;
  }();
  const double position = phase * kSize;
  const int index = static_cast<int>(position);
  return table[index] + (table[index + 1] - table[index]) * static_cast<float>(position - index);
}

float Wave(float rate, std::size_t frame) {
  return Sine(std::fmod(double{rate} * static_cast<double>(frame) / kSoundRate, 1.0));
}
float Ease(float t) { return t >= 1.0f ? 1.0f : t <= 0.0f ? 0.0f : t * t * (3.0f - 2.0f * t); }
float DecayPerFrame(float ring) { return ring > 0.0f ? std::exp(-kSixtyDecibels / (ring * kSoundRate)) : 1.0f; }

/// The value at `progress` (0 to 1) along evenly spaced frequencies.
float Along(std::span<const float> path, float progress) {
  // Steps along the path are even in ratio, not in Hz: {200, 800} at 0.5 gives 200 * 4^0.5 = 400.
  // The path must not be empty. Progress past 1 stays on the last frequency, which covers a note's
  // tail.
  const float position = std::min(progress, 1.0f) * static_cast<float>(path.size() - 1);
  const auto index = static_cast<std::size_t>(position);
  if (index + 1 >= path.size()) return path.back();
  return path[index] * std::pow(path[index + 1] / path[index], position - static_cast<float>(index));
}

std::array<float, 3> Formants(char vowel) {
  switch (vowel) {
    case 'e': return {550, 2000, 2800};
    case 'i': return {330, 2500, 3200};
    case 'o': return {500, 880, 2700};
    case 'u': return {340, 720, 2500};
    case 'm': return {260, 330, 900};
    default: return {850, 1300, 2800};
  }
}

class NoteRenderer {
 public:
  NoteRenderer(const Layer& layer, const Glide& glide, float seconds, Dice& dice)
      : layer_(layer), voice_(layer.instrument), seconds_(seconds), dice_(dice) {
    // A struck note rings out whatever `seconds` says; a held one gets its release on top.
    frames_ = FramesIn(layer.steady ? seconds : IsStruck() ? voice_.attack + voice_.ring : seconds + voice_.release);
    const float vibrato_rate = Fitted(layer.vibrato_rate);
    for (std::size_t frame = 0; frame < frames_; frame += kBlock) {
      const float time = Seconds(frame);
      // The bend dies away exponentially: from a bend of 2, the note is still at 1.37 times its
      // pitch after `bend_seconds`.
      const float bend = layer.steady ? 0.0f : (voice_.bend - 1.0f) * std::exp(-time / voice_.bend_seconds);
      pitch_.push_back(Along(glide, time / seconds) * (1.0f + bend) *
                       std::exp2(voice_.vibrato / 12.0f * Wave(vibrato_rate, frame)));
    }
  }

  Signal Render() {
    Signal out(frames_);
    switch (voice_.source) {
      case Instrument::Source::Partials:
        for (const Partial& partial : voice_.partials) AddPartial(out, partial);
        if (IsStruck()) {
          AddNoise(out, voice_.breath, 3.0f, kKnockSeconds);
        } else {
          AddNoise(out, voice_.breath, 2.0f, 0.0f);
        }
        break;
      case Instrument::Source::Noise: AddNoise(out, 1.0f, 1.0f, Ring()); break;
      case Instrument::Source::Throat: Speak(out); break;
    }
    Shape(out);
    return out;
  }

 private:
  // A steady layer holds even a voice that has a ring, since a dying note could not join up with
  // its start.
  bool IsStruck() const { return voice_.ring > 0.0f && !layer_.steady; }
  float Ring() const { return IsStruck() ? voice_.ring : 0.0f; }

  /// In a loop, whatever swings must swing a whole number of times.
  float Fitted(float rate) const {
    // 5.5 Hz over 2.3 s makes 12.65 swings, which become 13, or 5.65 Hz. One swing is the least,
    // even for a rate of 0.
    return layer_.steady ? std::max(1.0f, std::round(rate * seconds_)) / seconds_ : rate;
  }

  /// Cycles per frame and Hz, for a wave at `ratio` times the note's pitch.
  double PhaseScale(float ratio) const {
    const double scale = double{ratio} / kSoundRate;
    if (!layer_.steady) return scale;
    // Counts the cycles that the pitch track would give, then stretches them to a whole number:
    // 440.3 become 440, and the phase ends where it began.
    double cycles = 0.0;
    for (std::size_t frame = 0; frame < frames_; ++frame) cycles += pitch_[frame / kBlock] * scale;
    return scale * std::max(1.0, std::round(cycles)) / cycles;
  }

  void AddPartial(Signal& out, const Partial& partial) const {
    // The highest pitch of the track decides, so a partial that passes the limit for a moment is
    // left out of the whole note.
    if (frames_ == 0 || *std::ranges::max_element(pitch_) * partial.ratio > kHighestPartial) return;
    const double scale = PhaseScale(partial.ratio);
    const float decay = DecayPerFrame(Ring() * partial.ring);
    float level = partial.level;
    double phase = 0.0;
    for (std::size_t frame = 0; frame < frames_ && level > 1e-4f; ++frame) {
      out[frame] += level * Sine(phase);
      level *= decay;
      phase += pitch_[frame / kBlock] * scale;
      if (phase >= 1.0) phase -= 1.0;
    }
  }

  /// Like `Apply`, for filters that follow the note: `process` also learns which frame it is at.
  template <class Process>
  void Sweep(Signal& signal, Process process) const {
    // The run-up's output is thrown away; it only settles the state that `process` keeps. It reads
    // up to `frames_`, so a steady layer must pass a signal of full length.
    const std::size_t run_up = layer_.steady ? std::min(frames_, FramesIn(kFilterMemory)) : 0;
    for (std::size_t frame = frames_ - run_up; frame < frames_; ++frame) process(signal[frame], frame);
    for (std::size_t frame = 0; frame < signal.size(); ++frame) signal[frame] = process(signal[frame], frame);
  }

  void AddNoise(Signal& out, float level, float ratio, float ring) {
    if (level == 0.0f) return;
    Signal noise(ring > 0.0f ? std::min(frames_, FramesIn(ring + voice_.attack)) : frames_);
    std::ranges::generate(noise, [this] { return dice_.Signed(); });
    Filter band;
    Filter soften;
    float gain = 0.0f;
    Sweep(noise, [&](float in, std::size_t frame) {
      if (frame % kBlock == 0) {
        const float centre = std::min(pitch_[frame / kBlock] * ratio, kHighestPartial);
        band.Tune(centre, voice_.q);
        // A band alone lets so much treble by that water would hiss.
        soften.Tune(centre * 2.5f, 0.6f);
        // A low or narrow band lets less noise through, and the gain makes up for it: with a q of
        // 1 it is 4 at 500 Hz and 1 at 8000 Hz.
        gain = std::sqrt(voice_.q * kSoundRate / (4.0f * centre));
      }
      return gain * soften.Low(band.Band(in));
    });
    const float decay = DecayPerFrame(ring);
    for (std::size_t frame = 0; frame < noise.size(); ++frame, level *= decay) out[frame] += level * noise[frame];
  }

  /// A buzzing throat behind a mouth that moves through the layer's vowels.
  void Speak(Signal& out) {
    constexpr std::array kFormantLevels = {1.0f, 0.55f, 0.15f};
    constexpr int kHarmonics = 28;
    // AddPartial leaves out the harmonics that lie too high: at a constant 523.25 Hz, the 21st is
    // the last to fit.
    for (int number = 1; number <= kHarmonics; ++number) {
      AddPartial(out, {.ratio = static_cast<float>(number), .level = 1.0f / static_cast<float>(number)});
    }
    for (float& sample : out) sample += voice_.breath * dice_.Signed();

    std::array<Glide, 3> paths;
    for (const char vowel : layer_.vowels) {
      // A larger `size` lowers the formants. `vowels` needs at least one letter, or Along would
      // get an empty path.
      for (std::size_t i = 0; i < paths.size(); ++i) paths[i].push_back(Formants(vowel)[i] / layer_.size);
    }
    std::array<Filter, 3> mouth;
    Sweep(out, [&](float in, std::size_t frame) {
      float sum = 0.06f * in;
      for (std::size_t i = 0; i < mouth.size(); ++i) {
        if (frame % kBlock == 0) mouth[i].Tune(Along(paths[i], Seconds(frame) / seconds_), 5.0f);
        sum += kFormantLevels[i] * mouth[i].Band(in);
      }
      return sum;
    });
  }

  float Envelope(std::size_t frame) const {
    if (layer_.steady) return 1.0f;
    const float time = Seconds(frame);
    const float left = Seconds(frames_ - frame);
    // With `seconds_` at 2, this rises over the first 0.8 s and falls over the last 1.2 s of the
    // note, release included.
    if (voice_.swells) return Ease(2.5f * time / seconds_) * Ease(left / (0.6f * seconds_));
    return Ease(time / voice_.attack) * Ease(left / (IsStruck() ? 0.1f * voice_.ring : voice_.release));
  }

  void Shape(Signal& out) {
    const float tremolo_rate = Fitted(layer_.tremolo_rate);
    // Three slow waves that never line up pass for gusts.
    const std::array gusts{Fitted(0.11f), Fitted(0.27f), Fitted(0.59f)};
    // Each note enters the gusts at a random point. Rates fitted to a loop still join up, since
    // they swing a whole number of times from wherever they start.
    const std::size_t start = layer_.drift > 0.0f ? FramesIn(10.0f * dice_.Unit()) : 0;
    for (std::size_t frame = 0; frame < frames_; ++frame) {
      float gain = Envelope(frame);
      if (layer_.tremolo > 0.0f) gain *= 1.0f - layer_.tremolo * (0.5f - 0.5f * Wave(tremolo_rate, frame));
      if (layer_.drift > 0.0f) {
        float gust = 0.0f;
        for (const float rate : gusts) gust += Wave(rate, frame + start) / 6.0f;
        gain *= 1.0f - layer_.drift * (0.5f + gust);
      }
      out[frame] *= gain;
    }
  }

  const Layer& layer_;
  const Instrument& voice_;
  float seconds_;
  Dice& dice_;
  std::size_t frames_ = 0;
  // One entry for each kBlock frames, read as `pitch_[frame / kBlock]`.
  Signal pitch_;
};

}  // namespace

Signal RenderNote(const Layer& layer, const Glide& glide, float seconds, Dice& dice) {
  return NoteRenderer(layer, glide, seconds, dice).Render();
}

}  // namespace kivo::bake
