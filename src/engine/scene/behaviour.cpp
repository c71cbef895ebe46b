/*
 * Starts a component's routines and keeps them in two lists: those in routines_ stop when the
 * object goes inactive, those in calls_ only when the component goes for good. Delayed and
 * repeating calls are routines too, made by Repeat.
 */
#include "engine/scene/behaviour.h"

#include "engine/scene/scheduler.h"

namespace kivo {
namespace {

Routine Repeat(float first_after, std::optional<float> interval, Action call) {
  double due = Time::PreciseNow() + first_after;
  do {
    co_await Seconds(static_cast<float>(due - Time::PreciseNow()));
    Guarded(call);
    // Counting from the due time keeps lateness from adding up: with interval 1, a call due at 1
    // that runs at 1.01 is followed by a wait of 0.99.
    due += interval.value_or(0);
  } while (interval);
}

void StopAll(List<Routine> routines) {
  for (const Routine& routine : routines) routine.Stop();
}

}  // namespace

StartedRoutine Behaviour::StartRoutine(Routine routine) {
  if (!GetObject()->ActiveInHierarchy()) {
    Log::Warning("A routine of {} could not be started because '{}' is inactive", ClassName(), Name());
    return {};
  }
  Scheduler::Start(routine, *this, routines_);
  return {routine};
}

void Behaviour::StopAllRoutines() { StopAll(routines_); }

StartedRoutine Behaviour::CallAfter(float seconds, Action call) {
  return StartCall(Repeat(seconds, std::nullopt, std::move(call)));
}

StartedRoutine Behaviour::CallRepeating(float first_after, float interval, Action call) {
  return StartCall(Repeat(first_after, interval, std::move(call)));
}

void Behaviour::CancelCalls() { StopAll(calls_); }

void Behaviour::OnSuspended(bool for_good) {
  StopAllRoutines();
  if (for_good) CancelCalls();
}

StartedRoutine Behaviour::StartCall(Routine call) {
  // Unlike StartRoutine, this accepts an inactive object.
  RequireAlive();
  Scheduler::Start(call, *this, calls_);
  return {call};
}

}  // namespace kivo
