#include "world/stains/serializable_stain_maker.h"

#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_RECORD(StainMaker::SerializableStainMaker, 27);

namespace {

/// A stain as the file holds it: its slot, colour, size, place on the surface and sprite.
struct StainCodec {
  static void Write(SaveDataWriter& writer, const Decals::Decal& stain) {
    writer.WriteInt(stain.index);
    records::Codec<Color>::Write(writer, stain.color);
    for (const float value : {stain.size.width, stain.size.height, stain.position.x, stain.position.y}) {
      writer.WriteFloat(value);
    }
    writer.WriteInt(stain.spriteIndex);
    writer.WriteInt(stain.rotation);
  }
  static void Read(SaveDataReader& reader, Decals::Decal& stain) {
    stain.index = reader.ReadInt();
    records::Codec<Color>::Read(reader, stain.color);
    for (float* value : {&stain.size.width, &stain.size.height, &stain.position.x, &stain.position.y}) {
      *value = reader.ReadFloat();
    }
    stain.spriteIndex = reader.ReadInt();
    stain.rotation = reader.ReadInt();
  }
  static constexpr int kLeast = 44;
};
using StainsCodec = records::ListCodec<Decals::Decal, StainCodec>;

}  // namespace

OBJECT_RECORD_FIELDS(StainMaker::SerializableStainMaker, SerializableBaseCC,
                     records::With<StainsCodec>(&_::PlacedDecals));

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
