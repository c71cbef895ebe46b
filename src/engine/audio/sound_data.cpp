/*
 * Reads a sound's format at once but decodes its samples only when they are first asked for. The
 * decoded buffer is shared, so a holder keeps it alive after Unload, and a later call to Samples
 * decodes the file again.
 */
#include "engine/audio/sound_data.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <stdexcept>

namespace kivo {
namespace {

// Half an hour at 48 kHz, 86400000 frames, which also fits the int in the format.
constexpr sf_count_t kMaxFrames = sf_count_t{48000} * 60 * 30;

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

SoundFile Open(const std::filesystem::path& file, SF_INFO& info) {
  return {sf_open(file.c_str(), SFM_READ, &info), &sf_close};
}

}  // namespace

SoundData::SoundData(std::filesystem::path file) : file_(std::move(file)) {
  // Must start zeroed, since sf_open looks at the format field when reading.
  SF_INFO info{};
  if (!Open(file_, info)) throw std::runtime_error(fmt::format("{} is not a readable sound file", file_.string()));
  if (info.channels > 2 || info.frames > kMaxFrames) {
    throw std::runtime_error(fmt::format("{} is too long or has more than two channels", file_.string()));
  }
  format_ = {.frames = static_cast<int>(info.frames), .rate = info.samplerate, .channels = info.channels};
}

SoundData::SoundData(std::vector<std::int16_t> samples, int rate, int channels)
    : format_{.frames = static_cast<int>(samples.size()) / channels, .rate = rate, .channels = channels},
      samples_(std::make_shared<const std::vector<std::int16_t>>(std::move(samples))) {}

PcmBuffer SoundData::Samples() {
  if (samples_) return samples_;

  // Floats, because the library's own conversion wraps around where a lossy file overshoots.
  std::vector<float> decoded(static_cast<std::size_t>(format_.frames) * format_.channels);
  SF_INFO info{};
  // If the file cannot be opened any more or its channels differ, the result is silence of the
  // known length. The channel check also keeps the read within the buffer.
  if (const SoundFile file = Open(file_, info); file && info.channels == format_.channels) {
    sf_readf_float(file.get(), decoded.data(), format_.frames);
  }
  std::vector<std::int16_t> samples(decoded.size());
  std::ranges::transform(decoded, samples.begin(), [](float sample) {
    // A sample of 1.0 would become 32768, one more than 16 bits hold, so it is clamped to 32767.
    return static_cast<std::int16_t>(std::clamp(sample * 32768.0f, -32768.0f, 32767.0f));
  });
  samples_ = std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
  return samples_;
}

void SoundData::Unload() {
  // Samples handed over in memory have no file to come back from, so they stay.
  if (!file_.empty()) samples_.reset();
}

}  // namespace kivo
