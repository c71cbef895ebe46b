/*
 * Registers the seed's scene fields and its state, and ties the list of grown produce, but not the
 * crop index, to the saved record.
 */
#include "props/machines/farming/seed_component.h"

#include "engine/data/register.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_SUBCOMPONENT(SeedComponent, KivoComponent, IsFertilizer, CropCacheIndex);
REGISTER_STATE(SeedComponent, ProduceHashes);

KEPT_RECORD_FIELDS(
    SeedComponent::SerializableSeed, SeedComponent,
    records::Kept(records::With<records::IdsOrLegacyHashesCodec<records::Missing::Kept>>(&_::ProduceHashes),
                  &SeedComponent::ProduceHashes));

}  // namespace kivo
