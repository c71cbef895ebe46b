#include "interactions/handout/dispenser.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_RECORD(Dispenser::SerializableDispenser, 16);

void Dispenser::SerializableDispenser::Write(SaveDataWriter& writer) const {
  writer.WriteInt(NumberOfDispenseObjects);
  writer.WriteIds(SpawnedIDs);
  SerializableInternalCC::Write(writer);
}

void Dispenser::SerializableDispenser::Read(SaveDataReader& reader) {
  NumberOfDispenseObjects = reader.ReadInt();
  SpawnedIDs.clear();
  const int count = reader.ReadInt();
  for (int left = count; left > 0; --left) {
    if (const std::optional<IDcomponent> id = reader.ReadIDComponentOrLegacyHash()) SpawnedIDs.Add(*id);
  }
  SerializableInternalCC::Read(reader);
}

void Dispenser::SerializableDispenser::Save() {
  const Ref<Dispenser> dispenser = Live<Dispenser>();
  NumberOfDispenseObjects = dispenser->NumberOfDispenseObjects;
  SpawnedIDs = dispenser->spawnedIDs;
  SerializableInternalCC::Save();
}

void Dispenser::RestoreSpawnedIDs(const List<IDcomponent>& savedIDs) {
  spawnedIDs.clear();
  PlaysetScene* cache = PlaysetScene::CacheScene();
  for (const IDcomponent& id : savedIDs) {
    if (!cache || !cache->GetOrPopulateActiveStateDict().Contains(id)) {
      spawnedIDs.Add(id);
      continue;
    }
    ++NumberOfDispenseObjects;
    if (!cache->RemoveFromActiveDict(id)) Log::Error("Failed to remove {} from cache dict!", id);
  }
}

void Dispenser::SerializableDispenser::Load() {
  const Ref<Dispenser> dispenser = Live<Dispenser>();
  dispenser->NumberOfDispenseObjects = NumberOfDispenseObjects;
  dispenser->RestoreSpawnedIDs(SpawnedIDs);
  SerializableInternalCC::Load();
}

}  // namespace kivo
