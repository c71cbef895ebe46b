#pragma once

#include "engine/scene/component.h"

namespace kivo {

class AudioClip;
class Voice;
struct VoiceSettings;

/// Plays a clip from where its object is. Changes of the fields are heard from the end of the frame.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  /// What the next Play plays.
  Ref<AudioClip> Clip;
  /// Plays whenever it is enabled with a clip.
  bool PlayOnAwake = true;
  bool Loop = false;
  bool Mute = false;
  float Volume = 1;
  /// -1 is left, 1 is right.
  float Pan = 0;
  /// Up to 5; negative plays backwards.
  float Pitch = 1;
  /// For those who share out sources.
  int Priority = 128;
  /// 0 ignores where the listener is; 1 is placed wholly in the world.
  float SpatialBlend = 0;
  /// Full volume up to the first, falling linearly to silence at the second.
  float MinDistance = 1;
  float MaxDistance = 500;
  /// Degrees: 0 is a point, 180 comes from both sides alike.
  float Spread = 0;
  float DopplerLevel = 0;

  /// From the start or from a position that was set; a paused source goes on. Nothing while disabled.
  void Play() { PlayDelayed(0); }
  /// Counts as playing at once.
  void PlayDelayed(float seconds);
  /// Beside whatever else is playing.
  void PlayOneShot(const Ref<AudioClip>& clip, float volume_scale = 1);
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;

  /// The play position in seconds, and in samples.
  float PlayTime() const;
  void SetPlayTime(float seconds);
  int TimeSamples() const;
  void SetTimeSamples(int samples);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Audio;
  struct OneShot;

  bool IsUnderWay() const;
  VoiceSettings Settings() const;
  void Refresh();

  std::unique_ptr<Voice> voice_;
  std::vector<OneShot> one_shots_;
  /// Where the next Play starts.
  int start_sample_ = 0;
  float doppler_ = 1;
  /// To the listener in the last frame; negative when unknown.
  float last_distance_ = -1;
};

}  // namespace kivo
