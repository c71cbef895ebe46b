/*
 * Converts between the system clock and seconds counted from year 1, and writes plain log lines.
 */
#include "qa/timing/timestamp.h"

#include "engine/base/log.h"
#include "engine/scene/time.h"

namespace kivo {

using std::chrono::system_clock;

double Timestamp::FromDate(system_clock::time_point date) {
  // Whole ticks of 100 ns, as the calendar counts them.
  const auto ticks =
      std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(date.time_since_epoch());
  // At this size a double moves in steps of about 7.6 microseconds, which limits how fine a
  // difference between two stamps can be.
  return static_cast<double>(ticks.count()) / 10'000'000.0 + kUnixEpoch;
}

double Timestamp::Now() { return FromDate(Time::Calendar()); }

// The subtraction is done in integers, so 62135596800 gives exactly the Unix epoch.
system_clock::time_point Timestamp::ToDate(int64_t seconds) {
  return system_clock::time_point(std::chrono::duration_cast<system_clock::duration>(
      std::chrono::seconds(seconds - static_cast<int64_t>(kUnixEpoch))));
}

void SlimDebug::Log(const std::string& message) { kivo::Log::Write({LogType::Log, message, ""}); }

}  // namespace kivo
