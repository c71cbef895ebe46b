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
  /// The clips started lately with the frame each started in, oldest first; nobody but this class clears it.
  static List<std::pair<int, std::string>>& RecentStarts();
  /// The names of the clips that enabled sources are playing now, one-shots aside.
  static List<std::string> PlayingClips();

  /// The engine calls this at the end of each frame.
  static void EndFrame();

 private:
  friend class AudioSource;

  static List<Ref<AudioSource>>& Sources();
  static void NotePlayed(const AudioClip& clip);
};

}  // namespace kivo
