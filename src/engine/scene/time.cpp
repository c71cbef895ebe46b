/*
 * Supplies the two clocks that need more than the frame count: a stopwatch on the steady clock,
 * and a calendar that follows the system until it is set, and then the frames.
 */
#include "engine/scene/time.h"

namespace kivo {
namespace {

using std::chrono::system_clock;

/// The calendar's reading at frame 0, once it has been set.
std::optional<system_clock::time_point> calendar_origin;

system_clock::duration SinceStart() {
  return std::chrono::duration_cast<system_clock::duration>(std::chrono::duration<double>(Time::PreciseReal()));
}

}  // namespace

double Time::Stopwatch() {
  static const auto origin = std::chrono::steady_clock::now();
  // The first call sets the origin, so readings count from then.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
}

system_clock::time_point Time::Calendar() {
  return calendar_origin ? *calendar_origin + SinceStart() : system_clock::now();
}

// Stores the date for frame 0: set at frame 600, the origin lies 10 seconds before `now`.
void Time::SetCalendar(system_clock::time_point now) { calendar_origin = now - SinceStart(); }

}  // namespace kivo
