#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/list.h"

namespace kivo {

class AudioClip;
class AudioSource;

/// Where the mixed sound goes. Without a device, sounds keep time by the game's frames.
class Audio {
 public:
  /// Plays through the computer's loudspeakers until the program quits; false when it has none.
  static bool OpenDevice();

  /// For tests: from now on every frame's sound is appended to Recording, as interleaved stereo at kMixRate.
  static void StartRecording();
  static std::vector<float>& Recording();

  /// The names of the clips started lately, oldest first, for tests and play scripts.
  static List<std::string>& PlayedClips();
  /// A clip started lately: the frame it started in and the source that started it.
  struct Start {
    int frame = 0;
    std::string clip;
    int source = 0;
    bool operator==(const Start&) const = default;
  };
  /// The clips started lately, oldest first; nobody but this class clears it.
  static List<Start>& RecentStarts();
  /// The names of the clips that enabled sources are playing now, one-shots aside.
  static List<std::string> PlayingClips();

  /// The engine calls this at the end of each frame.
  static void EndFrame();

 private:
  friend class AudioSource;

  static List<Ref<AudioSource>>& Sources();
  static void NotePlayed(const AudioClip& clip, int source);
};

}  // namespace kivo
