#pragma once

#include "core/audio/audio_parameters.h"
#include "engine/scene/component.h"

namespace kivo {

class AudioSource;

/// One sound of a thing, with all that says how it is played. Give it to AudioManager::Play.
class AudioParams : public Component {
 public:
  using SoundEvents = kivo::SoundEvents;
  using AudioImportance = kivo::AudioImportance;

  static constexpr int kDefaultPriority = 127;
  /// How near a sound of the world made in code is heard at full volume; authored ones say their own.
  static constexpr float kMadeInCodeMinDistance = 3;

  std::string AudioClipPath;
  KIVO_SOUND_SETTINGS(KIVO_SOUND_SETTING_MEMBER)
  Ref<GameObject> Emitter;
  /// Lent by the manager while the sound plays.
  Ref<AudioSource> Source;
  /// Made for one play, and destroyed when that stops or is refused.
  bool Temp = false;
  bool Unload = true;

  /// All that hold a source, oldest first.
  static inline List<Ref<AudioParams>> AllActiveParams;

  // These make temporary descriptions; none on a low-end device for an unimportant sound that is named by path.
  /// The clip with the settings, named in their order: `{.Loop = true, .Volume = 0.5f}`.
  static Ref<AudioParams> Create(const Ref<AudioClip>& clip, const Ref<GameObject>& emitter = nullptr,
                                 AudioParameters settings = {});
  static Ref<AudioParams> Create(const Ref<GameObject>& emitter, const AudioParameters& aparams);
  static Ref<AudioParams> CreateCopy(const Ref<AudioParams>& src);

  /// Loads it on first use.
  Ref<AudioClip> Clip();
  void SetClip(const Ref<AudioClip>& value) { clip = value; }
  /// Whether it holds a source that is playing.
  bool IsPlaying() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class AudioManager;

  static Ref<AudioParams> AddTemporary(const Ref<GameObject>& host, const Ref<GameObject>& emitter,
                                       const Ref<AudioClip>& clip);

  Ref<AudioClip> clip;
  /// Tells a play from earlier ones of the same description.
  int play_number_ = 0;
};

}  // namespace kivo
