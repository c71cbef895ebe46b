#pragma once

#include "core/audio/audio_parameters.h"
#include "core/audio/synced_audio.h"
#include "core/objects/kivo_component.h"

namespace kivo {

/// Plays one of a thing's clips, and never over its own last one.
class PlayRandomClip : public KivoComponent {
 public:
  /// When empty, the clip of the parameters is played.
  List<Ref<AudioClip>> AudioClips;
  AudioParameters Parameters;
  SyncedAudio Sync;
  /// Of the last play.
  Ref<class AudioParams> AudioParams;
  int currentAudioClipIndex = -1;

  void Play(int clipIndex = -1, bool allowDuplicates = false);
  void Stop();
  bool IsPlaying() const;
  Ref<kivo::AudioParams> GetAudioParams() const { return AudioParams; }
};

}  // namespace kivo
