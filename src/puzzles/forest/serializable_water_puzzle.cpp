#include "core/playset_object/playset_object.h"
#include "puzzles/forest/waterfall_puzzle.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_RECORD(WaterfallPuzzle::SerializableWaterPuzzle, 26);

namespace {

/// The count of entries is one byte.
constexpr int kMostEntries = 255;

}  // namespace

void WaterfallPuzzle::SerializableWaterPuzzle::Write(SaveDataWriter& writer) const {
  const int count = Min(hiddenEntitySaveData.Count(), kMostEntries);
  writer.WriteByte(static_cast<uint8_t>(count));
  for (int i = 0; i < count; ++i) {
    writer.WriteId(hiddenEntitySaveData[i].IDcomponent);
    writer.WriteInt(hiddenEntitySaveData[i].Index);
  }
  writer.WriteBool(crystalActive);
  SerializableBaseCC::Write(writer);
}

void WaterfallPuzzle::SerializableWaterPuzzle::Read(SaveDataReader& reader) {
  for (int left = reader.ReadByte(); left > 0; --left) {
    HiddenEntitySaveData entry;
    // An entry without an identity names nothing, and the start step passes it by.
    if (const std::optional<kivo::IDcomponent> id = reader.ReadID()) entry.IDcomponent = *id;
    entry.Index = reader.ReadInt();
    hiddenEntitySaveData.Add(entry);
  }
  crystalActive = reader.ReadBool();
  SerializableBaseCC::Read(reader);
}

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
