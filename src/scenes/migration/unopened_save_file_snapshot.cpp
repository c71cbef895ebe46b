/*
 * Remembers which locations had no shipped or active records in memory, and later clears just
 * those, leaving the others loaded.
 */
#include "scenes/migration/unopened_save_file_snapshot.h"

#include "scenes/registry/playset_plugin.h"

namespace kivo {

void UnopenedSaveFileSnapshot::SnapshotUnopenedScenes() {
  for (PlaysetScene* scene : PlaysetPlugin::GetCurrentApp()->Scenes) {
    if (!scene->IsLocation()) continue;
    if (!scene->OriginalStateDictIsPopulated()) unopenedOriginals.Add(scene);
    if (!scene->ActiveStateDictIsPopulated()) unopenedActive.Add(scene);
  }
}

void UnopenedSaveFileSnapshot::ClearUnopenedScenes() {
  // The exchange empties the list before clearing, so a second call does nothing.
  for (PlaysetScene* scene : std::exchange(unopenedOriginals, {})) scene->ClearOriginalStateDict();
  for (PlaysetScene* scene : std::exchange(unopenedActive, {})) scene->ClearActiveStateDict();
}

}  // namespace kivo
