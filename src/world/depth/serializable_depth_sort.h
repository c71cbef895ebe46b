#pragma once

#include "core/identity/id_component.h"
#include "scenes/records/record_fwd.h"
#include "world/depth/depth_sort.h"

namespace kivo {

/// What a saved world remembers of a thing's place in depth.
class SerializableDepthSort {
 public:
  int SiblingIndex = 0;
  List<IDcomponent> AttachedBases;
  SortType SortingType = SortType::None;

  /// Saving takes the place among its siblings that the object has now.
  DECLARE_KEPT_RECORD_IN(SerializableDepthSort, DepthSort, ComponentContainer);

  /// Refills the bases attached to the object: in play those of its sorter, in the bake the bases below it.
  void SaveAttachedBases(const Ref<GameObject>& transform, const DepthSort& sorter);
  /// For each base, once the whole scene has been read.
  void LateLoadAttachedBases(DepthSort& sorter) const;
};

}  // namespace kivo
