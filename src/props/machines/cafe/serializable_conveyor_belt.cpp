#include "props/machines/cafe/serializable_conveyor_belt.h"

#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_RECORD(ConveyorBelt::SerializableConveyorBelt, 33);

// Kept as plain numbers, so that a damaged file's values can be told apart from the belt's own.
OBJECT_RECORD_FIELDS(ConveyorBelt::SerializableConveyorBelt, SerializableBaseCC, &_::currentSpeed, &_::motion);

void ConveyorBelt::SerializableConveyorBelt::Save() {
  const Ref<ConveyorBelt> belt = Live<ConveyorBelt>();
  currentSpeed = static_cast<int32_t>(belt->currentSpeed);
  motion = static_cast<int32_t>(belt->motion);
  SerializableBaseCC::Save();
}

void ConveyorBelt::SerializableConveyorBelt::Load() {
  const Ref<ConveyorBelt> belt = Live<ConveyorBelt>();
  // A damaged record would index past the speed table: it reads as a fresh belt.
  if (currentSpeed < 0 || currentSpeed > 3 || motion < -1 || motion > 1) {
    Log::Warning("The belt {}'s record holds speed {} and motion {}; it starts afresh", belt->Name(), currentSpeed,
                 motion);
    belt->currentSpeed = SpeedEnum::None;
    belt->motion = MotionEnum::Forward;
  } else {
    belt->currentSpeed = static_cast<SpeedEnum>(currentSpeed);
    belt->motion = static_cast<MotionEnum>(motion);
  }
  SerializableBaseCC::Load();
}

}  // namespace kivo
