// Which scene's state an object's record is filed in: the location, its elevator, the street view or the cache.

#include "characters/character/serializable_character.h"
#include "scenes/records/saved_parts.h"
#include "scenes/records/serializable_base_cc.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

// Works out which scene a record is filed in and moves it to that scene's dictionary. A part's
// record does not file itself: it asks the record of its base object, which stamps the current
// scene on its live state and walks down its parts to file them like itself.
// HasUpdatedSceneAndSidewalkCategory ends repeated requests. SelectSaveDict then reads the scene
// and category from the record's saved state to choose the dictionary.
bool IsOpenScene(const std::string& title) {
  if (title == PlaysetPlugin::CurrentSceneName()) return true;
  return ZellSerialization::SceneHasElevator() && title == PlaysetPlugin::GetElevatorSceneNameForCurrentScene();
}

}  // namespace

// A child without a container, or one that is a base itself, ends its branch: nothing beneath it
// is visited from here. Parts further down are still filed like the topmost `owner`, not like
// their direct parent.
void UpdateChildrenRecursively(const Ref<GameObject>& object, const SaveState& owner, PartFiling file) {
  for (const Ref<GameObject>& child : object->Children()) {
    const Ref<ComponentContainer> part = child->GetComponent<ComponentContainer>();
    if (!part || part->DepthSorting.IsBase()) continue;
    file(part->MySaveState, owner);
    EnsureRecord(part)->HasUpdatedSceneAndSidewalkCategory = true;
    UpdateChildrenRecursively(child, owner, file);
  }
}

void SerializableInternalCC::UpdateSceneAndSideWalkCategory() {
  if (HasUpdatedSceneAndSidewalkCategory) return;
  if (!MyCC) {
    Raise("UpdateSceneAndSideWalkCategory: MyCC is null for SICC with id {} and path {}", ID(),
          serializableSaveState.GetPrefabPath());
  }
  // GetBaseObject climbs direct parents only, so a plain object in between cuts the part off from
  // its base.
  const Ref<ComponentContainer> base = MyCC->GetBaseObject();
  // A base object with a part's record would ask itself for ever.
  if (!base || base->MySICC.get() == this) {
    Raise("{} could not find base object for CC with id {} and path {}", MyCC->GetObject()->HierarchyName(), MyCC->ID(),
          serializableSaveState.GetPrefabPath());
  }
  if (!base->MySICC) {
    Raise("{} is missing it's SICC! baseObject has id {} and guid {}", base->GetObject()->HierarchyName(), base->ID(),
          base->MySaveState.PrefabGUID);
  }
  base->MySICC->UpdateSceneAndSideWalkCategory();
}

// The flag is set too, so a later UpdateSceneAndSideWalkCategory returns early and leaves this
// choice standing. A bound container gets the same filing, which keeps live and saved state in
// step.
void SerializableInternalCC::ForceUpdateSceneAndSideWalkCategoryOnSICC(const std::string& scene, CategoryID category) {
  HasUpdatedSceneAndSidewalkCategory = true;
  serializableSaveState.FileIn(scene, category);
  if (MyCC) serializableSaveState.FileLive(MyCC->MySaveState);
}

void SerializableInternalCC::SelectSaveDict(const RecordPtr& sicc, PlaysetScene* scene, bool originalState,
                                            bool isRead) {
  // The caller's pointer may be the very entry that is about to be removed.
  const RecordPtr record = sicc;
  const SerializableSaveState& state = record->serializableSaveState;
  if (state.SideWalkCategory != CategoryID::None) scene = PlaysetScene::SidewalkScene();
  // Runs before the cache is chosen, so a record bound for the cache still needs a scene here
  // unless `originalState` is set; a null one raises.
  if (!originalState) RemoveFromOtherDicts(record, scene, record->ID());
  if (state.CurrentScene == PlaysetPlugin::CACHE_SCENE) scene = PlaysetScene::CacheScene();
  if (!scene) Raise("Object {} sits in faulty scene", state.ToString());
  scene->PutInKivoObjectDict(record, originalState, isRead);
}

void SerializableInternalCC::RemoveFromOtherDicts(const RecordPtr& sicc, PlaysetScene* scene, const IDcomponent& id) {
  if (!scene) Raise("Object {} sits in faulty scene", sicc->serializableSaveState.ToString());
  scene->RemoveFromActiveDict(id);
  PlaysetScene::SidewalkScene()->RemoveFromActiveDict(id);
  PlaysetScene* current = PlaysetPlugin::CurrentScene();
  // An elevator constant is spared by this step only; the removal from `scene` above applies to it
  // as well.
  if (current && !ZellSerialization::IDIsElevatorConstant(id)) current->RemoveFromActiveDict(id);
  if (PlaysetScene* elevator = PlaysetPlugin::CurrentElevatorScene()) elevator->RemoveFromActiveDict(id);
}

void SerializableBaseCC::UpdateSceneAndSideWalkCategory() {
  if (HasUpdatedSceneAndSidewalkCategory) return;
  // An unbound record also goes this way, and the internal version raises for it.
  if (!MyCC || !MyCC->DepthSorting.IsBase()) return SerializableInternalCC::UpdateSceneAndSideWalkCategory();
  HasUpdatedSceneAndSidewalkCategory = true;
  MyCC->MySaveState.CurrentScene = PlaysetPlugin::CurrentSceneName();
  UpdateChildrenRecursively(MyCC->GetObject(), MyCC->MySaveState);
}

void SerializableBaseCC::FileWhereItLives(const ComponentContainer& owner) {
  if (owner.DepthSorting.IsBase()) UpdateSceneAndSideWalkCategory();
}

bool SerializableBaseCC::KeepsItsDepth(const ComponentContainer& /*owner*/) const {
  return !MyCC.Is<Character>() || CCIsInOpenScene(MyCC);
}

// Reads the live state, whereas SICCIsInOpenScene reads the saved one.
bool SerializableBaseCC::CCIsInOpenScene(const Ref<ComponentContainer>& container) {
  return IsOpenScene(container->MySaveState.CurrentScene);
}

bool SerializableBaseCC::SICCIsInOpenScene(const SerializableInternalCC& record) {
  return IsOpenScene(record.serializableSaveState.CurrentScene);
}

}  // namespace kivo
