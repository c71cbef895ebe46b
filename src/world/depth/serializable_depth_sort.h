#pragma once

#include "core/identity/id_component.h"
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

  static SerializableDepthSort Read(SaveDataReader& reader);
  void Write(SaveDataWriter& writer) const;
  SerializableDepthSort Clone() const { return *this; }

  void Save(const Ref<GameObject>& transform, const DepthSort& sorter);
  void SaveAttachedBases(const Ref<GameObject>& transform, const DepthSort& sorter);
  void Load(DepthSort& sorter) const { sorter.SiblingIndex = SiblingIndex; }
  /// For each base, once the whole scene has been read.
  void LateLoadAttachedBases(DepthSort& sorter) const;
};

}  // namespace kivo
