/*
 * Keeps track of the containers in play by id, hands out the numbers for spawned objects, and
 * resets the saved world. A container is entered in the main table and, depending on the
 * dictionary being worked with, also in that of the sidewalk or the elevator. The number counter
 * is shared by the whole game; it has to be restored before new ids are handed out and stored
 * afterwards, or numbers already in save files could be given again.
 */
#include "scenes/world/zell_serialization.h"

#include <limits>

#include "characters/character/serializable_character.h"
#include "characters/pools/character_pool.h"
#include "core/objects/component_container.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/scene/scenes.h"
#include "engine/storage/settings.h"
#include "navigation/sidewalk/sidewalk_category_sign.h"
#include "online/gifts/gift_serialization_manager.h"
#include "props/rides/elevator/elevator.h"
#include "scenes/files/cached_file_stream_pool.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/repair/global_save_meta_data.h"

namespace kivo {
namespace {

constexpr int kOpenFileCount = 5;
// Under another key, HasKey would not find the counter already stored, and the restore would go
// through the save files again.
constexpr const char* kCounterKey = "KivoInstantiatedIDCounter";

}  // namespace

REGISTER_COMPONENT(ZellSerialization, Behaviour);
REGISTER_MADE_BY_CODE(ZellSerialization);
REGISTER_STATE(ZellSerialization, is_live_);

Ref<ZellSerialization> ZellSerialization::Instance() {
  if (instance) return instance;
  instance = FindInScene<ZellSerialization>();
  if (!instance) instance = GameObject::Create("ZellSerialization")->AddComponent<ZellSerialization>();
  // Looked up only when the instance is found or created, since later calls return early.
  // SceneHasElevator relies on this result.
  instance->cachedElevator = FindInScene<Elevator>();
  return instance;
}

CachedFileStreamPool& ZellSerialization::FilePool() {
  // Built on the first call and shared by all callers from then on.
  static CachedFileStreamPool filePool(kOpenFileCount);
  return filePool;
}

Ref<GameObject> ZellSerialization::LoadFromBundle(std::string_view path) {
  return path.empty() ? nullptr : Resources::Load<GameObject>(path);
}

void ZellSerialization::AddToPlay(const IDcomponent& id, const Ref<ComponentContainer>& container) {
  // While the flag is off, nothing is entered in any of the tables.
  if (!ShouldFillComponentContainersInPlay) return;
  // An id that is already present now points to the newer container.
  ComponentContainersInPlay[id] = container;
  if (CurrentWorkingCCDict == WorkingWithDict::Sidewalk) AddToComponentContainersInPlayInSidewalk(id, container);
  if (CurrentWorkingCCDict == WorkingWithDict::Elevator) AddToComponentContainersInPlayInElevator(id, container);
}

void ZellSerialization::AddToComponentContainersInPlayInSidewalk(const IDcomponent& id,
                                                                 const Ref<ComponentContainer>& container) {
  ComponentContainersInPlayInSidewalk[id] = container;
}

void ZellSerialization::AddToComponentContainersInPlayInElevator(const IDcomponent& id,
                                                                 const Ref<ComponentContainer>& container) {
  ComponentContainersInPlayInElevator[id] = container;
}

void ZellSerialization::RemoveCC(const Ref<ComponentContainer>& container) {
  // Tests the field itself, because Instance() would create an object merely to remove something
  // from it.
  if (instance) instance->ComponentContainersInPlay.Remove(container->ID());
}

int ZellSerialization::GetNewInstantiatedID() {
  int& counter = InstantiatedUniqueIDcounter;
  // The counter holds the last number given: at 41, the call stores and returns 42. At the largest
  // int it goes to 0, since adding one would overflow.
  return counter = counter == std::numeric_limits<int>::max() ? 0 : counter + 1;
}

void ZellSerialization::RestoreInstantiatedIDCounter() {
  if (!Settings::HasKey(kCounterKey)) {
    // Reading a file raises the counter to the ids in it.
    for (PlaysetScene* scene : PlaysetPlugin::AllScenes()) {
      // Called for its effect on the counter; the dictionary it returns is not used here.
      if (scene->HasActiveSaveFile()) scene->GetOrPopulateActiveStateDict();
    }
  }
  // Takes the larger value, so a stored counter never pulls the present one back. With 120 reached
  // and 100 stored it stays at 120; going back would give out 101 to 120 again.
  InstantiatedUniqueIDcounter = Max(InstantiatedUniqueIDcounter, Settings::GetInt(kCounterKey));
}

void ZellSerialization::StoreInstantiatedIDCounter() {
  Settings::SetInt(kCounterKey, InstantiatedUniqueIDcounter);
  Settings::Save();
}

bool ZellSerialization::IDIsElevatorConstant(const IDcomponent& id) {
  // The number alone is not enough, as it has to come with an elevator scene to count.
  return (id.SceneID == ELEVATOR_FLOOR_ID || id.SceneID == ELEVATOR_SEAT_ID) &&
         PlaysetScene::IsElevatorScene(id.OriginalScene);
}

bool ZellSerialization::SceneHasElevator() { return static_cast<bool>(Instance()->cachedElevator); }

void ZellSerialization::ResetData() {
  for (PlaysetScene* scene : PlaysetPlugin::AllScenes()) scene->ClearActiveStateDict();
  if (CharacterPool::HasInstance()) CharacterPool::Instance()->RemoveItemsFromCacheIfNeeded();
  // Numbering begins again at 1, which relies on the scenes' records having been cleared above;
  // any left over could share an id with a new object.
  InstantiatedUniqueIDcounter = 0;
  CameraPositionsDict.clear();
  GlobalSaveMetaData::ClearAllData();
  SideWalkCategorySign::SetCurrentCategory(CategoryID::Favourite);
  GiftSerializationManager::ResetAll();
  AvatarSerializationManager::GetSharedInstance().ResetAllCurrentOverrides();
  // Saving comes after the reset, so that the cleared overrides are what gets stored.
  AvatarSerializationManager::GetSharedInstance().Save();
}

}  // namespace kivo
