#include "world/liquids/serializable_liquid_source.h"

#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(LiquidSource, LiquidSource::SerializableLiquidSource, 21);

namespace {

/// A source loaded on or off runs silently, and says so to no remote.
void Apply(const LiquidSource::SerializableLiquidSource& record, LiquidSource& source) {
  if (record.IsTurnedOn) {
    source.TurnOn(false, true, false);
  } else {
    source.TurnOff(true, false);
  }
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(LiquidSource::SerializableLiquidSource, SerializableBaseCC, LiquidSource,
                          records::SavedFrom(&_::IsTurnedOn, &LiquidSource::IsTurnedOn), records::OnLoad(&Apply));

}  // namespace kivo
