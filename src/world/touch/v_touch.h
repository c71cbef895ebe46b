#pragma once

#include <tuple>
#include <utility>

#include "engine/data/field_pairs.h"
#include "engine/input/touch.h"

namespace kivo {

/// One finger in this frame as the world sees it, in screen pixels.
struct VTouch {
  VTouch() = default;
  explicit VTouch(const Touch& touch) { CopyInto(*this, touch, kFromTouch); }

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

  /// What a finger's touch gives: its place, as seen and as it came, its motion and phase, and its finger's number.
  static constexpr auto kFromTouch = std::tuple_cat(
      SAME_NAMED_FIELDS(VTouch, Touch, Position, DeltaPosition, DeltaTime, Phase),
      std::tuple{std::pair{&VTouch::RawPosition, &Touch::Position}, std::pair{&VTouch::TouchIndex, &Touch::FingerId}});
};

}  // namespace kivo
