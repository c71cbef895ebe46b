#include "world/stains/serializable_stain_maker.h"

#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_RECORD(StainMaker::SerializableStainMaker, 27);

namespace {

constexpr int kBytesPerStain = 44;

/// In the order of the file.
auto FloatsOf(auto& stain) {
  return std::array{&stain.color.r,    &stain.color.g,     &stain.color.b,    &stain.color.a,
                    &stain.size.width, &stain.size.height, &stain.position.x, &stain.position.y};
}

}  // namespace

void StainMaker::SerializableStainMaker::Write(SaveDataWriter& writer) const {
  writer.WriteInt(PlacedDecals.Count());
  for (const Decals::Decal& stain : PlacedDecals) {
    writer.WriteInt(stain.index);
    for (const float* value : FloatsOf(stain)) writer.WriteFloat(*value);
    writer.WriteInt(stain.spriteIndex);
    writer.WriteInt(stain.rotation);
  }
  SerializableBaseCC::Write(writer);
}

void StainMaker::SerializableStainMaker::Read(SaveDataReader& reader) {
  PlacedDecals.assign(reader.ReadCount(kBytesPerStain), Decals::Decal());
  for (Decals::Decal& stain : PlacedDecals) {
    stain.index = reader.ReadInt();
    for (float* value : FloatsOf(stain)) *value = reader.ReadFloat();
    stain.spriteIndex = reader.ReadInt();
    stain.rotation = reader.ReadInt();
  }
  SerializableBaseCC::Read(reader);
}

void StainMaker::SerializableStainMaker::Save() {
  const Ref<StainMaker> maker = Live<StainMaker>();
  PlacedDecals = maker->SaveStains ? maker->StainReceiver.PlacedDecals : List<Decals::Decal>();
  SerializableBaseCC::Save();
}

void StainMaker::SerializableStainMaker::Load() {
  const Ref<StainMaker> maker = Live<StainMaker>();
  maker->StainReceiver.PlacedDecals = PlacedDecals;
  maker->StainSurface->MyStainMaker = maker;
  SerializableBaseCC::Load();
}

}  // namespace kivo
