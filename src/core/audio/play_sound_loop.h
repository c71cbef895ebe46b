#pragma once

#include "core/audio/audio_parameters.h"
#include "core/audio/synced_audio.h"
#include "core/objects/kivo_component.h"

namespace kivo {

/// A thing's running sound: a sizzle, a hum, a tune.
class PlaySoundLoop : public KivoComponent {
 public:
  bool CanBeTurnedOffByMusicSetting = false;
  Ref<class AudioClip> AudioClip;
  /// One of these is drawn at wake-up, in place of the single clip.
  List<Ref<kivo::AudioClip>> AudioClips;
  /// Where the sound comes from, when not from the owner.
  Ref<GameObject> FollowOverride;
  AudioParameters Parameters;
  Ref<class AudioParams> AudioParams;
  SyncedAudio Sync;
  bool IsPlaying = false;

  void OnWoken() override;
  void Play(float delay = 0);
  void Stop();
};

}  // namespace kivo
