#pragma once

#include "props/machines/farming/crop_grower.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

/// What a plant pot remembers: its hole, its water, and how far its crop has grown.
class CropGrower::SerializableCropGrower : public kivo::SerializableInternalCC {
 public:
  TappableObject::SerializableTappableObject serializableTappableObject;
  LiquidContainer::SerializableLiquidContainer serializableLiquidContainer;
  bool isTransferrableBetweenLocations = false;
  bool originalState = true;
  std::optional<IDcomponent> seedID;
  int cropCacheIndex = -1;
  int currentGrowthStage = -1;
  int framesPerStage = 6;
  bool hasBeenFertilized = false;
  List<bool> producePlucked;

  DECLARE_KEPT_OBJECT_RECORD();
  void PostLoadAll() override;
};

}  // namespace kivo
