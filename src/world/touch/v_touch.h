#pragma once

#include "engine/input/touch.h"

namespace kivo {

/// One finger in this frame as the world sees it, in screen pixels.
struct VTouch {
  VTouch() = default;
  explicit VTouch(const Touch& touch)
      : Position(touch.Position),
        RawPosition(touch.Position),
        DeltaPosition(touch.DeltaPosition),
        DeltaTime(touch.DeltaTime),
        Phase(touch.Phase),
        TouchIndex(touch.FingerId) {}

  bool IsOver() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Cancelled; }

  Vector3 Position;
  Vector3 RawPosition;
  Vector2 DeltaPosition;
  float DeltaTime = 0;
  TouchPhase Phase = TouchPhase::Cancelled;
  int TouchIndex = -1;
  /// The best so far of the parsers that compete for a new touch by radius, and by height.
  float TestDistSqr = kInfinity;
  float TestHeight = kInfinity;
};

}  // namespace kivo
