#include "scenes/records/serializable_base_cc.h"

#include "characters/character/character.h"
#include "core/items/item.h"
#include "core/playset_object/playset_object.h"
#include "scenes/records/record_fields.h"
#include "scenes/records/saved_parts.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

constexpr int kLastVersionWithSecondPosition = 4;

bool IsOpenScene(const std::string& title) {
  if (title == PlaysetPlugin::CurrentSceneName()) return true;
  return ZellSerialization::SceneHasElevator() && title == PlaysetPlugin::GetElevatorSceneNameForCurrentScene();
}

void UpdateChildrenRecursively(const Ref<GameObject>& object, const std::string& scene) {
  for (const Ref<GameObject>& child : object->Children()) {
    const Ref<ComponentContainer> part = child->GetComponent<ComponentContainer>();
    if (!part || part->DepthSorting.IsBase()) continue;
    part->MySaveState.CurrentScene = scene;
    EnsureRecord(part)->HasUpdatedSceneAndSidewalkCategory = true;
    UpdateChildrenRecursively(child, scene);
  }
}

}  // namespace

REGISTER_RECORD(SerializableBaseCC, 1);

// The rotation stands twice in the file; files up to version 4 hold the position twice as well.
OBJECT_RECORD_FIELDS(SerializableBaseCC, SerializableInternalCC,
                     records::Versions(0, ZellSerialization::BINARY_VERSION_NUMBER,
                                       "Invalid version {} when reading SerializableDepthSort!"),
                     &_::IsActive, &_::SerializableDepthSort, records::Finite(&_::zRot), &_::Hierarchy,
                     records::Finite(&_::xLocalPos), records::Finite(&_::yLocalPos), &_::parentID, &_::parentBaseID,
                     records::Finite(&_::zRot),
                     records::Until(kLastVersionWithSecondPosition, records::Finite(&_::xLocalPos)),
                     records::Until(kLastVersionWithSecondPosition, records::Finite(&_::yLocalPos)));

void SerializableBaseCC::Save() {
  const Ref<GameObject> object = MyCC->GetObject();
  if (MyCC->DepthSorting.IsBase()) {
    UpdateSceneAndSideWalkCategory();
    Hierarchy.clear();
    SaveHierarchy(object, Hierarchy);
    if (const auto thing = Live<PlaysetObject>(); thing && !MyCC->OnSaveHierarchyDebug.IsEmpty()) {
      MyCC->OnSaveHierarchyDebug(thing->GetBasiestPlaysetObject()->GetObject(), Hierarchy);
    }
    IsActive = object->ActiveSelf();
  }
  if (!MyCC.Is<Character>() || CCIsInOpenScene(MyCC)) SerializableDepthSort.Save(object, MyCC->DepthSorting);
  SaveParentAndPose();
  SerializableInternalCC::Save();
}

void SerializableBaseCC::SaveParentAndPose() {
  const Ref<GameObject> object = MyCC->GetObject();
  Ref<ComponentContainer> parent;
  if (MyCC->DepthSorting.IsBase() && object->Parent()) parent = object->Parent()->GetComponent<ComponentContainer>();
  if (parent && parent->MySaveState.ignoreSerialize) return;

  xLocalPos = object->LocalPosition().x;
  yLocalPos = object->LocalPosition().y;
  zRot = object->LocalEulerAngles().z;
  NullifyParentIDs();
  if (parent) {
    parentID = parent->ID();
    if (const Ref<ComponentContainer> base = parent->GetBaseObject()) parentBaseID = base->ID();
  } else if (const auto thing = Live<PlaysetObject>(); thing && thing->IsInWater()) {
    yLocalPos = thing->GetCurWaterPosY();
  }
}

void SerializableBaseCC::SaveHierarchy(const Ref<GameObject>& transform, List<IDcomponent>& ids) {
  for (const Ref<ComponentContainer>& part : SavedPartsOf(transform)) {
    EnsureRecord(part)->serializableSaveState.Save(part);
    ids.Add(part->ID());
  }
}

void SerializableBaseCC::UpdateSceneAndSideWalkCategory() {
  if (HasUpdatedSceneAndSidewalkCategory) return;
  if (!MyCC || !MyCC->DepthSorting.IsBase()) return SerializableInternalCC::UpdateSceneAndSideWalkCategory();
  HasUpdatedSceneAndSidewalkCategory = true;
  MyCC->MySaveState.CurrentScene = PlaysetPlugin::CurrentSceneName();
  UpdateChildrenRecursively(MyCC->GetObject(), MyCC->MySaveState.CurrentScene);
}

bool SerializableBaseCC::CCIsInOpenScene(const Ref<ComponentContainer>& container) {
  return IsOpenScene(container->MySaveState.CurrentScene);
}

bool SerializableBaseCC::SICCIsInOpenScene(const SerializableInternalCC& record) {
  return IsOpenScene(record.serializableSaveState.CurrentScene);
}

}  // namespace kivo
