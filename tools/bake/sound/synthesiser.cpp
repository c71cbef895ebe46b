#include "bake/sound/synthesiser.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "bake/sound/note.h"
#include "engine/audio/loudness.h"

namespace kivo::bake {
namespace {

/// The highest true peak of any sound.
constexpr float kPeakDecibels = -6.2f;
constexpr float kShortWindow = 0.1f;
/// How often an effect's peaks are lowered and its loudness raised again before it is left as it is.
constexpr int kLimiterRounds = 6;
constexpr float kRoomTailSeconds = 1.2f;
constexpr float kInaudibleDecibels = -42.0f;
constexpr float kLongestSeconds = 240.0f;

/// The loudness of each kind's loudest 100 ms, in LUFS: music, loops and ambience well below what a finger starts.
float TargetLufs(Recipe::Kind kind) {
  switch (kind) {
    case Recipe::Kind::Effect: return -20.0f;
    case Recipe::Kind::Loop:
    case Recipe::Kind::Music: return -28.0f;
    case Recipe::Kind::Ambience: return -33.0f;
  }
  return 0.0f;
}

/// Moves a pitch along the C major scale, so that a major chord becomes a minor one where it should.
float MoveAlongScale(float hertz, int degrees) {
  if (degrees == 0) return hertz;
  constexpr std::array kSemitones = {0, 2, 4, 5, 7, 9, 11};
  constexpr float kLowestC = 4.08790f;
  const auto key = static_cast<int>(std::lround(12.0f * std::log2(hertz / kLowestC)));
  const auto degree = static_cast<int>(std::ranges::lower_bound(kSemitones, key % 12) - kSemitones.begin());
  const int moved = 7 * (key / 12 + 1) + degree + degrees;
  const int moved_key = 12 * (moved / 7 - 1) + kSemitones[moved % 7];
  return kLowestC * std::exp2(static_cast<float>(moved_key) / 12.0f);
}

/// The nearest note of the world's key, C major pentatonic, for a pitch that is a note; other pitches stay.
float InKey(float hertz) {
  constexpr float kLowestC = 4.08790f;
  if (hertz <= 0.0f) return hertz;
  const float keys = 12.0f * std::log2(hertz / kLowestC);
  const float key = std::round(keys);
  if (std::abs(keys - key) > 0.1f) return hertz;
  // From each semitone of the octave to the nearest one of C, D, E, G and A.
  constexpr std::array kNearest = {0, 0, 2, 4, 4, 4, 7, 7, 9, 9, 9, 12};
  const int whole = static_cast<int>(key);
  const int moved = whole - whole % 12 + kNearest[static_cast<std::size_t>(whole % 12)];
  return moved == whole ? hertz : kLowestC * std::exp2(static_cast<float>(moved) / 12.0f);
}

/// Plays one layer onto a track of its own. On a loop, what rings past the end comes in at the start.
class Performer {
 public:
  Performer(const Recipe& recipe, const Layer& layer, std::uint32_t seed)
      : recipe_(recipe), layer_(layer), dice_(seed) {
    if (recipe.Loops()) track_.resize(FramesIn(recipe.seconds));
  }

  Signal Perform() && {
    if (layer_.scatter > 0) {
      Scatter();
    } else {
      Repeat();
    }
    if (layer_.low_pass > 0.0f) LowPass(track_, layer_.low_pass, recipe_.Loops());
    return std::move(track_);
  }

 private:
  void Repeat() {
    const int roots = static_cast<int>(layer_.roots.size());
    const int count = layer_.times * std::max(1, roots);
    const float period = static_cast<float>(layer_.steps) * layer_.step + layer_.gap;
    span_ = std::max(layer_.step, period * static_cast<float>(count) - layer_.step - layer_.gap);
    for (int i = 0; i < count; ++i) {
      PlayPhrase(period * static_cast<float>(i), roots > 0 ? layer_.roots[i % roots] : 0, 1.0f);
    }
  }

  // One to each equal share of the time, so that chance leaves neither clumps nor holes.
  void Scatter() {
    span_ = layer_.over > 0.0f ? layer_.over : recipe_.seconds > 0.0f ? recipe_.seconds : 0.3f;
    for (int i = 0; i < layer_.scatter; ++i) {
      const float start = (static_cast<float>(i) + dice_.Unit()) * span_ / static_cast<float>(layer_.scatter);
      PlayPhrase(start, 0, 0.4f + 0.6f * dice_.Unit());
    }
  }

  void PlayPhrase(float start, int root, float level) {
    const float detune = std::exp2(layer_.jitter * dice_.Signed() / 12.0f);
    for (const Chord& chord : layer_.chords) {
      float time = start + layer_.step * (static_cast<float>(chord.step) + (chord.step % 2 == 1 ? layer_.swing : 0.0f));
      const float one_step = layer_.length > 0.0f ? layer_.length : layer_.step;
      const float seconds =
          layer_.steady ? recipe_.seconds : one_step + layer_.step * static_cast<float>(chord.steps - 1);
      // No hand strikes twice alike.
      const float touch = level * chord.level * std::pow(layer_.fade, time / span_) * (1.0f - 0.15f * dice_.Unit());
      for (Glide glide : chord.notes) {
        for (float& hertz : glide) {
          hertz = MoveAlongScale(hertz, root);
          if (recipe_.kind == Recipe::Kind::Music) hertz = InKey(hertz);
          hertz *= detune;
        }
        Add(RenderNote(layer_, glide, seconds, dice_), layer_.at + time, touch);
        time += layer_.strum;
      }
    }
  }

