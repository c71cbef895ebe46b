/*
 * Saves how many objects a dispenser has to give and the ids of those it has spawned. The count is
 * kept directly, while the ids go back through RestoreSpawnedIDs, so the dispenser can act on them
 * instead of having its list overwritten.
 */
#include "interactions/handout/dispenser.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(Dispenser, Dispenser::SerializableDispenser, 16);

namespace {

/// What was eaten or thrown away meanwhile is dispensed again.
void RestoreSpawned(const Dispenser::SerializableDispenser& record, Dispenser& dispenser) {
  dispenser.RestoreSpawnedIDs(record.SpawnedIDs);
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(
    Dispenser::SerializableDispenser, SerializableInternalCC, Dispenser,
    records::Kept(&_::NumberOfDispenseObjects, &Dispenser::NumberOfDispenseObjects),
    records::SavedFrom(records::With<records::IdsOrLegacyHashesCodec<records::Missing::Dropped>>(&_::SpawnedIDs),
                       &Dispenser::spawnedIDs),
    records::OnLoad(&RestoreSpawned));

}  // namespace kivo
