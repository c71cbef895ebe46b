#pragma once

#include "core/audio/music/map_music.h"

namespace kivo {

class Sun;

/// A day and a night track that cross-fade with the sky, and go on from scene to scene.
class DayAndNightMusic : public MapMusic {
 public:
  Ref<AudioSource> daySource;
  Ref<AudioSource> nightSource;
  /// The scene's sun unless authored.
  Ref<Sun> sunAndMoon;

  /// Seconds into the song.
  static inline float musicTime = 0;

 protected:
  void Awake() override;

 private:
  void LateUpdate() override;
  void SetVolumes();

  float fadeInVolumeModifier = 0;
};

}  // namespace kivo
