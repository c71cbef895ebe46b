/*
 * Checks a shake that moves a part from its rest pose towards a random goal and draws a new goal
 * after every kStepSeconds. Begin sets the rest pose and a first goal, Advance returns the pose
 * for the time passed, and Stop makes Advance return the rest pose. Fixed seeds make every run
 * draw the same goals.
 */
#include "props/machines/machine_shake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"

namespace kivo {
namespace {

TEST(MachineShake, StaysNearRestAndMovesFromRestTowardsEachNewTarget) {
  Random::Seed(7);
  MachineShake shake;
  const Vector2 rest(1.0f, 0.18f);
  shake.Begin(rest, 10.0f);
  ASSERT_TRUE(shake.IsShaking());
  for (int frame = 0; frame < 300; ++frame) {
    const MachineShake::Pose pose = shake.Advance(1.0f / 60);
    EXPECT_LE((pose.position - rest).Length(), MachineShake::kReach + 1e-5f);
    EXPECT_LE(std::abs(pose.angle - 10.0f), MachineShake::kMaxTurn + 1e-4f);
  }
  // Half a step after a fresh target the part is half way from rest to it, not from where it was.
  shake.Begin(rest, 10.0f);
  const MachineShake::Pose goal = shake.Goal();
  // The goal has to be read before this, as Advance may draw another. With rest at 1 and a goal at
  // 1.02, half a step gives 1.01.
  const MachineShake::Pose half = shake.Advance(MachineShake::kStepSeconds / 2);
  EXPECT_NEAR(half.position.x, rest.x + (goal.position.x - rest.x) / 2, 1e-5f);
  EXPECT_NEAR(half.angle, 10.0f + (goal.angle - 10.0f) / 2, 1e-4f);
}

TEST(MachineShake, DrawsANewTargetEveryStepAndRestsWhenStopped) {
  Random::Seed(3);
  MachineShake shake;
  shake.Begin(Vector2(0, 0), 0);
  const MachineShake::Pose first = shake.Goal();
  shake.Advance(MachineShake::kStepSeconds * 0.9f);
  EXPECT_EQ(shake.Goal().position.x, first.position.x);
  // 0.9 and 0.2 of a step add up to 1.1, which crosses one boundary and so draws one new goal.
  shake.Advance(MachineShake::kStepSeconds * 0.2f);
  EXPECT_NE(shake.Goal().position.x, first.position.x);
  shake.Stop();
  EXPECT_FALSE(shake.IsShaking());
  const MachineShake::Pose rest = shake.Advance(1);
  EXPECT_EQ(rest.position.x, 0);
  EXPECT_EQ(rest.angle, 0);
}

TEST(MachineShake, EachNewGoalLiesWithinReachOfRestWhereverThePartIsNow) {
  Random::Seed(11);
  MachineShake shake;
  const Vector2 rest(2.0f, -1.0f);
  shake.Begin(rest, -30.0f);
  shake.Advance(MachineShake::kStepSeconds * 0.7f);
  for (int draw = 0; draw < 200; ++draw) {
    const MachineShake::Pose before = shake.Goal();
    shake.SetNewGoals();
    const MachineShake::Pose goal = shake.Goal();
    EXPECT_LE((goal.position - rest).Length(), MachineShake::kReach + 1e-5f);
    // Rest is at -30, so adding 30 gives the turn away from it: a goal of -28 is a turn of 2.
    EXPECT_LE(std::abs(goal.angle + 30.0f), MachineShake::kMaxTurn + 1e-4f);
    EXPECT_NE(goal.position.x, before.position.x);
  }
  EXPECT_EQ(shake.Rest().position.x, rest.x) << "a new goal leaves the rest pose as it was";
}

}  // namespace
}  // namespace kivo
