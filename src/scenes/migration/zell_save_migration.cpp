/*
 * The first scene to arrive opens a run, and reading the other saved scenes brings those in older
 * formats back into DoMigration, nested within it. The shared static state tells the nested calls
 * from the opening one, which alone records the migration and closes the run. Each scene is
 * reconciled by SceneMigration and then written.
 */
#include "scenes/migration/zell_save_migration.h"

#include "engine/storage/settings.h"
#include "scenes/files/save_commit.h"
#include "scenes/migration/scene_migration.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/repair/playset_scene_save_utils.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

constexpr const char* kMigrationsKey = "save_migrations_made";

}  // namespace

void ZellSaveMigration::DoMigration(PlaysetScene* scene, int version) {
  // Stops a scene that the current run has already taken on from being migrated twice.
  if (!migratedScenes.AddOnce(scene)) return;
  didMigrationThisPlaySession = true;
  const SaveCommit commit;
  const bool opens_run = migrationTriggerScene == nullptr;
  try {
    if (opens_run) {
      migrationTriggerScene = scene;
      // Must come before the forced reading, or every location would count as already open and
      // stay in memory.
      unopenedSaveFileSnapshot.SnapshotUnopenedScenes();
      SaveMigrationInfo(version);
    }
    // The other scenes have to be in memory before this one is reconciled: the search for an id
    // passes over locations that are not populated, and a moved thing would be added again.
    ForceReadUnmigratedScenes();
    SceneMigration(scene, version).Run();
    if (opens_run) ForceReadUnmigratedScenes();
  } catch (const std::exception&) {
    // Without this, migrationTriggerScene would stay set after a failure, and no later call could
    // open a run.
    if (opens_run) CloseRun();
    throw;
  }
  if (opens_run) CloseRun();
  ZellSerialization::WriteScene(scene);
  PlaysetSceneSaveUtils::DetectNakedCharacters();
}

void ZellSaveMigration::CloseRun() {
  unopenedSaveFileSnapshot.ClearUnopenedScenes();
  migrationTriggerScene = nullptr;
  migratedScenes.clear();
}

void ZellSaveMigration::ForceReadUnmigratedScenes() {
  // A copy, so the filtering and the two additions leave the app's own list alone.
  List<PlaysetScene*> scenes = PlaysetPlugin::GetCurrentApp()->Scenes;
  scenes.RemoveIf([](const PlaysetScene* scene) { return !scene->IsLocation(); });
  scenes.Add(PlaysetScene::CacheScene());
  scenes.Add(PlaysetScene::SidewalkScene());
  for (PlaysetScene* scene : scenes) {
    if (!migratedScenes.Contains(scene) && scene->HasActiveSaveFile()) scene->GetOrPopulateActiveStateDict();
  }
}

// Reads the original, sidewalk and cache scenes if need be; any other scene counts only when
// already populated.
bool ZellSaveMigration::DoesIDExistInAnyActiveStateDict(const IDcomponent& id, PlaysetScene* originalScene) {
  return std::ranges::any_of(PlaysetPlugin::AllScenes(), [&](PlaysetScene* scene) {
    const bool always_read = scene == originalScene || scene->IsSideWalkScene() || scene->IsCacheScene();
    return (always_read || scene->ActiveStateDictIsPopulated()) && scene->GetOrPopulateActiveStateDict().Contains(id);
  });
}

RecordPtr ZellSaveMigration::TryGetSICCFromReverseMigration(const IDcomponent& idComponent) {
  PlaysetScene* scene = PlaysetPlugin::GetPlaysetScene(idComponent.OriginalScene);
  if (!scene) return nullptr;
  RecordPtr record = scene->GetOrPopulateOriginalStateDict().Get(idComponent);
  // The record outlives the cleared dictionary because the shared pointer holds it.
  scene->ClearOriginalStateDict();
  return record;
}

std::string ZellSaveMigration::GetMigrationInfo() { return Settings::GetString(kMigrationsKey); }

// Called only by the scene that opens a run, so a run adds one entry, with that scene's version.
void ZellSaveMigration::SaveMigrationInfo(int version) {
  const std::string earlier = GetMigrationInfo();
  Settings::SetString(kMigrationsKey, fmt::format("{}{}{} -> {}", earlier, earlier.empty() ? "" : ";", version,
                                                  ZellSerialization::BINARY_VERSION_NUMBER));
  Settings::Save();
}

}  // namespace kivo
