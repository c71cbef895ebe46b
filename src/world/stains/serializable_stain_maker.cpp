#include "world/stains/serializable_stain_maker.h"

#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_RECORD(StainMaker::SerializableStainMaker, 27);

namespace {

/// A stain as the file holds it: its slot, colour, size, place on the surface and sprite.
RECORD_CODEC(StainCodec, Decals::Decal, &_::index, &_::color, records::Extent(&_::size),
             records::FlatPoint(&_::position), &_::spriteIndex, &_::rotation);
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
