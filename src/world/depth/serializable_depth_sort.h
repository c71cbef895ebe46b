#pragma once

#include "core/identity/id_component.h"
#include "scenes/records/record_fwd.h"
#include "world/depth/depth_sort.h"

namespace kivo {

class SaveDataReader;
class SaveDataWriter;

/// What a saved world remembers of a thing's place in depth.
class SerializableDepthSort {
 public:
  int SiblingIndex = 0;
  List<IDcomponent> AttachedBases;
  SortType SortingType = SortType::None;

  DECLARE_RECORD(SerializableDepthSort);
  SerializableDepthSort Clone() const { return *this; }

  /// With the place among its siblings that the object has now.
  void Save(const DepthSort& sorter, const ComponentContainer& object);
  void SaveAttachedBases(const Ref<GameObject>& transform, const DepthSort& sorter);
  void Load(DepthSort& owner) const;
  /// For each base, once the whole scene has been read.
  void LateLoadAttachedBases(DepthSort& sorter) const;

 private:
  void Save(const DepthSort& owner);
};

}  // namespace kivo
