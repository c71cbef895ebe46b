#pragma once

#include <functional>
#include <memory>

#include "engine/base/list.h"
#include "engine/math/vector.h"

namespace kivo {

/// One straight piece of a rail.
struct LineSegment {
  Vector3 a;
  Vector3 b;
  float Length = 0;
  /// The direction from `a` to `b` in x and y, normalised in three dimensions first.
  Vector2 Normalized;

  LineSegment() = default;
  LineSegment(Vector3 start, Vector3 end);
  Vector3 GetPoint(float distFromA) const;
};

/// A rail as straight pieces, sampled once from its curve.
struct SegmentedLine {
  std::shared_ptr<const List<LineSegment>> Segments = std::make_shared<List<LineSegment>>();
  float TotalLength = 0;

  SegmentedLine() = default;
  /// `pointAt` gives the curve's point at a time from 0 to 1; it is asked `subdivisions` + 1 times.
  SegmentedLine(const std::function<Vector3(float)>& pointAt, int subdivisions);
};

/// A place on a rail, held as a distance that moves cheaply to and fro.
class PositionOnSegmentedLine {
 public:
  PositionOnSegmentedLine() = default;
  PositionOnSegmentedLine(const SegmentedLine& line, float initialDistance);

  /// What is left of `delta` when an end of the line is reached: negative at the start, positive at the end.
  float Move(float delta);
  float GetProgress() const;
  float GetDistanceFromStart() const { return distanceFromStart; }
  float GetDistanceToEnd() const { return totalLength - distanceFromStart; }
  const LineSegment& GetCurrentSegment() const { return (*segments)[segmentIndex]; }
  Vector3 ToVector3() const;

 private:
  std::shared_ptr<const List<LineSegment>> segments;
  float totalLength = 0;
  float distanceFromStart = 0;
  int segmentIndex = 0;
  float distanceFromSegmentStart = 0;
};

/// A car on the two rails of a ride: its rear and front wheels, a car's width apart, always on the same rail.
class CarPosition {
 public:
  static constexpr float CAR_WIDTH = 2.6f;

  /// `initialDistance` is measured round the loop from the start of the front rail, and wraps.
  CarPosition(SegmentedLine frontRail, SegmentedLine backRail, float initialDistance);

  bool IsOn2ndPath() const { return isOn2ndPath; }
  /// Whether the car ended on the other rail than before.
  bool Move(float distance);
  void SwitchRails();
  Vector3 GetPosition() const;
  Vector3 GetOrientation() const;
  float GetProgressOnCurrentRail() const;
  float GetDistanceFromStart() const;
  /// Half the gap where the rails meet, fading out over `threshold` from each end of the rail.
  Vector3 ComputeRailTransitionOffset(float threshold) const;

 private:
  const SegmentedLine& Current() const { return isOn2ndPath ? path2 : path1; }
  const SegmentedLine& Other() const { return isOn2ndPath ? path1 : path2; }

  const SegmentedLine path1;
  const SegmentedLine path2;
  PositionOnSegmentedLine frontWheelPosition;
  PositionOnSegmentedLine rearWheelPosition;
  bool isOn2ndPath = false;
};

}  // namespace kivo
