#include "props/machines/farming/serializable_crop_grower.h"

#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_RECORD(CropGrower::SerializableCropGrower, 23);

OBJECT_RECORD_FIELDS(CropGrower::SerializableCropGrower, SerializableInternalCC, &_::serializableTappableObject,
                     &_::serializableLiquidContainer, &_::isTransferrableBetweenLocations, &_::originalState,
                     records::IdOrLegacyHash(&_::seedID), &_::cropCacheIndex, &_::currentGrowthStage,
                     &_::framesPerStage, &_::hasBeenFertilized, &_::producePlucked);

void CropGrower::SerializableCropGrower::Save() {
  const Ref<CropGrower> grower = Live<CropGrower>();
  serializableTappableObject.Save(grower->Tappable);
  serializableLiquidContainer.Save(grower->LiquidHolder);
  isTransferrableBetweenLocations = grower->IsTransferableBetweenLocations(true);
  originalState = grower->originalState;
  seedID = grower->seedID;
  cropCacheIndex = grower->CropCacheIndex;
  currentGrowthStage = grower->CurrentGrowthStage;
  framesPerStage = grower->framesBetweenStates;
  hasBeenFertilized = grower->hasBeenFertilized;
  producePlucked = grower->producePluckedStates;
  SerializableInternalCC::Save();
}

void CropGrower::SerializableCropGrower::Load() {
  const Ref<CropGrower> grower = Live<CropGrower>();
  serializableTappableObject.Load(grower->Tappable);
  serializableLiquidContainer.Load(grower->LiquidHolder);
  grower->originalState = originalState;
  grower->seedID = seedID;
  grower->CropCacheIndex = cropCacheIndex;
  grower->CurrentGrowthStage = currentGrowthStage;
  grower->framesBetweenStates = framesPerStage;
  grower->hasBeenFertilized = hasBeenFertilized;
  SerializableInternalCC::Load();
}

void CropGrower::SerializableCropGrower::PostLoadAll() {
  const Ref<CropGrower> grower = Live<CropGrower>();
  if (grower) grower->RestoreCrop(producePlucked);
  SerializableInternalCC::PostLoadAll();
}

}  // namespace kivo
