#pragma once

#include <typeinfo>

#include "scenes/records/record_fwd.h"

namespace kivo::records {

/// The record that a container class is saved in, named where the record is registered.
void SetRecordOf(const std::type_info& container, RecordPtr (*make)());
/// The record of the class or of its nearest registered base that has one; null when none has.
RecordPtr MakeRecordOf(const std::type_info& container);

}  // namespace kivo::records
