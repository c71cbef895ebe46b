#include "props/machines/farming/seed_component.h"

#include "engine/data/register.h"
#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_SUBCOMPONENT(SeedComponent, KivoComponent, IsFertilizer, CropCacheIndex);
REGISTER_STATE(SeedComponent, ProduceHashes);

namespace {

/// An id, or in older files a hash, takes at least four bytes.
constexpr int kSmallestId = 4;

}  // namespace

namespace {

/// Written as any list of ids; old files held hashes, which are read as ids.
struct ProduceCodec {
  static void Write(SaveDataWriter& writer, const List<IDcomponent>& ids) { writer.WriteIds(ids); }
  static void Read(SaveDataReader& reader, List<IDcomponent>& ids) {
    ids.clear();
    for (int left = reader.ReadCount(kSmallestId); left > 0; --left) {
      ids.Add(reader.ReadIDComponentOrLegacyHash().value_or(IDcomponent()));
    }
  }
};

}  // namespace

RECORD_FIELDS(SeedComponent::SerializableSeed, records::With<ProduceCodec>(&_::ProduceHashes));

}  // namespace kivo
