#include "world/liquids/serializable_liquid_source.h"

#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_RECORD(LiquidSource::SerializableLiquidSource, 21);

OBJECT_RECORD_FIELDS(LiquidSource::SerializableLiquidSource, SerializableBaseCC, &_::IsTurnedOn);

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
