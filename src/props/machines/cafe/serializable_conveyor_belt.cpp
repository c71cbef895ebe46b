/*
 * Keeps a conveyor belt's speed and direction as plain numbers in its record. One range test,
 * IsSound, is the condition on both fields, and the load hook asks it again to put a belt with a
 * damaged record back to no speed and forward motion.
 */
#include "props/machines/cafe/serializable_conveyor_belt.h"

#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(ConveyorBelt, ConveyorBelt::SerializableConveyorBelt, 33);

namespace {

using Record = ConveyorBelt::SerializableConveyorBelt;

/// A damaged record would index past the speed table.
bool IsSound(const Record& record) {
  // Both numbers must pass together: speed 2 with motion 5 is unsound, and the good speed is given
  // up too.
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

KEPT_OBJECT_RECORD_FIELDS(
    ConveyorBelt::SerializableConveyorBelt, SerializableBaseCC, ConveyorBelt,
    records::KeptIf(nullptr, &IsSound, records::Kept<records::AsNumber>(&_::currentSpeed, &ConveyorBelt::currentSpeed)),
    records::KeptIf(nullptr, &IsSound, records::Kept<records::AsNumber>(&_::motion, &ConveyorBelt::motion)),
    records::OnLoad(&StartAfreshIfDamaged));

}  // namespace kivo
