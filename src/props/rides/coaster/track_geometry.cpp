/*
 * Samples curves into straight pieces and runs a two-wheeled car over two such rails joined into a
 * loop. The pieces are shared and read-only, so copying a position is cheap and keeps its rail
 * alive. A position tracks both its distance along the whole rail and its offset in the current
 * piece. Its Move hands back the distance that did not fit, and CarPosition uses that remainder to
 * carry the car onto the other rail.
 */
#include "props/rides/coaster/track_geometry.h"

#include <cmath>

#include "engine/math/math.h"
#include "interactions/motion/easing_funcs.h"

namespace kivo {

LineSegment::LineSegment(Vector3 start, Vector3 end)
    : a(start), b(end), Length((end - start).Length()), Normalized((end - start).Normalized().XY()) {}

// A piece without length gives its start point instead of dividing by zero.
Vector3 LineSegment::GetPoint(float distFromA) const { return Lerp(a, b, Length > 0 ? distFromA / Length : 0); }

SegmentedLine::SegmentedLine(const std::function<Vector3(float)>& pointAt, int subdivisions) {
  auto segments = std::make_shared<List<LineSegment>>();
  if (subdivisions >= 1) {
    Vector3 previous = pointAt(0);
    for (int i = 1; i <= subdivisions; ++i) {
      const Vector3 p = pointAt(static_cast<float>(i) / static_cast<float>(subdivisions));
      segments->Add(LineSegment(previous, p));
      TotalLength += segments->back().Length;
      previous = p;
    }
  }
  Segments = std::move(segments);
}

PositionOnSegmentedLine::PositionOnSegmentedLine(const SegmentedLine& line, float initialDistance)
    : segments(line.Segments), totalLength(line.TotalLength) {
  Move(initialDistance);
}

float PositionOnSegmentedLine::Move(float delta) {
  distanceFromStart = Clamp(distanceFromStart + delta, 0.0f, totalLength);
  distanceFromSegmentStart += delta;
  if (segments->empty()) return distanceFromSegmentStart;
  while (distanceFromSegmentStart < 0) {
    // Off the start of the line: the position shows its first point.
    if (segmentIndex == 0) return distanceFromSegmentStart;
    --segmentIndex;
    distanceFromSegmentStart += (*segments)[segmentIndex].Length;
  }
  // Walks on piece by piece: with pieces of 2 and 3, a move of 2 from 1.5 gives 3.5, so 1.5 is
  // left over in the second piece and 0 is returned. The comparison is strict, so a stop exactly
  // on the end of the rail leaves no remainder.
  while (distanceFromSegmentStart > (*segments)[segmentIndex].Length) {
    const float rest = distanceFromSegmentStart - (*segments)[segmentIndex].Length;
    // Off the end of the line: the position shows its last point.
    if (segmentIndex == segments->Count() - 1) return rest;
    distanceFromSegmentStart = rest;
    ++segmentIndex;
  }
  return 0;
}

float PositionOnSegmentedLine::GetProgress() const { return totalLength > 0 ? distanceFromStart / totalLength : 0; }

Vector3 PositionOnSegmentedLine::ToVector3() const {
  return segments->empty() ? Vector3() : GetCurrentSegment().GetPoint(distanceFromSegmentStart);
}

CarPosition::CarPosition(SegmentedLine frontRail, SegmentedLine backRail, float initialDistance)
    : path1(std::move(frontRail)), path2(std::move(backRail)) {
  const float frontStretch = path1.TotalLength - CAR_WIDTH;
  // Each rail counts for its length less a car's width, because the front wheel reaches the end
  // while the rear wheel is still that far behind.
  const float loop = path1.TotalLength + path2.TotalLength - 2 * CAR_WIDTH;
  // The floor also wraps negative distances. With rails of 62.6 and 42.6 the loop is 100, so -10
  // becomes 90; the front stretch is 60, which puts the rear wheel at 30 on the second rail.
  float d = loop > 0 ? initialDistance - std::floor(initialDistance / loop) * loop : 0;
  if (d >= frontStretch) {
    isOn2ndPath = true;
    d -= frontStretch;
  }
  // Current() reads isOn2ndPath, so the rail has to be chosen before the wheels are placed.
  rearWheelPosition = PositionOnSegmentedLine(Current(), d);
  frontWheelPosition = PositionOnSegmentedLine(Current(), d + CAR_WIDTH);
}

bool CarPosition::Move(float distance) {
  bool switched = false;
  rearWheelPosition.Move(distance);
  float rest = frontWheelPosition.Move(distance);
  // The front wheel alone decides when the car changes rails.
  while (rest != 0) {
    // The switch puts the rear wheel at 0, so the remainder still has to be applied to both
    // wheels: with 1.5 left, they end at 1.5 and 4.1. A second switch in the same move cancels the
    // first in the result.
    SwitchRails();
    rearWheelPosition.Move(rest);
    rest = frontWheelPosition.Move(rest);
    switched = !switched;
  }
  return switched;
}

void CarPosition::SwitchRails() {
  isOn2ndPath = !isOn2ndPath;
  rearWheelPosition = PositionOnSegmentedLine(Current(), 0);
  frontWheelPosition = PositionOnSegmentedLine(Current(), CAR_WIDTH);
}

Vector3 CarPosition::GetOrientation() const {
  return (frontWheelPosition.ToVector3() - rearWheelPosition.ToVector3()).Normalized();
}

Vector3 CarPosition::GetPosition() const {
  return (rearWheelPosition.ToVector3() + frontWheelPosition.ToVector3()) * 0.5f + ComputeRailTransitionOffset(1.0f);
}

float CarPosition::GetProgressOnCurrentRail() const {
  return (rearWheelPosition.GetProgress() + frontWheelPosition.GetProgress()) * 0.5f;
}

// Measures round the loop as the constructor does, so the second rail starts at the first one's
// length less a car's width.
float CarPosition::GetDistanceFromStart() const {
  return rearWheelPosition.GetDistanceFromStart() + (isOn2ndPath ? path1.TotalLength - CAR_WIDTH : 0);
}

Vector3 CarPosition::ComputeRailTransitionOffset(float threshold) const {
  const List<LineSegment>& here = *Current().Segments;
  const List<LineSegment>& other = *Other().Segments;
  if (here.empty() || other.empty()) return {};
  const float rear = rearWheelPosition.GetDistanceFromStart();
  if (rear < threshold) {
    const Vector3 gap = (other.back().b - here[0].a) * 0.5f;
    // At the very start of the rail the easing gives 0 and the whole half gap applies; at
    // `threshold` it gives 1 and the offset is gone, so the car does not jump there.
    return LerpUnclamped(gap, Vector3(), EasingFuncs::EaseOutCubic(rear / threshold));
  }
  const float toEnd = frontWheelPosition.GetDistanceToEnd();
  if (toEnd < threshold) {
    // The far ends of the two end segments, not their meeting points.
    const Vector3 gap = (other[0].b - here.back().a) * 0.5f;
    return LerpUnclamped(gap, Vector3(), EasingFuncs::EaseOutCubic(toEnd / threshold));
  }
  return {};
}

}  // namespace kivo
