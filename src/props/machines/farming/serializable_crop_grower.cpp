#include "props/machines/farming/serializable_crop_grower.h"

#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_RECORD(CropGrower::SerializableCropGrower, 23);

void CropGrower::SerializableCropGrower::Write(SaveDataWriter& writer) const {
  serializableTappableObject.Write(writer);
  serializableLiquidContainer.Write(writer);
  writer.WriteBool(isTransferrableBetweenLocations);
  writer.WriteBool(originalState);
  writer.WriteId(seedID);
  writer.WriteInt(cropCacheIndex);
  writer.WriteInt(currentGrowthStage);
  writer.WriteInt(framesPerStage);
  writer.WriteBool(hasBeenFertilized);
  writer.WriteInt(producePlucked.Count());
  for (const bool plucked : producePlucked) writer.WriteBool(plucked);
  SerializableInternalCC::Write(writer);
}

void CropGrower::SerializableCropGrower::Read(SaveDataReader& reader) {
  serializableTappableObject = TappableObject::SerializableTappableObject::Read(reader);
  serializableLiquidContainer = LiquidContainer::SerializableLiquidContainer::Read(reader);
  isTransferrableBetweenLocations = reader.ReadBool();
  originalState = reader.ReadBool();
  seedID = reader.ReadIDComponentOrLegacyHash();
  cropCacheIndex = reader.ReadInt();
  currentGrowthStage = reader.ReadInt();
  framesPerStage = reader.ReadInt();
  hasBeenFertilized = reader.ReadBool();
  producePlucked.clear();
  for (int left = reader.ReadCount(1); left > 0; --left) producePlucked.Add(reader.ReadBool());
  SerializableInternalCC::Read(reader);
}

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
