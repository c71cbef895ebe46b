#include "props/machines/cafe/serializable_conveyor_belt.h"

#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(ConveyorBelt::SerializableConveyorBelt, 33);

namespace {

using Record = ConveyorBelt::SerializableConveyorBelt;

/// An enumeration kept as a plain number.
struct AsNumber {
  static int32_t ToRecord(auto value) { return static_cast<int32_t>(value); }
};

/// A damaged record would index past the speed table: it reads as a fresh belt.
void Apply(const Record& record, ConveyorBelt& belt) {
  if (record.currentSpeed < 0 || record.currentSpeed > 3 || record.motion < -1 || record.motion > 1) {
    Log::Warning("The belt {}'s record holds speed {} and motion {}; it starts afresh", belt.Name(),
                 record.currentSpeed, record.motion);
    belt.currentSpeed = ConveyorBelt::SpeedEnum::None;
    belt.motion = ConveyorBelt::MotionEnum::Forward;
  } else {
    belt.currentSpeed = static_cast<ConveyorBelt::SpeedEnum>(record.currentSpeed);
    belt.motion = static_cast<ConveyorBelt::MotionEnum>(record.motion);
  }
}

}  // namespace

// Kept as plain numbers, so that a damaged file's values can be told apart from the belt's own.
KEPT_OBJECT_RECORD_FIELDS(ConveyorBelt::SerializableConveyorBelt, SerializableBaseCC, ConveyorBelt,
                          records::SavedFrom<AsNumber>(&_::currentSpeed, &ConveyorBelt::currentSpeed),
                          records::SavedFrom<AsNumber>(&_::motion, &ConveyorBelt::motion), records::OnLoad(&Apply));

}  // namespace kivo
