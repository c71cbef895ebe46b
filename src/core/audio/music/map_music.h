#pragma once

#include "core/audio/music/music_beats.h"

namespace kivo {

class Squash;

/// Music that the scenery sways and squashes to, and that obeys the music setting.
class MapMusic : public MusicBeats {
 public:
  float MaxVolume = 1;
  /// These take turns, one on each beat.
  List<Ref<Squash>> Squashes;

 protected:
  void Awake() override;
  void OnUpdate() override;
  void Beat(int beat) override;

  /// Stops and disables the source if it plays though music is off.
  static void ObeyMusicSetting(AudioSource& source);

 private:
  void LateUpdate() override;

  int currentSquashIndex = 0;
};

}  // namespace kivo
