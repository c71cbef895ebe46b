#include "props/machines/shop/serializable_cash_register.h"

namespace kivo {

REGISTER_RECORD(CashRegister::SerializableCashRegister, 17);

void CashRegister::SerializableCashRegister::Write(SaveDataWriter& writer) const {
  serializableTappableObject.Write(writer);
  SerializableInternalCC::Write(writer);
}

void CashRegister::SerializableCashRegister::Read(SaveDataReader& reader) {
  serializableTappableObject = TappableObject::SerializableTappableObject::Read(reader);
  SerializableInternalCC::Read(reader);
}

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
