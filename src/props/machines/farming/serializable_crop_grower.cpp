#include "props/machines/farming/serializable_crop_grower.h"

#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(CropGrower, CropGrower::SerializableCropGrower, 23);

// Whether the crop may travel and which of its produce were plucked are kept in the file but never loaded: the grower
// finds them out again from what grows on it.
KEPT_OBJECT_RECORD_FIELDS(CropGrower::SerializableCropGrower, SerializableInternalCC, CropGrower,
                          records::Kept(&_::serializableTappableObject, &CropGrower::Tappable),
                          records::Kept(&_::serializableLiquidContainer, &CropGrower::LiquidHolder),
                          records::SavedFrom(&_::isTransferrableBetweenLocations,
                                             [](const CropGrower& grower) {
                                               return grower.IsTransferableBetweenLocations(true);
                                             }),
                          records::Kept(&_::originalState, &CropGrower::originalState),
                          records::Kept(records::IdOrLegacyHash(&_::seedID), &CropGrower::seedID),
                          records::Kept(&_::cropCacheIndex, &CropGrower::CropCacheIndex),
                          records::Kept(&_::currentGrowthStage, &CropGrower::CurrentGrowthStage),
                          records::Kept(&_::framesPerStage, &CropGrower::framesBetweenStates),
                          records::Kept(&_::hasBeenFertilized, &CropGrower::hasBeenFertilized),
                          records::SavedFrom(&_::producePlucked, &CropGrower::producePluckedStates));

void CropGrower::SerializableCropGrower::PostLoadAll() {
  const Ref<CropGrower> grower = Live<CropGrower>();
  if (grower) grower->RestoreCrop(producePlucked);
  SerializableInternalCC::PostLoadAll();
}

}  // namespace kivo
