#pragma once

#include "engine/storage/files.h"

namespace kivo {

class PlaysetScene;

/// Resets, once, the hair and beards that files of version 13 hold.
class World182HairLivepatch {
 public:
  static bool IsEligible();
  static void Patch(const List<PlaysetScene*>& scenes);

 private:
  /// -1 when there is none to read.
  static int ReadSaveFileVersion(const Path& path);
};

}  // namespace kivo
