#pragma once

#include "online/gifts/gift_date.h"
#include "scenes/records/record_fields.h"

namespace kivo {

/// A gift's day as the gift file and a shelf's record hold it: the year, the month and the day.
RECORD_CODEC(GiftDateCodec, GiftDate, &_::Year, &_::Month, &_::Day);

}  // namespace kivo
