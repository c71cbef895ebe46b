#pragma once

#include "props/machines/cafe/conveyor_belt.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

/// How fast the belt runs, and which way.
class ConveyorBelt::SerializableConveyorBelt : public SerializableBaseCC {
 public:
  int32_t currentSpeed = 0;
  int32_t motion = 1;

  void Write(SaveDataWriter& writer) const override;
  void Read(SaveDataReader& reader) override;
  void Save() override;
  void Load() override;
};

}  // namespace kivo
