#pragma once

#include "core/audio/audio_params.h"

namespace kivo {

/// What a thing sounds like when it is picked up and put down.
enum class AudioTypeEnum { Hard, Light, Wet, Soft, None, GlassLike };

/// Plays a thing's own sound for an event, or else the usual one for its material.
class AudioHelper {
 public:
  /// With `startFlag`, only the thing's own loops are played.
  static void PlayEventSound(const Ref<GameObject>& transform, SoundEvents soundEvent,
                             AudioTypeEnum objectTypeEnum = AudioTypeEnum::Hard, bool startFlag = false,
                             float delay = 0);
  static void StopEventSound(const Ref<GameObject>& transform, SoundEvents soundEvent);
  /// The active description that plays this clip from this emitter.
  static Ref<AudioParams> GetParametersForClip(const Ref<AudioClip>& clip, const Ref<GameObject>& transform);
  static void StopClip(const Ref<AudioClip>& clip, const Ref<GameObject>& transform);
};

}  // namespace kivo
