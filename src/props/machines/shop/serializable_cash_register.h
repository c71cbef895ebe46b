#pragma once

#include "props/machines/shop/cash_register.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

/// Whether the till's switch is on.
class CashRegister::SerializableCashRegister : public kivo::SerializableInternalCC {
 public:
  TappableObject::SerializableTappableObject serializableTappableObject;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
