#pragma once

#include "props/machines/shop/cash_register.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

/// Whether the till's switch is on.
class CashRegister::SerializableCashRegister : public kivo::SerializableInternalCC {
 public:
  TappableObject::SerializableTappableObject serializableTappableObject;

  void Write(SaveDataWriter& writer) const override;
  void Read(SaveDataReader& reader) override;
  void Save() override;
  void Load() override;
};

}  // namespace kivo
