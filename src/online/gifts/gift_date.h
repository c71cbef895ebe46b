#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>

namespace kivo {

/// The day a gift came, as the gift file and the gift shelves keep it.
struct GiftDate {
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;

  static GiftDate FromDateTime(std::chrono::year_month_day date);
  static GiftDate FromDateTime(std::chrono::system_clock::time_point time);

  /// The year and the month run together: 20187 for July 2018, 201811 for November. Where a damaged file's date runs
  /// past an int, it wraps round.
  int GetMonthHash() const;
  static bool IsSameMonth(const GiftDate& a, const GiftDate& b) { return a.Year == b.Year && a.Month == b.Month; }
  static bool IsSameDay(const GiftDate& a, const GiftDate& b) { return IsSameMonth(a, b) && a.Day == b.Day; }
  /// Negative when `a` is later, so that sorting by it puts the newest first. Counted wide enough that a damaged
  /// file's large numbers cannot overflow it.
  static int64_t GiftDateSorterByDay(const GiftDate& a, const GiftDate& b);
  /// "2018-7-4".
  std::string ToString() const;

  /// By year, then month, then day.
  auto operator<=>(const GiftDate&) const = default;
};

}  // namespace kivo
