/*
 * Stores each press as a finger in order of arrival, and events only mark it until Advance turns
 * the marks into a phase. Each finger begins in one frame and ends in a later one, however fast
 * its events came. It is removed in the Advance after its last report.
 */
#include "engine/input/touch_queue.h"

#include "engine/base/log.h"

namespace kivo {

void TouchQueue::Down(int64_t source, Vector2 position) {
  // A second press means that the release got lost.
  Cancel(source);
  // Began reports where the finger came down, even if it has moved since: down at x 10 and moved
  // to 30 gives Began at 10, then a delta of 20.
  fingers_.Add({.source = source, .report = {.Position = position}, .latest = position});
}

void TouchQueue::Move(int64_t source, Vector2 position) {
  if (Finger* finger = FindDown(source)) finger->latest = position;
}

void TouchQueue::Up(int64_t source) {
  if (Finger* finger = FindDown(source)) finger->lifted = true;
}

void TouchQueue::Cancel(int64_t source) {
  if (Finger* finger = FindDown(source)) finger->cancelled = true;
}

void TouchQueue::CancelAll() {
  // A finger lifted before is no longer down: its tap still comes, however slow the frames that report it.
  for (Finger& finger : fingers_) finger.cancelled = finger.cancelled || !finger.lifted;
}

void TouchQueue::Advance(float delta_time) {
  // A finger cancelled before it began vanishes unreported, while one merely lifted stays, so that
  // its tap is still seen.
  fingers_.RemoveIf([](const Finger& finger) { return finger.begun ? finger.report.IsOver() : finger.cancelled; });
  Unclaimed.clear();
  Claimed.clear();
  OverlayClaimed.clear();
  for (Finger& finger : fingers_) {
    Touch& touch = finger.report;
    touch.DeltaTime = delta_time;
    if (finger.begun) {
      touch.DeltaPosition = finger.latest - touch.Position;
      touch.Position = finger.latest;
      touch.Phase = finger.cancelled                         ? TouchPhase::Cancelled
                    : finger.lifted                          ? TouchPhase::Ended
                    : touch.DeltaPosition == Vector2::Zero() ? TouchPhase::Stationary
                                                             : TouchPhase::Moved;
    } else {
      if (MustWait(finger)) continue;
      // Must come before `begun` is set, or the finger's own default id of 0 would count as taken.
      touch.FingerId = FreeId();
      finger.begun = true;
      if (OverlayClaims) Guarded([&] { finger.overlay = OverlayClaims(touch); });
      if (Claims && !finger.overlay) Guarded([&] { finger.claimed = Claims(touch); });
    }
    (finger.overlay ? OverlayClaimed : finger.claimed ? Claimed : Unclaimed).Add(touch);
  }
}

// Skips finished presses, so events reach the newest one of a source; Down leaves no more than one
// open.
TouchQueue::Finger* TouchQueue::FindDown(int64_t source) {
  for (Finger& finger : fingers_) {
    if (finger.source == source && !finger.lifted && !finger.cancelled) return &finger;
  }
  return nullptr;
}

// Two quick clicks during a slow frame are two taps in a row, not two fingers.
bool TouchQueue::MustWait(const Finger& finger) const {
  // Only the oldest finger of a source may run. Two clicks in one frame give Began, Ended, Began,
  // Ended over four frames.
  return &*std::ranges::find(fingers_, finger.source, &Finger::source) != &finger;
}

int TouchQueue::FreeId() const {
  int id = 0;
  while (std::ranges::any_of(fingers_, [&](const Finger& f) { return f.begun && f.report.FingerId == id; })) ++id;
  return id;
}

}  // namespace kivo
