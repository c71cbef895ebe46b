#pragma once

#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/playhead.h"

namespace kivo {

/// Adds up all voices. Whoever calls `Render` or `Skip` is their clock: the sound device's thread, or the game.
class Mixer {
 public:
  static Mixer& Get();

  /// Overwrites `out`, which is interleaved stereo at `kMixRate`.
  void Render(std::span<float> out);
  void Skip(int frames);

  void SetVolume(float volume);
  /// While nobody listens, voices start without decoding their recordings.
  void SetListening(bool listening) { listening_ = listening; }

 private:
  friend class Voice;

  void LetRingOut(const Playhead& playhead);

  std::mutex mutex_;
  std::vector<Playhead*> playheads_;
  std::vector<Playhead> cut_off_;
  float volume_ = 1.0f;
  bool listening_ = false;
};

/// The main thread's handle on one sound in the mixer; the sound ends with it.
class Voice {
 public:
  Voice();
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  /// Backwards play from frame 0 starts at the end.
  void Start(SoundData& sound, const VoiceSettings& settings, int frame = 0, float delay_seconds = 0.0f);
  void Stop();
  void SetPaused(bool paused);
  void Apply(const VoiceSettings& settings);
  void Seek(int frame);

  /// True from the start, through a delay, until the end; false while paused.
  bool IsPlaying() const;
  bool IsPaused() const;
  int Frame() const;

 private:
  Mixer& mixer_ = Mixer::Get();
  Playhead playhead_;
};

}  // namespace kivo
