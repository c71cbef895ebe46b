#pragma once

#include <typeinfo>

#include "scenes/records/record_fwd.h"

namespace kivo::records {

/// The record that a container class is saved in, where the class names it by registration rather than by
/// overriding ConstructSerializableObject.
void SetRecordOf(const std::type_info& container, RecordPtr (*make)());
/// Null when the class has none registered.
RecordPtr MakeRecordOf(const std::type_info& container);

}  // namespace kivo::records
