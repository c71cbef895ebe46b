#include "online/gifts/gift_date.h"

#include <fmt/format.h>

namespace kivo {

GiftDate GiftDate::FromDateTime(std::chrono::year_month_day date) {
  return {static_cast<int32_t>(static_cast<int>(date.year())), static_cast<int32_t>(unsigned(date.month())),
          static_cast<int32_t>(unsigned(date.day()))};
}

GiftDate GiftDate::FromDateTime(std::chrono::system_clock::time_point time) {
  return FromDateTime(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(time)));
}

int GiftDate::GetMonthHash() const { return std::stoi(fmt::format("{}{}", Year, Month)); }

std::string GiftDate::ToString() const { return fmt::format("{}-{}-{}", Year, Month, Day); }

}  // namespace kivo
