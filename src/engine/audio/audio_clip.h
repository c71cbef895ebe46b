#pragma once

#include "engine/audio/sound_data.h"
#include "engine/scene/asset.h"

namespace kivo {

/// A sound or a piece of music.
class AudioClip : public Asset {
 public:
  AudioClip() = default;
  explicit AudioClip(SoundData data) : data_(std::move(data)) {}

  /// In seconds.
  float Length() const { return data_.Format().Seconds(); }
  /// For each channel.
  int Samples() const { return data_.Format().frames; }
  int Frequency() const { return data_.Format().rate; }
  int Channels() const { return data_.Format().channels; }

  /// Frees the decoded samples. The clip stays usable, and whatever is playing it plays on.
  void Unload() { data_.Unload(); }
  SoundData& Data() { return data_; }

 protected:
  void OnDestroy() override { Unload(); }

 private:
  SoundData data_;
};

}  // namespace kivo
