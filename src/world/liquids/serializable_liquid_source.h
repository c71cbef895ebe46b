#pragma once

#include "scenes/records/serializable_base_cc.h"
#include "world/liquids/liquid_source.h"

namespace kivo {

/// Remembers whether a tap was left running.
class LiquidSource::SerializableLiquidSource : public SerializableBaseCC {
 public:
  void Write(SaveDataWriter& writer) const override;
  void Read(SaveDataReader& reader) override;
  void Save() override;
  void Load() override;

  bool IsTurnedOn = false;
};

}  // namespace kivo
