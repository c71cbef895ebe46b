#pragma once

#include "core/audio/audio_params.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/behaviour.h"

namespace kivo {

/// Plays all of a scene's sounds but its music, on a few sources that it lends out.
class AudioManager : public Behaviour {
 public:
  /// None in a scene without one.
  static Ref<AudioManager> Instance() { return instance_; }

  bool Mute = false;
  static inline bool MUTE = false;
  bool ApplicationQuitting = false;

  /// Stops the same clip from the same emitter first, unless duplicates are allowed. None is harmless.
  static void Play(const Ref<AudioParams>& ap, bool allowDuplicates = false, bool ignoreMute = false);
  static void Play(const Ref<AudioClip>& clip);
  /// Whether a one-shot of this clip has started in this frame.
  static bool StartedThisFrame(const AudioClip& clip);
  static void Stop(const Ref<AudioParams>& ap);
  static void Stop(const Ref<AudioSource>& source);
  static void FadeClipToVolume(const Ref<AudioParams>& ap, float volume = 0, float duration = 1, bool stop = false);
  static void FadeOutAndStopAllClips(float duration = 1);
  static bool AllowedToPlayMusic();

  void PlayAndForget(const Ref<AudioParams>& ap, bool allowDuplicates = false);
  void StopSound(const Ref<AudioParams>& ap);
  void StopSound(const Ref<AudioSource>& source);
  void FadeClip(const Ref<AudioParams>& ap, float volume = 0, float duration = 1, bool stop = false);
  void FadeOutAllClips(float duration);

 protected:
  int ExecutionOrder() const override;
  void Awake() override;
  void OnQuit() override { ApplicationQuitting = true; }
  void OnDestroy() override;

 private:
  friend class AudioParams;

  void Update() override;
  Ref<AudioSource> MakeSource3D(int index);
  Ref<AudioSource> GetIdleAudioSource3D(AudioParams& ap);
  Ref<AudioSource> GetIdleAudioSource(AudioParams& ap);
  void Begin(const Ref<AudioParams>& ap, const Ref<AudioSource>& source);
  void EndSoundsOn(const Ref<AudioSource>& source, AudioParams& successor);
  void EndOrphanedSounds();
  static void End(const Ref<AudioParams>& ap);
  static void TakeSourceBack(AudioParams& ap);
  static void Discard(const Ref<AudioParams>& ap);
  Routine StopWhenOver(Ref<AudioParams> ap, int play_number, float seconds);
  Routine Fade(Ref<AudioParams> ap, float volume, float duration, bool stop);

  static inline Ref<AudioManager> instance_;
  List<Ref<AudioSource>> sources;
  List<Ref<AudioSource>> sources3D;
  OrderedMap<Ref<AudioParams>, Routine> fadeCoroutines;
  /// The one-shot clips started in the frame `startedFrame`.
  std::vector<const AudioClip*> startedClips;
  int startedFrame = -1;
};

}  // namespace kivo
