#include "props/machines/cafe/serializable_conveyor_belt.h"

#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(ConveyorBelt::SerializableConveyorBelt, 33);

namespace {

using Record = ConveyorBelt::SerializableConveyorBelt;

/// An enumeration kept as a plain number.
template <class Enum>
struct AsNumber {
  static int32_t ToRecord(Enum value) { return static_cast<int32_t>(value); }
  static Enum FromRecord(int32_t stored) { return static_cast<Enum>(stored); }
};
using SpeedNumber = AsNumber<ConveyorBelt::SpeedEnum>;
using MotionNumber = AsNumber<ConveyorBelt::MotionEnum>;

/// A damaged record would index past the speed table.
bool IsSound(const Record& record) {
  return record.currentSpeed >= 0 && record.currentSpeed <= 3 && record.motion >= -1 && record.motion <= 1;
}

/// A belt whose record is damaged starts afresh.
void StartAfreshIfDamaged(const Record& record, ConveyorBelt& belt) {
  if (IsSound(record)) return;
  Log::Warning("The belt {}'s record holds speed {} and motion {}; it starts afresh", belt.Name(), record.currentSpeed,
               record.motion);
  belt.currentSpeed = ConveyorBelt::SpeedEnum::None;
  belt.motion = ConveyorBelt::MotionEnum::Forward;
}

}  // namespace

// Kept as plain numbers, so that a damaged file's values can be told apart from the belt's own.
KEPT_OBJECT_RECORD_FIELDS(ConveyorBelt::SerializableConveyorBelt, SerializableBaseCC, ConveyorBelt,
                          records::KeptIf(nullptr, &IsSound,
                                          records::Kept<SpeedNumber>(&_::currentSpeed, &ConveyorBelt::currentSpeed)),
                          records::KeptIf(nullptr, &IsSound,
                                          records::Kept<MotionNumber>(&_::motion, &ConveyorBelt::motion)),
                          records::OnLoad(&StartAfreshIfDamaged));

}  // namespace kivo
