#pragma once

#include "props/machines/cafe/conveyor_belt.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

/// How fast the belt runs, and which way.
class ConveyorBelt::SerializableConveyorBelt : public SerializableBaseCC {
 public:
  int32_t currentSpeed = 0;
  int32_t motion = 1;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