  void Add(const Signal& note, float time, float level) {
    if (time > kLongestSeconds) throw std::invalid_argument("the sound is too long");
    std::size_t at = FramesIn(time);
    if (recipe_.Loops()) {
      at %= track_.size();
    } else {
      track_.resize(std::max(track_.size(), at + note.size()));
    }
    for (const float sample : note) {
      track_[at] += level * sample;
      if (++at == track_.size()) at = 0;
    }
  }

  const Recipe& recipe_;
  const Layer& layer_;
  Dice dice_;
  Signal track_;
  float span_ = 1.0f;
};

/// Every layer is first made equally loud, so that `vol` means the same on every instrument.
std::vector<Signal> MixLayers(const Recipe& recipe) {
  std::vector<Signal> channels(recipe.kind == Recipe::Kind::Music ? 2 : 1);
  std::uint32_t seed = 0;
  for (const Layer& layer : recipe.layers) {
    const Signal track = Performer(recipe, layer, ++seed).Perform();
    // A click has next to no loudness, yet is heard: its peak counts instead.
    const float loudness = std::max(Loudness(track, kShortWindow), Peak(track) / 6.0f);
    if (loudness == 0.0f) throw std::invalid_argument("a layer is silent");
    for (std::size_t side = 0; side < channels.size(); ++side) {
      const float pan = channels.size() == 1 ? 1.0f : std::sqrt(1.0f + (side == 0 ? -layer.pan : layer.pan));
      const float gain = pan * layer.volume / loudness;
      Signal& channel = channels[side];
      channel.resize(std::max(channel.size(), track.size()));
      for (std::size_t i = 0; i < track.size(); ++i) channel[i] += gain * track[i];
    }
  }
  return channels;
}

void TrimAndFade(Signal& signal, float seconds) {
  const float floor = Peak(signal) * FromDecibels(kInaudibleDecibels);
  while (!signal.empty() && std::abs(signal.back()) < floor) signal.pop_back();
  if (seconds > 0.0f) signal.resize(FramesIn(seconds));
  const std::size_t in = std::min(signal.size(), FramesIn(0.001f));
  const std::size_t out = std::min(signal.size() / 4, FramesIn(0.04f));
  for (std::size_t i = 0; i < in; ++i) signal[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i)
    signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Scale(std::vector<Signal>& channels, float gain) {
  for (Signal& channel : channels) {
    for (float& sample : channel) sample *= gain;
  }
}

/// Brings the sound to its kind's loudness. An effect whose peaks would pass the ceiling first has them lowered, so
/// that a short click gains the body to be as loud as the rest; other kinds are only turned down.
void Level(std::vector<Signal>& channels, const Recipe& recipe) {
  const float target = TargetLufs(recipe.kind) + recipe.level - Decibels(recipe.plays);
  const auto to_target = [&] {
    const float loudness = LoudestLufs(channels, kSoundRate, kShortWindow);
    if (loudness <= -200.0f) throw std::invalid_argument("the sound is silent");
    Scale(channels, FromDecibels(target - loudness));
  };
  to_target();
  const float ceiling = kPeakDecibels + std::min(recipe.level, 0.0f);
  for (int round = 0; round < kLimiterRounds && recipe.kind == Recipe::Kind::Effect; ++round) {
    if (TruePeakDecibels(channels) <= ceiling) return;
    LimitPeaks(channels, kSoundRate, ceiling);
    to_target();
  }
  if (const float peak = TruePeakDecibels(channels); peak > ceiling) Scale(channels, FromDecibels(ceiling - peak));
}

}  // namespace

std::vector<Signal> Synthesise(const Recipe& recipe) {
  std::vector<Signal> channels = MixLayers(recipe);
  int variant = 0;
  for (Signal& channel : channels) {
    if (recipe.room > 0.0f) {
      if (!recipe.Loops()) channel.resize(channel.size() + FramesIn(kRoomTailSeconds));
      AddRoom(channel, recipe.room, variant++, recipe.Loops());
    }
    HighPass(channel, 35.0f, recipe.Loops());
    LowPass(channel, 9000.0f, recipe.Loops());
    if (!recipe.Loops()) TrimAndFade(channel, recipe.seconds);
  }
  Level(channels, recipe);
  return channels;
}

void WriteFlac(const std::vector<Signal>& channels, const std::filesystem::path& file) {
  Signal interleaved;
  for (std::size_t frame = 0; frame < channels.front().size(); ++frame) {
    for (const Signal& channel : channels) interleaved.push_back(channel[frame]);
  }
  SF_INFO info{};
  info.samplerate = kSoundRate;
  info.channels = static_cast<int>(channels.size());
  info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  const std::unique_ptr<SNDFILE, decltype(&sf_close)> out(sf_open(file.c_str(), SFM_WRITE, &info), &sf_close);
  const auto count = static_cast<sf_count_t>(interleaved.size());
  if (!out || sf_write_float(out.get(), interleaved.data(), count) != count) {
    throw std::runtime_error(sf_strerror(out.get()));
  }
}

}  // namespace kivo::bake
