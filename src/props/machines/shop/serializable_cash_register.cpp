#include "props/machines/shop/serializable_cash_register.h"
#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_RECORD(CashRegister::SerializableCashRegister, 17);

OBJECT_RECORD_FIELDS(CashRegister::SerializableCashRegister, SerializableInternalCC, &_::serializableTappableObject);

void CashRegister::SerializableCashRegister::Save() {
  const Ref<CashRegister> till = Live<CashRegister>();
  if (till->TappableObject.Enabled) serializableTappableObject.Save(till->TappableObject);
  SerializableInternalCC::Save();
}

void CashRegister::SerializableCashRegister::Load() {
  const Ref<CashRegister> till = Live<CashRegister>();
  if (till->TappableObject.Enabled) serializableTappableObject.Load(till->TappableObject);
  SerializableInternalCC::Load();
}

}  // namespace kivo
