/*
 * Stores, loads and deletes the active states of scenes, keeps the shipped copies in the data
 * directory fit for use, and looks records up across scenes. Active states go through StateIO
 * under the scene's key, while a shipped copy is a plain file whose path comes from the
 * configuration id and the scene title. The lookups populate the scenes that they ask, so a search
 * can read save files.
 */
#include "engine/base/log.h"
#include "engine/storage/paths.h"
#include "engine/storage/settings.h"
#include "scenes/files/save_commit.h"
#include "scenes/files/state_io.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

void PlaysetPlugin::SaveWorldData(ByteView data, const PlaysetScene* scene) {
  Log::Info("SaveWorldData: key: {}, scene: {}", SceneKey(scene), scene->Title());
  StateIO::SaveActiveState(SceneKey(scene), data);
}

ICachedFileStream PlaysetPlugin::LoadWorldData(const PlaysetScene* scene) {
  return StateIO::LoadActiveState(SceneKey(scene));
}

void PlaysetPlugin::DestroyWorldData() {
  Settings::SetInt(kShowResetButtonKey, 0);
  const SaveCommit commit;
  for (PlaysetScene* scene : AllScenes()) {
    StateIO::DeleteActiveState(SceneKey(scene));
    // Deleting the file is not enough: a state still marked as populated would hand out its old
    // records on the next use.
    scene->ClearActiveStateDict();
    scene->ClearOriginalStateDict();
  }
}

void PlaysetPlugin::DeleteCachedOriginals(const PlaysetApp* app) {
  for (const PlaysetScene* scene : app->Scenes) DeleteScene(app, scene);
  DeleteScene(app, PlaysetScene::CacheScene());
  DeleteScene(app, PlaysetScene::SidewalkScene());
}

// A copy is deleted when its bytes differ from the file at the same relative path in the content
// directory. Where either of the two files is absent, the scene is passed over.
void PlaysetPlugin::RefreshDamagedOriginals() {
  const PlaysetApp* app = GetCurrentApp();
  List<const PlaysetScene*> scenes(app->Scenes.begin(), app->Scenes.end());
  scenes.Add(PlaysetScene::CacheScene());
  scenes.Add(PlaysetScene::SidewalkScene());
  for (const PlaysetScene* scene : scenes) {
    const Path copy = PlaysetScene::DefaultSavePathFromSceneTitle(app->ConfigurationId, scene->Title());
    const std::optional<std::string> shipped = Files::Read(Paths::Content() / copy.lexically_relative(Paths::Data()));
    if (!shipped || !Files::Exists(copy) || Files::Read(copy) == shipped) continue;
    Log::Warning("The shipped copy {} is damaged; it is copied afresh from the package",
                 copy.lexically_relative(Paths::Data()).string());
    DeleteScene(app, scene);
  }
}

void PlaysetPlugin::DeleteScene(const PlaysetApp* app, const PlaysetScene* scene) {
  const Path path = PlaysetScene::DefaultSavePathFromSceneTitle(app->ConfigurationId, scene->Title());
  // ReadOriginalState acquires this path from the same pool, so the entry is closed first, even
  // when the file is already gone.
  ZellSerialization::FilePool().Close(path);
  if (!Files::Exists(path)) return;
  if (const FileResult result = Files::Remove(path); !result) {
    Log::Error("Could not delete {}: {}", path.string(), result.Message());
  }
}

void PlaysetPlugin::DestroyGiftData() { StateIO::DeleteGiftState(); }
void PlaysetPlugin::DestroyAvatarData() { StateIO::DeleteAvatarState(); }

// The first scene that holds the id wins, and `scene` then names it. When none does, both the
// result and `scene` are null.
RecordPtr PlaysetPlugin::FindSerializableInAnyDictionary(const IDcomponent& idComponent, PlaysetScene*& scene) {
  for (PlaysetScene* candidate : AllScenes()) {
    scene = candidate;
    if (RecordPtr record = scene->GetOrPopulateActiveStateDict().Get(idComponent)) return record;
  }
  scene = nullptr;
  return nullptr;
}

RecordPtr PlaysetPlugin::FindSerializableInRelevantStateDicts(const IDcomponent& id) {
  PlaysetScene* elevator = ZellSerialization::SceneHasElevator() ? CurrentElevatorScene() : nullptr;
  // The order decides when an id stands in more than one state: sidewalk, then elevator, then
  // current scene. A null scene is passed over.
  for (PlaysetScene* scene : {PlaysetScene::SidewalkScene(), elevator, CurrentScene()}) {
    if (RecordPtr record = scene ? scene->GetOrPopulateActiveStateDict().Get(id) : nullptr) return record;
  }
  return nullptr;
}

std::string PlaysetPlugin::TitleOfDictionaryHolding(const IDcomponent& id) {
  PlaysetScene* scene = nullptr;
  return FindSerializableInAnyDictionary(id, scene) ? scene->Title() : "none";
}

}  // namespace kivo
