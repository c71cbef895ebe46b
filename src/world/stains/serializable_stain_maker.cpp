#include "world/stains/serializable_stain_maker.h"

#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(StainMaker, StainMaker::SerializableStainMaker, 27);

namespace {

/// A stain as the file holds it: its slot, colour, size, place on the surface and sprite.
RECORD_CODEC(StainCodec, Decals::Decal, &_::index, &_::color, records::Extent(&_::size),
             records::FlatPoint(&_::position), &_::spriteIndex, &_::rotation);
using StainsCodec = records::ListCodec<Decals::Decal, StainCodec>;

List<Decals::Decal> StainsToKeep(const StainMaker& maker) {
  return maker.SaveStains ? maker.StainReceiver.PlacedDecals : List<Decals::Decal>();
}

}  // namespace

// A maker that saves no stains is stored clean; a loaded one is its surface's maker again.
KEPT_OBJECT_RECORD_FIELDS(StainMaker::SerializableStainMaker, SerializableBaseCC, StainMaker,
                          records::Kept(records::With<StainsCodec>(&_::PlacedDecals), &StainsToKeep,
                                        [](StainMaker& maker) -> auto& { return maker.StainReceiver.PlacedDecals; }),
                          records::OnLoad([](const _& record, StainMaker& maker) {
                            maker.StainSurface->MyStainMaker = record.Live<StainMaker>();
                          }));

}  // namespace kivo
