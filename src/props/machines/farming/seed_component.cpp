#include "props/machines/farming/seed_component.h"

#include "engine/data/register.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_SUBCOMPONENT(SeedComponent, KivoComponent, IsFertilizer, CropCacheIndex);
REGISTER_STATE(SeedComponent, ProduceHashes);

namespace {

/// An id, or in older files a hash, takes at least four bytes.
constexpr int kSmallestId = 4;

}  // namespace

SeedComponent::SerializableSeed SeedComponent::SerializableSeed::Read(SaveDataReader& reader) {
  SerializableSeed record;
  const int count = reader.ReadCount(kSmallestId);
  for (int i = 0; i < count; ++i) {
    record.ProduceHashes.Add(reader.ReadIDComponentOrLegacyHash().value_or(IDcomponent()));
  }
  return record;
}

void SeedComponent::SerializableSeed::Write(SaveDataWriter& writer) const { writer.WriteIds(ProduceHashes); }

}  // namespace kivo
