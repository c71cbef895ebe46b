#include "core/playset_object/playset_object.h"
#include "puzzles/forest/waterfall_puzzle.h"
#include "scenes/records/record_fields.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_RECORD(WaterfallPuzzle::SerializableWaterPuzzle, 26);

namespace {

/// A hidden thing still waiting: its identity (none names nothing, and the start step passes it by) and its index.
RECORD_CODEC(WaitingThingCodec, WaterfallPuzzle::HiddenEntitySaveData, &_::IDcomponent, &_::Index);
using WaitingThingsCodec = records::ShortListCodec<WaterfallPuzzle::HiddenEntitySaveData, WaitingThingCodec>;

}  // namespace

OBJECT_RECORD_FIELDS(WaterfallPuzzle::SerializableWaterPuzzle, SerializableBaseCC,
                     records::With<WaitingThingsCodec>(&_::hiddenEntitySaveData), &_::crystalActive);

void WaterfallPuzzle::SerializableWaterPuzzle::Save() {
  const Ref<WaterfallPuzzle> puzzle = Live<WaterfallPuzzle>();
  hiddenEntitySaveData.clear();
  for (int i = 0; i < puzzle->HiddenEntities.Count(); ++i) {
    const Ref<PlaysetObject> thing = puzzle->HiddenEntities[i].CC.As<PlaysetObject>();
    if (thing && !thing->Touched) hiddenEntitySaveData.Add({thing->ID(), i});
  }
  crystalActive = puzzle->crystalActive;
  SerializableBaseCC::Save();
}

void WaterfallPuzzle::SerializableWaterPuzzle::Load() {
  Live<WaterfallPuzzle>()->crystalActive = crystalActive;
  SerializableBaseCC::Load();
}

}  // namespace kivo
