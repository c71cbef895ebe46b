#pragma once

#include <span>

#include "engine/audio/sound_data.h"

namespace kivo {

constexpr int kMixRate = 48000;

/// How a recording is to sound at this moment.
struct VoiceSettings {
  float volume = 1.0f;
  float pan = 0.0f;    ///< -1 is left, 1 is right.
  float pitch = 1.0f;  ///< Negative plays backwards.
  bool loop = false;
};

/// One pass through a recording: where it has got to, and the arithmetic of hearing it.
struct Playhead {
  SoundFormat format;
  PcmBuffer samples;  ///< None while nobody listens.
  VoiceSettings settings;
  double frame = 0.0;
  int delay = 0;  ///< Output frames until it starts.
  bool running = false;
  bool paused = false;

  /// Keeps time for `count` output frames without making a sound.
  void Skip(int count);
  /// Adds the next stretch to interleaved stereo, gliding from the last loudness so that changes do not click.
  void MixInto(std::span<float> out, float master_volume);
  bool IsAudible() const { return running && !paused && samples && left_ + right_ > 0.0f; }

 private:
  int SpendDelay(int count);
  double Step() const { return static_cast<double>(settings.pitch) * format.rate / kMixRate; }
  void Move(double frames);
  float SampleAt(int index, int channel) const;
  float Interpolate(int channel) const;

  // Negative until the first stretch, which starts at full loudness to keep the attack.
  float left_ = -1.0f;
  float right_ = -1.0f;
};

}  // namespace kivo
