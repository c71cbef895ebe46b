/*
 * Builds small worlds for the save tests: it registers the scenes, makes records and encodes them
 * with the game's own scene encoder into shipped files. Places are registered first, then scenes
 * shipped, then loaded. Clearing the run afterwards makes the next load depend on the files alone.
 */
#include "save_world.h"

#include "core/assets/prefab_path_lookup.h"
#include "engine/data/loader.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "scenes/files/save_commit.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"
#include "support/scene_fixture.h"

namespace kivo::test {

void RegisterTwoPlaces() {
  AddTestProduct("Start, Locations/Place, Locations/Other");
  Scenes::AddToBuildList("Boot", [] {});
  Scenes::AddToBuildList("Empty", [] {});
  Scenes::AddToBuildList("Start", [] {});
  // The list is read when the scene loads, not when it is registered, so a test may set it later.
  Scenes::AddToBuildList("Locations/Place", [] {
    if (!PlaceObjects.empty()) Loader::LoadRoots(Compose("children: " + PlaceObjects));
  });
  Scenes::AddToBuildList("Locations/Other", [] {});
}

std::shared_ptr<SerializableBaseCC> FixedRecord(const std::string& scene, uint32_t id, float x) {
  auto record = std::make_shared<SerializableBaseCC>();
  record->serializableSaveState.IDComponent = IDcomponent(scene, id);
  record->serializableSaveState.CurrentScene = scene;
  record->IsActive = true;
  record->xLocalPos = x;
  return record;
}

std::shared_ptr<Item::SerializableItem> MadeThingRecord(const std::string& path, std::string_view yaml, uint32_t id,
                                                        const std::string& scene) {
  // The lookup and the table it points to must exist as resources before the shared instance is
  // used to add the template.
  AddResource("Data/PrefabPathLookups/_guid", "GUIDPrefabPathLookup: {}");
  AddResource("Data/PrefabPathLookup", "PrefabPathLookup: {guidLookup: Data/PrefabPathLookups/_guid}");
  AddResource(path, yaml);
  PrefabPathLookup::GetSharedInstance()->guidLookup->AddTemplate(path);
  auto record = std::make_shared<Item::SerializableItem>();
  // The id carries the marker for made things in place of a scene name; where the thing stands is
  // told by CurrentScene alone.
  record->serializableSaveState.IDComponent = IDcomponent(ZellSerialization::INSTANTIATED, id);
  record->serializableSaveState.Instantiated = true;
  record->serializableSaveState.PrefabGUID = PrefabPathLookup::GuidOfPath(path);
  record->serializableSaveState.CurrentScene = scene;
  record->IsActive = true;
  record->IsTransferableBetweenLocations = true;
  return record;
}

std::string SceneFile(const std::string& title, const List<RecordPtr>& records, uint32_t highestId) {
  PlaysetScene scene(title, nullptr);
  scene.StartEmpty();
  // Clones go into the temporary scene, so the caller's records stay its own and can be changed or
  // encoded again.
  for (const RecordPtr& record : records) scene.GetOrPopulateActiveStateDict()[record->ID()] = record->Clone();
  scene.HighestID = highestId;
  return ZellSerialization::EncodeScene(&scene);
}

void ShipScene(const std::string& title, const List<RecordPtr>& records, uint32_t highestId) {
  const Path path = PlaysetScene::DefaultSavePathFromSceneTitle("testworld", title);
  if (!Files::Write(path, SceneFile(title, records, highestId))) Raise("Could not ship {}", title);
}

void ForgetTheRun() {
  // Changes still waiting to be written would be found by later reads, so they are dropped before
  // anything is reloaded.
  SaveCommit::DropUnwrittenChanges();
  for (PlaysetScene* scene : PlaysetPlugin::AllScenes()) {
    scene->ClearActiveStateDict();
    scene->ClearOriginalStateDict();
    scene->HighestID = 0;
  }
  ZellSerialization::CameraPositionsDict.clear();
  ZellSerialization::HighestIDDict.clear();
  ZellSerialization::InstantiatedUniqueIDcounter = 0;
  // Recovery comes last, as at a start: it finishes a commit that was cut off after its marker,
  // before any scene is read again.
  SaveCommit::Recover();
}

}  // namespace kivo::test
