/*
 * Converts, compares and prints gift dates with plain integer arithmetic, which takes any numbers
 * a file may hold, whether or not they make a real day.
 */
#include "online/gifts/gift_date.h"

#include <fmt/format.h>

namespace kivo {

GiftDate GiftDate::FromDateTime(std::chrono::year_month_day date) {
  return {static_cast<int32_t>(static_cast<int>(date.year())), static_cast<int32_t>(unsigned(date.month())),
          static_cast<int32_t>(unsigned(date.day()))};
}

GiftDate GiftDate::FromDateTime(std::chrono::system_clock::time_point time) {
  // Rounding down gives the day in UTC, and does so for times before 1970 too.
  return FromDateTime(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(time)));
}

int GiftDate::GetMonthHash() const {
  // Worked out as a number, not as text: a damaged file's year may be of any size.
  uint32_t shift = 10;
  // One more zero for each further digit of the month: for 11 the shift becomes 100, and 2018 *
  // 100 + 11 is 201811.
  for (int32_t month = Month; month >= 10; month /= 10) shift *= 10;
  return static_cast<int>(static_cast<uint32_t>(Year) * shift + static_cast<uint32_t>(Month));
}

int64_t GiftDate::GiftDateSorterByDay(const GiftDate& a, const GiftDate& b) {
  const auto difference = [](int32_t later, int32_t earlier) {
    return static_cast<int64_t>(later) - static_cast<int64_t>(earlier);
  };
  // The weights keep a smaller unit from outweighing a larger one in real dates: from 2 November
  // to 1 December of one year gives 100 - 1 = 99, still positive.
  return difference(b.Year, a.Year) * 10000 + difference(b.Month, a.Month) * 100 + difference(b.Day, a.Day);
}

std::string GiftDate::ToString() const { return fmt::format("{}-{}-{}", Year, Month, Day); }

}  // namespace kivo
