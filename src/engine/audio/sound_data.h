#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace kivo {

/// Interleaved 16-bit samples, shared between a clip and the voices that are playing it.
using PcmBuffer = std::shared_ptr<const std::vector<std::int16_t>>;

/// The shape of a recording: all that is needed to keep time without hearing it.
struct SoundFormat {
  int frames = 0;
  int rate = 44100;
  int channels = 1;

  float Seconds() const { return static_cast<float>(frames) / static_cast<float>(rate); }
};

/// A mono or stereo recording whose samples are decoded only when somebody is about to hear them.
class SoundData {
 public:
  SoundData() = default;
  /// Reads the file's header. Raises if it is no sound file.
  explicit SoundData(std::filesystem::path file);
  SoundData(std::vector<std::int16_t> samples, int rate, int channels = 1);

  const SoundFormat& Format() const { return format_; }
  bool IsLoaded() const { return samples_ != nullptr; }
  /// Always as many samples as the format promises; what a damaged file lacks is silence.
  PcmBuffer Samples();
  /// Forgets samples that can be read again. Voices that are playing them keep their share.
  void Unload();

 private:
  std::filesystem::path file_;
  SoundFormat format_;
  PcmBuffer samples_;
};

}  // namespace kivo
