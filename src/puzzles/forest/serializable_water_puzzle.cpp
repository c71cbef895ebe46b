#include "core/playset_object/playset_object.h"
#include "puzzles/forest/waterfall_puzzle.h"
#include "scenes/records/record_fields.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_RECORD(WaterfallPuzzle::SerializableWaterPuzzle, 26);

namespace {

/// The hidden things still waiting: a count of one byte, then each identity and index.
struct WaitingThingsCodec {
  static constexpr int kMostEntries = 255;

  static void Write(SaveDataWriter& writer, const List<WaterfallPuzzle::HiddenEntitySaveData>& entries) {
    const int count = Min(entries.Count(), kMostEntries);
    writer.WriteByte(static_cast<uint8_t>(count));
    for (int i = 0; i < count; ++i) {
      writer.WriteId(entries[i].IDcomponent);
      writer.WriteInt(entries[i].Index);
    }
  }
  static void Read(SaveDataReader& reader, List<WaterfallPuzzle::HiddenEntitySaveData>& entries) {
    for (int left = reader.ReadByte(); left > 0; --left) {
      WaterfallPuzzle::HiddenEntitySaveData& entry = entries.emplace_back();
      // An entry without an identity names nothing, and the start step passes it by.
      if (const std::optional<IDcomponent> id = reader.ReadID()) entry.IDcomponent = *id;
      entry.Index = reader.ReadInt();
    }
  }
};

}  // namespace

OBJECT_RECORD_FIELDS(WaterfallPuzzle::SerializableWaterPuzzle, SerializableBaseCC,
                     (records::Field<_, List<HiddenEntitySaveData>, WaitingThingsCodec>{&_::hiddenEntitySaveData}),
                     &_::crystalActive);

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
