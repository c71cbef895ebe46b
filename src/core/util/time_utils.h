#pragma once

#include <utility>

#include "engine/scene/time.h"

namespace kivo {

namespace TimeUtils {

/// Says yes at most once in each interval of game time.
struct TimerStruct {
  float Interval = 0;
  float lastTickTime = 0;

  bool HasTicked() {
    if (Time::Now() - lastTickTime < Interval) return false;
    lastTickTime = Time::Now();
    return true;
  }
};

}  // namespace TimeUtils

/// A value that shows a change only once it has lasted.
template <class T>
class Debounce {
 public:
  Debounce(float debounceTime, T initialValue)
      : DebounceTime(debounceTime), visibleVal(initialValue), pendingVal(initialValue) {}

  float DebounceTime;

  const T& Value() const { return visibleVal; }
  void SetValue(T value) {
    if (value == pendingVal) return;
    pendingVal = std::move(value);
    timeLastChanged = Time::Now();
    alreadyDebounced = false;
  }

  /// Once a frame; returns whether the visible value changed.
  bool Update() {
    const bool due = Time::Now() > timeLastChanged + DebounceTime;
    const bool changes = !std::exchange(alreadyDebounced, due) && due && visibleVal != pendingVal;
    if (changes) visibleVal = pendingVal;
    return changes;
  }

 private:
  T visibleVal;
  T pendingVal;
  float timeLastChanged = 0;
  bool alreadyDebounced = false;
};

}  // namespace kivo
