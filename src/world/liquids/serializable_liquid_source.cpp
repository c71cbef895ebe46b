#include "world/liquids/serializable_liquid_source.h"

#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_RECORD(LiquidSource::SerializableLiquidSource, 21);

void LiquidSource::SerializableLiquidSource::Write(SaveDataWriter& writer) const {
  writer.WriteBool(IsTurnedOn);
  SerializableBaseCC::Write(writer);
}

void LiquidSource::SerializableLiquidSource::Read(SaveDataReader& reader) {
  IsTurnedOn = reader.ReadBool();
  SerializableBaseCC::Read(reader);
}

void LiquidSource::SerializableLiquidSource::Save() {
  IsTurnedOn = Live<LiquidSource>()->IsTurnedOn;
  SerializableBaseCC::Save();
}

void LiquidSource::SerializableLiquidSource::Load() {
  if (IsTurnedOn) {
    Live<LiquidSource>()->TurnOn(false, true, false);
  } else {
    Live<LiquidSource>()->TurnOff(true, false);
  }
  SerializableBaseCC::Load();
}

}  // namespace kivo
