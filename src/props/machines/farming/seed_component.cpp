#include "props/machines/farming/seed_component.h"

#include "engine/data/register.h"
#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_SUBCOMPONENT(SeedComponent, KivoComponent, IsFertilizer, CropCacheIndex);
REGISTER_STATE(SeedComponent, ProduceHashes);

RECORD_FIELDS(SeedComponent::SerializableSeed,
              records::With<records::IdsOrLegacyHashesCodec<records::Missing::Kept>>(&_::ProduceHashes));

}  // namespace kivo
