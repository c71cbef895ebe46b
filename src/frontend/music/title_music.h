#pragma once

#include "core/audio/music/music_beats.h"

namespace kivo {

class AudioClip;
class BeatSway;
class Squash;

/// The start screen's own tune: a short intro, then a loop to whose beats the play button squashes and the logo
/// rocks. It keeps quiet while the player has switched music off.
class TitleMusic : public MusicBeats {
 public:
  static constexpr float kStartDelay = 0.2f;

  /// The play button's squash.
  Ref<Squash> PlayGameButton;
  /// The title logo, which leans to the left on beats 0 and 4 and to the right on 2 and 6.
  Ref<BeatSway> logo;
  /// May be empty.
  Ref<AudioClip> IntroClip;
  Ref<AudioClip> LoopClip;

 protected:
  void Awake() override;
  void Start() override;
  void OnPause(bool paused) override;
  void Beat(int beat) override;

 private:
  Routine DelayedStart();
  Routine LoopRoutine();
};

}  // namespace kivo
