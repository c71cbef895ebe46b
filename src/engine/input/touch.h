#pragma once

#include "engine/math/vector.h"

namespace kivo {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger as it is in this frame, in screen pixels from the bottom left.
struct Touch {
  /// The lowest number that was free when the finger came down.
  int FingerId = 0;
  TouchPhase Phase = TouchPhase::Began;
  Vector2 Position;
  Vector2 DeltaPosition;
  float DeltaTime = 0;

  bool IsOver() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Cancelled; }
};

}  // namespace kivo
