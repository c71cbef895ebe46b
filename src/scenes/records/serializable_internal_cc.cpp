#include "scenes/records/serializable_internal_cc.h"

#include "core/objects/component_container.h"
#include "engine/scene/application.h"
#include "scenes/records/kept_fields.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

REGISTER_RECORD(SerializableInternalCC, 0);
// While playing, saving first takes the scene and the street category that the object belongs to now; the bake's
// records have them from their place. A loaded record lets the next save capture the object again. A copy is bound to
// no object, saved by none, and has no place in the street view.
KEPT_ROOT_RECORD_FIELDS(SerializableInternalCC, ComponentContainer,
                        records::Versions(0, ZellSerialization::BINARY_VERSION_NUMBER, "Unsupported version {}"),
                        records::OnSave([](_& record) {
                          if (Application::IsPlaying()) record.UpdateSceneAndSideWalkCategory();
                        }),
                        records::SavedFrom(&_::serializableSaveState, &ComponentContainer::MySaveState),
                        records::SavedAs(&_::HasBeenSaved, true), records::LoadedAs(&_::HasBeenSaved, false),
                        records::LoadedAs(&_::HasUpdatedSceneAndSidewalkCategory, false),
                        records::NotCloned(&_::HasBeenSaved),
                        records::NotCloned(&_::HasUpdatedSceneAndSidewalkCategory),
                        records::ClonedAs(&_::SidewalkIndex, -1), records::NotCloned(&_::MyCC));

int SerializableInternalCC::GetUniqueID() const { return RecordType::IdOf(*this); }

void SerializableInternalCC::Bind(const Ref<ComponentContainer>& container) {
  MyCC = container;
  container->MySICC = shared_from_this();
}

void SerializableInternalCC::UpdateSceneAndSideWalkCategory() {
  if (HasUpdatedSceneAndSidewalkCategory) return;
  if (!MyCC) {
    Raise("UpdateSceneAndSideWalkCategory: MyCC is null for SICC with id {} and path {}", ID(),
          serializableSaveState.GetPrefabPath());
  }
  const Ref<ComponentContainer> base = MyCC->GetBaseObject();
  // A base object with a part's record would ask itself for ever.
  if (!base || base->MySICC.get() == this) {
    Raise("{} could not find base object for CC with id {} and path {}", MyCC->GetObject()->Path(), MyCC->ID(),
          serializableSaveState.GetPrefabPath());
  }
  if (!base->MySICC) {
    Raise("{} is missing it's SICC! baseObject has id {} and guid {}", base->GetObject()->Path(), base->ID(),
          base->MySaveState.PrefabGUID);
  }
  base->MySICC->UpdateSceneAndSideWalkCategory();
}

void SerializableInternalCC::ForceUpdateSceneAndSideWalkCategoryOnSICC(const std::string& scene, CategoryID category) {
  HasUpdatedSceneAndSidewalkCategory = true;
  serializableSaveState.CurrentScene = scene;
  serializableSaveState.SideWalkCategory = category;
  if (!MyCC) return;
  MyCC->MySaveState.CurrentScene = scene;
  MyCC->MySaveState.SideWalkCategory = category;
}

void SerializableInternalCC::SelectSaveDict(const RecordPtr& sicc, PlaysetScene* scene, bool originalState,
                                            bool isRead) {
  // The caller's pointer may be the very entry that is about to be removed.
  const RecordPtr record = sicc;
  const SerializableSaveState& state = record->serializableSaveState;
  if (state.SideWalkCategory != CategoryID::None) scene = PlaysetScene::SidewalkScene();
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
  if (current && !ZellSerialization::IDIsElevatorConstant(id)) current->RemoveFromActiveDict(id);
  if (PlaysetScene* elevator = PlaysetPlugin::CurrentElevatorScene()) elevator->RemoveFromActiveDict(id);
}

}  // namespace kivo
