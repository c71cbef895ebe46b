#pragma once

#include "core/objects/component_container.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

/// The container on a child object, if it is saved as a part of the base object above it.
inline Ref<ComponentContainer> SavedPartOn(const Ref<GameObject>& child) {
  const Ref<ComponentContainer> part = child->GetComponent<ComponentContainer>();
  return part && !part->DepthSorting.IsBase() && !part->MySaveState.ignoreSerialize ? part : nullptr;
}

/// The saved parts below an object, in the order of a record's hierarchy. Whatever is no part hides all below it.
inline List<Ref<ComponentContainer>> SavedPartsOf(const Ref<GameObject>& object) {
  List<Ref<ComponentContainer>> parts;
  for (const Ref<GameObject>& child : object->Children()) {
    const Ref<ComponentContainer> part = SavedPartOn(child);
    if (!part) continue;
    parts.Add(part);
    parts.AddAll(SavedPartsOf(child));
  }
  return parts;
}

/// The container's record, made and bound if it has none yet.
inline const RecordPtr& EnsureRecord(const Ref<ComponentContainer>& container) {
  if (!container->MySICC) container->ConstructSerializableObject()->Bind(container);
  return container->MySICC;
}

/// How a part is filed where the object above it lives, from that object's live save state.
using PartFiling = void (*)(SaveState& part, const SaveState& owner);

/// Files each part below an object where the object lives, by `file` (by default in the object's scene alone), gives
/// it a record and marks that filed. A base below keeps its own record and its own filing, for itself and for what lies
/// below it.
void UpdateChildrenRecursively(const Ref<GameObject>& object, const SaveState& owner,
                               PartFiling file = SerializableSaveState::FileLiveInSceneOf);

/// Whether the record is of the class that the container saves itself in.
inline bool RecordFits(const RecordPtr& record, const Ref<ComponentContainer>& container) {
  return record && record->GetUniqueID() == container->ConstructSerializableObject()->GetUniqueID();
}

}  // namespace kivo
