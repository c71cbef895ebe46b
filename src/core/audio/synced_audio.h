#pragma once

#include <string>

#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"

namespace kivo {

class AudioParams;

/// Keeps sounds with the same key in step, such as two radios or the instruments of a band.
struct SyncedAudio {
  static inline OrderedMap<std::string, List<Ref<AudioParams>>> AllSyncs;

  bool enabled = false;
  std::string key;
  /// Deprecated; only counts without a key.
  int SyncKey = 0;
  Ref<AudioParams> audioParams;

  void OnAudioStart(const Ref<AudioParams>& ap);
  void OnAudioStop();
};

}  // namespace kivo
