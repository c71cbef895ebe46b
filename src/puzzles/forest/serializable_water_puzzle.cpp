#include "core/playset_object/playset_object.h"
#include "puzzles/forest/waterfall_puzzle.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(WaterfallPuzzle, WaterfallPuzzle::SerializableWaterPuzzle, 26);

namespace {

/// A hidden thing still waiting: its identity (none names nothing, and the start step passes it by) and its index.
RECORD_CODEC(WaitingThingCodec, WaterfallPuzzle::HiddenEntitySaveData, &_::IDcomponent, &_::Index);
using WaitingThingsCodec = records::ShortListCodec<WaterfallPuzzle::HiddenEntitySaveData, WaitingThingCodec>;

/// The hidden things that nobody has touched yet, with their indexes.
List<WaterfallPuzzle::HiddenEntitySaveData> StillWaiting(const WaterfallPuzzle& puzzle) {
  List<WaterfallPuzzle::HiddenEntitySaveData> waiting;
  for (int i = 0; i < puzzle.HiddenEntities.Count(); ++i) {
    const Ref<PlaysetObject> thing = puzzle.HiddenEntities[i].CC.As<PlaysetObject>();
    if (thing && !thing->Touched) waiting.Add({thing->ID(), i});
  }
  return waiting;
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(WaterfallPuzzle::SerializableWaterPuzzle, SerializableBaseCC, WaterfallPuzzle,
                          records::SavedFrom(records::With<WaitingThingsCodec>(&_::hiddenEntitySaveData),
                                             &StillWaiting),
                          records::Kept(&_::crystalActive, &WaterfallPuzzle::crystalActive));

}  // namespace kivo
