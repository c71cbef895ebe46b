#include "characters/pools/character_pool.h"
#include "core/containers/container.h"
#include "core/identity/unique_id_counter.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "engine/graphics/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "navigation/sidewalk/sidewalk_toggle_controller.h"
#include "online/gifts/gift_serialization_manager.h"
#include "qa/diagnostics/diagnostics.h"
#include "scenes/entries/load_world_handler.h"
#include "scenes/files/save_commit.h"
#include "scenes/records/saved_parts.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

/// Pooled characters, and whatever else outlasts the scene, are not part of it; nor are the parts of what is left out.
bool IsSavedWithScene(const Ref<ComponentContainer>& container) {
  if (!container || container->MySaveState.ignoreSerialize || container->GetObject()->IsKeptAcrossScenes())
    return false;
  const Ref<ComponentContainer> base = container->GetBaseObject();
  return !base || !base->MySaveState.ignoreSerialize;
}

}  // namespace

void ZellSerialization::SaveWorld(bool pauseSaving) {
  if (!IsLoaded) return;
  const SaveCommit commit;
  GiftSerializationManager::Save();
  Diagnostics::Save();
  if (is_live_ && FindInScene<LoadWorldHandler>()) SaveLocation(pauseSaving);
  // Last, since settling a machine may have made things; the scene files follow when the commit goes.
  StoreInstantiatedIDCounter();
  SaveCommit::RetryUnwrittenChanges();
}

void ZellSerialization::SaveLocation(bool pauseSaving) {
  PlaysetScene* scene = PlaysetPlugin::CurrentScene();
  PlaysetScene* elevator = cachedElevator ? PlaysetPlugin::CurrentElevatorScene() : nullptr;
  // Until then, wrapped things are still active and nothing knows what rests on it.
  if (awaiting_loaded_all_) FinishLoading();

  // One part that fails must not cost the player the rest of her world.
  Guarded([] { AvatarSerializationManager::GetSharedInstance().Save(); });
  Guarded([&] { GoingToSaveWorld(pauseSaving); });
  if (const auto counter = FindInScene<UniqueIDcounter>()) scene->HighestID = counter->CurrentCount();
  const List<Ref<ComponentContainer>> saved = SerializeComponentContainersInScene(scene);
  if (Camera::Main()) CameraPositionsDict[scene->Title()] = Camera::Main()->Position().x;
  if (!pauseSaving) {
    is_live_ = false;
    // The street view goes with the scene: emptying its row must not bring the next characters along.
    SideWalkToggleController::ShowSidewalk = false;
    if (CharacterPool::HasInstance()) Guarded([] { CharacterPool::Instance()->ReturnAllCharacters(true); });
    if (const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance()) floor->PoolAllSilhouettes();
  }

  // All are encoded before any is handed over, so that a failure leaves the old files as a whole.
  List<std::pair<PlaysetScene*, std::string>> files;
  for (PlaysetScene* each : {scene, elevator, PlaysetScene::CacheScene(), PlaysetScene::SidewalkScene()}) {
    if (each && each->ActiveStateDictIsPopulated()) files.Add({each, EncodeScene(each)});
  }
  for (const auto& [each, bytes] : files) PlaysetPlugin::SaveWorldData(bytes, each);

  if (pauseSaving) {
    for (const Ref<ComponentContainer>& container : saved) {
      if (container->MySICC) container->MySICC->ClearSaveFlags();
    }
    return;
  }
  // Should the disk refuse the files, the next visit reads them from the commit's memory.
  ComponentContainersInPlay.clear();
  for (PlaysetScene* left : {scene, elevator}) {
    if (!left) continue;
    left->ClearActiveStateDict();
    left->ClearOriginalStateDict();
  }
  PlaysetScene::SidewalkScene()->ClearOriginalStateDict();
}

List<Ref<ComponentContainer>> ZellSerialization::SerializeComponentContainersInScene(PlaysetScene* scene) {
  List<Ref<ComponentContainer>> containers = FindAllInScene<ComponentContainer>(Inactive::Include);
  // Before any record shows what a closed thing holds.
  Guarded([&] { Container::RememberAllBeforeSave(containers); });
  // Clothes put on at load are left out of saves, but not once a thing of the player's is in them: the thing's record
  // names them as its parent, so they are saved whole, as they are when their wearer leaves.
  for (const Ref<ComponentContainer>& container : containers) {
    if (!container->DepthSorting.IsBase() || !IsSavedWithScene(container)) continue;
    for (Ref<GameObject> above = container->GetObject()->Parent(); above; above = above->Parent()) {
      if (const Ref<ComponentContainer> holder = above->GetComponent<ComponentContainer>())
        CharacterPool::SaveWholeIfWornAtLoad(holder);
    }
  }
  List<Ref<ComponentContainer>> saved;
  saved.reserve(containers.size());
  for (const Ref<ComponentContainer>& container : containers) {
    if (!IsSavedWithScene(container)) continue;
    saved.Add(container);
    if (Application::IsPlaying()) {
      Guarded([&] { SaveCC(container); });
    } else if (container->ID().HasData()) {
      EnsureRecord(container)->Save();
      SerializableInternalCC::SelectSaveDict(container->MySICC, scene, true, false);
    }
  }
  return saved;
}

void ZellSerialization::SaveCC(const Ref<ComponentContainer>& container) {
  const RecordPtr record = EnsureRecord(container);
  if (record->HasBeenSaved) return;
  record->Save();
  PlaysetScene* scene = PlaysetPlugin::GetPlaysetScene(record->serializableSaveState.CurrentScene);
  SerializableInternalCC::SelectSaveDict(record, scene, false, false);
}

}  // namespace kivo
