#pragma once

#include "core/update/counted_behaviour.h"

namespace kivo {

/// A setting for the depth sorter beside it.
class DepthSortExtender : public CountedBehaviour {
 public:
  /// The bases below it are collected at the start instead of being restored from the save.
  bool forceUpdateAttachableBasesOnStart = false;

 protected:
  void Awake() override;
};

}  // namespace kivo
