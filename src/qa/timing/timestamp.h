#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include <fmt/format.h>

namespace kivo {

/// Points in time as seconds since 0001-01-01 00:00 UTC, in a double.
class Timestamp {
 public:
  /// Seconds from the start of the calendar to 1970-01-01 00:00 UTC.
  static constexpr double kUnixEpoch = 62135596800.0;

  /// On the game's calendar.
  static double Now();
  static double FromDate(std::chrono::system_clock::time_point date);
  static std::chrono::system_clock::time_point ToDate(int64_t seconds);
};

/// Logs plain lines without a stack trace.
class SlimDebug {
 public:
  static void Log(const std::string& message);
  template <class... Args>
  static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
    Log(fmt::format(format, std::forward<Args>(args)...));
  }
};

}  // namespace kivo
