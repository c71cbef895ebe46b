#pragma once

#include "engine/scene/asset.h"

namespace kivo {

class AudioClip;

/// Several takes of one sound, so that it does not wear on the ear.
class RandomizedAudioClip : public Asset {
 public:
  List<Ref<AudioClip>> AvailableClips;

  /// Raises when there are none.
  Ref<AudioClip> GetClip() const;
};

}  // namespace kivo
