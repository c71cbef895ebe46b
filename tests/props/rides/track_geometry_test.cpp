#include "props/rides/coaster/track_geometry.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

/// A straight rail from `a` to `b` in ten pieces.
SegmentedLine Straight(Vector3 a, Vector3 b) {
  return SegmentedLine([=](float t) { return LerpUnclamped(a, b, t); }, 10);
}

// The front rail runs along the ground to x 10, the back rail two units higher back to x 0.
SegmentedLine Front() { return Straight({0, 0}, {10, 0}); }
SegmentedLine Back() { return Straight({10, 2}, {0, 2}); }
constexpr float kLoop = 10 + 10 - 2 * CarPosition::CAR_WIDTH;

TEST(RailLine, IsSampledOnceIntoPiecesOfKnownLength) {
  int asked = 0;
  const SegmentedLine line([&](float t) { return ++asked, Vector3(0, 4 * t); }, 100);
  EXPECT_EQ(asked, 101);
  EXPECT_EQ(line.Segments->Count(), 100);
  EXPECT_NEAR(line.TotalLength, 4, 1e-4);
  EXPECT_EQ((*line.Segments)[3].Normalized, Vector2(0, 1));
  EXPECT_EQ(SegmentedLine([](float) { return Vector3(); }, 0).Segments->Count(), 0);
  // A point past either end of a piece stays on the piece.
  const LineSegment piece({0, 0}, {2, 0});
  EXPECT_EQ(piece.GetPoint(3), Vector3(2, 0));
  EXPECT_EQ(piece.GetPoint(-1), Vector3(0, 0));
}

TEST(RailPosition, MovesBothWaysAndHandsBackWhatRunsOffAnEnd) {
  PositionOnSegmentedLine p(Front(), 2.5f);
  EXPECT_NEAR(p.ToVector3().x, 2.5f, 1e-5);
  EXPECT_EQ(p.Move(5), 0);
  EXPECT_NEAR(p.GetDistanceToEnd(), 2.5f, 1e-5);
  // Exactly to the end uses all of it; further hands the rest back and shows the end.
  PositionOnSegmentedLine atEnd = p;
  EXPECT_EQ(atEnd.Move(2.5f), 0);
  EXPECT_NEAR(p.Move(4), 1.5f, 1e-5);
  EXPECT_NEAR(p.ToVector3().x, 10, 1e-5);
  EXPECT_EQ(p.GetProgress(), 1);
  // Backwards past the start: the distance stays 0 and the rest is negative.
  PositionOnSegmentedLine q(Front(), 1);
  EXPECT_NEAR(q.Move(-3), -2, 1e-5);
  EXPECT_EQ(q.GetDistanceFromStart(), 0);
  EXPECT_NEAR(q.ToVector3().x, 0, 1e-5);
}

TEST(CarOnRails, IsPlacedRoundTheLoopAndWraps) {
  const CarPosition onBack(Front(), Back(), 10 - CarPosition::CAR_WIDTH);
  EXPECT_TRUE(onBack.IsOn2ndPath());
  EXPECT_NEAR(onBack.GetDistanceFromStart(), 10 - CarPosition::CAR_WIDTH, 1e-5);
  const CarPosition justBefore(Front(), Back(), 10 - CarPosition::CAR_WIDTH - 0.01f);
  EXPECT_FALSE(justBefore.IsOn2ndPath());
  for (const float d : {3.0f, 11.0f, 3.0f + kLoop, 3.0f - kLoop, -1.0f}) {
    const CarPosition car(Front(), Back(), d);
    const float wrapped = d - std::floor(d / kLoop) * kLoop;
    EXPECT_NEAR(car.GetDistanceFromStart(), wrapped, 1e-4) << d;
  }
}

TEST(CarOnRails, TheFrontWheelTakesItOntoTheOtherRail) {
  CarPosition car(Front(), Back(), 6);
  EXPECT_TRUE(car.Move(2));  // the front wheel runs 0.6 past the end
  EXPECT_TRUE(car.IsOn2ndPath());
  EXPECT_NEAR(car.GetDistanceFromStart(), 10 - CarPosition::CAR_WIDTH + 0.6f, 1e-4);
  // Across both rails in one move: two switches, back on the first rail.
  CarPosition far(Front(), Back(), 6);
  EXPECT_FALSE(far.Move(10));
  EXPECT_FALSE(far.IsOn2ndPath());
  EXPECT_NEAR(far.GetDistanceFromStart(), 16 - kLoop, 1e-4);
  // Level on the front rail it points along x, on the back rail against it.
  EXPECT_EQ(CarPosition(Front(), Back(), 1).GetOrientation(), Vector3(1, 0));
  EXPECT_EQ(CarPosition(Front(), Back(), 10).GetOrientation(), Vector3(-1, 0));
}

TEST(CarOnRails, IsShiftedByHalfTheGapNearTheJunctions) {
  // Just onto the back rail: half the way back down to where the front rail ended.
  CarPosition car(Front(), Back(), 10 - CarPosition::CAR_WIDTH);
  EXPECT_EQ(car.ComputeRailTransitionOffset(1), Vector3(0, -1));
  EXPECT_NEAR(car.GetPosition().y, 1, 1e-5);
  car.Move(1);
  EXPECT_EQ(car.ComputeRailTransitionOffset(1), Vector3());
  // About to leave the front rail: towards the far end of the back rail's first piece.
  const CarPosition leaving(Front(), Back(), 10 - CarPosition::CAR_WIDTH - 0.5f);
  const Vector3 shift = leaving.ComputeRailTransitionOffset(1);
  // Half of (9, 2) - (9, 0), of which EaseOutCubic(0.5) = 0.875 has faded at half a unit from the end.
  EXPECT_NEAR(shift.x, 0, 1e-5);
  EXPECT_NEAR(shift.y, 1 * (1 - 0.875f), 1e-5);
}

}  // namespace
}  // namespace kivo
