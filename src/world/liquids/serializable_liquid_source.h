#pragma once

#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"
#include "world/liquids/liquid_source.h"

namespace kivo {

/// Remembers whether a tap was left running.
class LiquidSource::SerializableLiquidSource : public SerializableBaseCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();

  bool IsTurnedOn = false;
};

}  // namespace kivo
