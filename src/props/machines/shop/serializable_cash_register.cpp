/*
 * Keeps the state of the till's switch in its saved record, tied to the switch's Enabled member,
 * on top of the base record's fields.
 */
#include "props/machines/shop/serializable_cash_register.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(CashRegister, CashRegister::SerializableCashRegister, 17);

KEPT_OBJECT_RECORD_FIELDS(CashRegister::SerializableCashRegister, SerializableInternalCC, CashRegister,
                          records::KeptWhile(&_::serializableTappableObject, &CashRegister::TappableObject,
                                             &TappableObject::Enabled));

}  // namespace kivo
