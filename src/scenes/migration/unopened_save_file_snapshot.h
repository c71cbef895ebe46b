#pragma once

#include "engine/base/list.h"

namespace kivo {

class PlaysetScene;

/// Notes which locations were not in memory before a migration, so that they can be let go after it.
class UnopenedSaveFileSnapshot {
 public:
  void SnapshotUnopenedScenes();
  void ClearUnopenedScenes();

 private:
  List<PlaysetScene*> unopenedOriginals;
  List<PlaysetScene*> unopenedActive;
};

}  // namespace kivo
