#include "interactions/handout/dispenser.h"
#include "scenes/records/record_fields.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_scene.h"

namespace kivo {

REGISTER_RECORD(Dispenser::SerializableDispenser, 16);

OBJECT_RECORD_FIELDS(Dispenser::SerializableDispenser, SerializableInternalCC, &_::NumberOfDispenseObjects,
                     records::With<records::IdsOrLegacyHashesCodec<records::Missing::Dropped>>(&_::SpawnedIDs));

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
