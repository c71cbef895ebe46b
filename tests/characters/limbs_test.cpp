/*
 * Poses a small body's arms and legs and lets them trail its movement. The arm and leg animators
 * choose the frame and position for a state, while each limb's FollowLimb turns it over time about
 * a pivot 0.3 above it. Frames, positions and mirroring are therefore checked right after Animate,
 * but angles only after some seconds of simulated steps. The static helpers look limbs up by name
 * below Body.
 */
#include <gtest/gtest.h>

#include "characters/limbs/arm_animator.h"
#include "characters/limbs/follow_limb.h"
#include "characters/limbs/leg_animator.h"
#include "characters/test_character.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "support/expected_log.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Frames, test::ObjectAt, test::Step, test::StepSeconds;
using ArmState = ArmAnimator::ArmStateEnum;
using LegState = LegAnimator::LegStateEnum;

/// A body with two arms and two legs. Each limb is a sleeve or trouser leg with the limb mesh below it.
class Limbs : public testing::Test {
 protected:
  Limbs() {
    test::AddCamera();
    // Each joint lies 0.3 above its limb.
    const auto limb = [](std::string_view name, std::string_view animator, std::string_view pose,
                         std::string_view pivot, std::string_view more) {
      return fmt::format(
          "{{name: {0}Pivot, at: [{5}]}}, {{name: {0}, at: [{2}], MeshAnimator: {{}}, {1}: {{{3}}}, FollowLimb: "
          "{{PivotTransform: ../{0}Pivot, CharacterBaseTransform: .., MaxCWAngleDeviation: {4}, "
          "MaxACWAngleDeviation: 30}}, children: [{{name: Mesh, MeshAnimator: {{}}}}]}},",
          name, animator, pose, more, name == "LeftArm" ? 120 : 30, pivot);
    };
    test::AddObjects(fmt::format(
        "{{name: Body, CollisionArea: {{}}, ComponentContainer: {{DepthSorting: {{SortingType: Base, SortArea: .}}}}, "
        "children: [{}{}{}{}]}}",
        limb("LeftArm", "ArmAnimator", "0.5, 1", "0.5, 1.3", "SleepPosition: [0.3, 0.2]"),
        limb("RightArm", "ArmAnimator", "-0.5, 1", "-0.5, 1.3", "SleepPosition: [0.3, 0.2]"),
        limb("LeftLeg", "LegAnimator", "0.2, -1", "0.2, -0.7",
             "Leg: Left, SittingY: -1.5, SleepingX: 0.1, SleepingY: -1.2"),
        limb("RightLeg", "LegAnimator", "-0.2, -1", "-0.2, -0.7", "Leg: Right, SittingX: -0.4")));
    // Both the outer layer and the mesh below it get two frames, so index 0 or 1 tells which pose
    // a layer is in.
    for (const char* name : {"LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
      for (const Ref<MeshAnimator>& animator :
           ObjectAt(fmt::format("Body/{}", name))->GetComponentsInChildren<MeshAnimator>()) {
        animator->SetAnimation(Frames(2));
      }
    }
    Step();
  }

  static Ref<ArmAnimator> Arm(std::string_view name) {
    return test::ComponentAt<ArmAnimator>(fmt::format("Body/{}", name));
  }
  static Ref<LegAnimator> Leg(std::string_view name) {
    return test::ComponentAt<LegAnimator>(fmt::format("Body/{}", name));
  }
  static int Frame(std::string_view limb) {
    return test::ComponentAt<MeshAnimator>(fmt::format("Body/{}/Mesh", limb))->CurrentIndex();
  }
  static int SleeveFrame(std::string_view limb) {
    return test::ComponentAt<MeshAnimator>(fmt::format("Body/{}", limb))->CurrentIndex();
  }
  static Vector2 Where(std::string_view limb) {
    return Vector2(ObjectAt(fmt::format("Body/{}", limb))->LocalPosition());
  }
  // The angle comes back in the range from 0 to 360, so a slight clockwise turn reads as nearly
  // 360. Tests that expect a value around 0 pass it through DeltaAngle first.
  static float Angle(std::string_view limb) { return ObjectAt(fmt::format("Body/{}", limb))->LocalEulerAngles().z; }
  static float ScaleX(std::string_view limb) { return ObjectAt(fmt::format("Body/{}", limb))->LocalScale().x; }
};

TEST_F(Limbs, ArmsHoldAndSleepWithAllTheirLayers) {
  Arm("LeftArm")->Animate(ArmState::Holding);
  EXPECT_EQ(Frame("LeftArm"), 1);
  EXPECT_EQ(SleeveFrame("LeftArm"), 1);

  // Going back to Straight first makes the check below meaningful: with the hands up, Holding must
  // leave the arm on frame 0.
  Arm("LeftArm")->Animate(ArmState::Straight);
  Arm("LeftArm")->GetFollowLimb()->SetHandsUp(true);
  Arm("LeftArm")->Animate(ArmState::Holding);
  EXPECT_EQ(Frame("LeftArm"), 0);

  Arm("LeftArm")->Animate(ArmState::Sleeping, DirectionX::Left);
  EXPECT_EQ(Frame("LeftArm"), 1);
  EXPECT_EQ(Where("LeftArm"), Vector2(0.3f, 0.2f));
  Arm("RightArm")->Animate(ArmState::Sleeping, DirectionX::Right);
  // A bed facing right mirrors only the x of SleepPosition, so 0.3 becomes -0.3 and the height
  // stays.
  EXPECT_EQ(Where("RightArm"), Vector2(-0.3f, 0.2f));
  StepSeconds(2);
  // SLEEP_ANGLE is negative, so the left arm reads as 360 plus it, while the right arm turns the
  // other way by the same amount.
  EXPECT_NEAR(Angle("LeftArm"), 360 + ArmAnimator::SLEEP_ANGLE, 0.5f);
  EXPECT_NEAR(Angle("RightArm"), -ArmAnimator::SLEEP_ANGLE, 0.5f);
  // Turning to the sleeping angle for two seconds must not carry the arm away from its sleeping
  // position.
  EXPECT_EQ(Where("LeftArm"), Vector2(0.3f, 0.2f));

  test::ExpectLog("Something set ArmAnimator to Sleep without specifying the beds direction! Defaulting to Left.");
  Arm("RightArm")->Animate(ArmState::Sleeping);
  // The arm was at -0.3 a moment ago, so 0.3 shows that the default direction was really applied.
  EXPECT_EQ(Where("RightArm"), Vector2(0.3f, 0.2f));
}

TEST_F(Limbs, LegsSitSleepAndStandBack) {
  Leg("LeftLeg")->Animate(LegState::Sitting);
  Leg("RightLeg")->Animate(LegState::Sitting);
  // The left leg was given only a sitting height and the right leg only a sitting x. The other
  // coordinate is the leg's standing x of 0.2 here, and a default height of -1.056 on the next
  // line.
  EXPECT_EQ(Where("LeftLeg"), Vector2(0.2f, -1.5f));
  EXPECT_EQ(Where("RightLeg"), Vector2(-0.4f, -1.056f));
  EXPECT_EQ(Frame("LeftLeg"), 1);

  Leg("LeftLeg")->Animate(LegState::Sleeping, DirectionX::Left);
  EXPECT_EQ(Where("LeftLeg"), Vector2(0.1f, -1.2f));
  EXPECT_EQ(ScaleX("LeftLeg"), -1);
  Leg("LeftLeg")->Animate(LegState::Sleeping, DirectionX::Right);
  // Turning the bed from left to right negates SleepingX and takes the mirroring back, without a
  // stand in between.
  EXPECT_EQ(Where("LeftLeg"), Vector2(-0.1f, -1.2f));
  EXPECT_EQ(ScaleX("LeftLeg"), 1);
  StepSeconds(2);
  EXPECT_NEAR(Angle("LeftLeg"), 360 - LegAnimator::SLEEP_ANGLE, 0.5f);

  Leg("LeftLeg")->Animate(LegState::Standing);
  EXPECT_EQ(Where("LeftLeg"), Vector2(0.2f, -1));
  EXPECT_EQ(Frame("LeftLeg"), 0);
}

TEST_F(Limbs, OnSkisTheLegBehindIsMirroredAndSetBack) {
  Leg("LeftLeg")->Animate(LegState::Skiing);
  Leg("RightLeg")->Animate(LegState::Skiing);
  EXPECT_EQ(Where("LeftLeg"), Vector2(0.2f, -1 + 0.2f));
  // Before any turn the right leg is the one behind. It moves 0.25 to the right, drops by 0.025
  // and is mirrored, while the left leg in front is only raised by 0.2.
  EXPECT_EQ(Where("RightLeg"), Vector2(-0.2f + 0.25f, -1 - 0.025f));
  EXPECT_EQ(ScaleX("RightLeg"), -1);

  // Facing left swaps the roles, and the shift of the leg behind changes sign with them: the left
  // leg goes from 0.2 to -0.05.
  for (const char* leg : {"LeftLeg", "RightLeg"}) Leg(leg)->OnChangedDirection(HorizontalDirection::Left);
  EXPECT_EQ(Where("LeftLeg"), Vector2(0.2f - 0.25f, -1 - 0.025f));
  EXPECT_EQ(ScaleX("LeftLeg"), -1);
  EXPECT_EQ(Where("RightLeg"), Vector2(-0.2f, -1 + 0.2f));
  EXPECT_EQ(ScaleX("RightLeg"), 1);

  Leg("LeftLeg")->Animate(LegState::Standing);
  // A turn while standing must not bring the skiing offsets back, so the leg stays in its starting
  // place.
  Leg("LeftLeg")->OnChangedDirection(HorizontalDirection::Right);
  EXPECT_EQ(Where("LeftLeg"), Vector2(0.2f, -1));
}

TEST_F(Limbs, RaisedArmsPointUpAsTheirSideSays) {
  Arm("LeftArm")->GetFollowLimb()->SetHandsUp(true);
  Arm("RightArm")->GetFollowLimb()->SetHandsUp(true);
  StepSeconds(2);
  EXPECT_NEAR(Angle("LeftArm"), FollowLimb::LEFT_ARM_UP_ANGLE, 0.5f);
  EXPECT_NEAR(Angle("RightArm"), FollowLimb::RIGHT_ARM_UP_ANGLE, 0.5f);

  // The right arm is never told to lower its hands. Becoming a fantasy character is enough to
  // bring it down, while the left arm comes down through SetHandsUp.
  Arm("RightArm")->GetFollowLimb()->SetIsFantasyCharacter(true);
  Arm("LeftArm")->GetFollowLimb()->SetHandsUp(false);
  StepSeconds(2);
  EXPECT_NEAR(Angle("LeftArm"), 0, 0.5f);
  EXPECT_NEAR(DeltaAngle(0, Angle("RightArm")), 0, 0.5f);
}

TEST_F(Limbs, ALimbTrailsTheMovingBodyWithinItsBoundsAndTurnsAboutItsPivot) {
  const Ref<GameObject> body = ObjectAt("Body");
  const Vector2 start = Where("LeftArm");
  for (int frame = 0; frame < 20; ++frame) {
    body->Translate({0.5f, 0, 0});
    Step();
  }
  // Moving right swings the arm clockwise, but no further than its bound.
  const float swung = DeltaAngle(0, Angle("LeftArm"));
  EXPECT_LT(swung, -5);
  // The limit used is 30 degrees with half a degree of tolerance, not the 120 given to this arm as
  // MaxCWAngleDeviation.
  EXPECT_GE(swung, -30.5f);
  EXPECT_NE(Where("LeftArm"), start);
  // The pivot lies at 1.3 and the arm rests at 1, so a turn about the pivot changes the arm's
  // position but keeps this distance of 0.3.
  EXPECT_NEAR(Distance2D(Where("LeftArm"), Vector2(ObjectAt("Body/LeftArmPivot")->LocalPosition())), 0.3f, 1e-3f);

  StepSeconds(2);
  EXPECT_NEAR(DeltaAngle(0, Angle("LeftArm")), 0, 0.5f);
  // Back at rest the arm must also be where it began. Small position errors that added up over the
  // swing would show here.
  EXPECT_NEAR(Distance2D(Where("LeftArm"), start), 0, 1e-3f);
}

TEST_F(Limbs, BeingPickedUpIsNoMotion) {
  const Ref<GameObject> arm = ObjectAt("Body/LeftArm");
  // Joining a carrier at 30, 10 changes the body's place in the scene, but the limbs must not take
  // that for movement and swing.
  ObjectAt("Body")->SetParent(test::AddObjects("{name: Carrier, at: [30, 10]}"));
  Step();
  EXPECT_NEAR(DeltaAngle(0, arm->LocalEulerAngles().z), 0, 0.01f);
}

TEST_F(Limbs, WithoutWeightALimbFollowsAnyMotionFullyAndRestsWhereItIs) {
  const Ref<FollowLimb> limb = Leg("RightLeg")->GetFollowLimb();
  // With a weight of zero nothing pulls the limb back. Even a movement of 0.01 must give a real
  // number and not NaN, and the angle then stays put once the body is still.
  limb->ReturnToStartRotationWeight = 0;
  ObjectAt("Body")->Translate({0, -0.01f, 0});
  StepSeconds(1);
  const float after = Angle("RightLeg");
  EXPECT_FALSE(std::isnan(after));
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Angle("RightLeg"), after);
}

TEST_F(Limbs, FrozenLimbsHoldTheirAngle) {
  const Ref<FollowLimb> limb = Arm("LeftArm")->GetFollowLimb();
  // The body moves 30 units while the limb is frozen, far more than the 10 that made the arm swing
  // in the trailing test.
  limb->FreezeAtAngle(40);
  for (int frame = 0; frame < 60; ++frame) {
    ObjectAt("Body")->Translate({0.5f, 0, 0});
    Step();
  }
  EXPECT_NEAR(Angle("LeftArm"), 40, 0.5f);
  EXPECT_FALSE(limb->IsAllowedToMove());
  limb->UnFreeze();
  // Freezing at the original rotation still lets the arm travel there: it starts from 40 and has
  // two seconds to arrive at 0.
  limb->FreezeAtOriginalRotation();
  StepSeconds(2);
  EXPECT_NEAR(DeltaAngle(0, Angle("LeftArm")), 0, 0.5f);
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST_F(Limbs, AnArmReachesHalfWayTowardsAThingOffered) {
  // The cake is level with the arm's pivot at 0.5, 1.3, which puts it 90 degrees from a hanging
  // arm. Half of that is the 45 expected below.
  const Ref<GameObject> cake = test::AddObjects("{name: Cake, at: [3.5, 1.3]}");
  const Ref<FollowLimb> limb = Arm("LeftArm")->GetFollowLimb();
  limb->TargetItem = cake;
  StepSeconds(2);
  EXPECT_NEAR(Angle("LeftArm"), 45, 0.5f);
  limb->TargetItem = nullptr;
  StepSeconds(2);
  EXPECT_NEAR(DeltaAngle(0, Angle("LeftArm")), 0, 0.5f);
}

TEST_F(Limbs, ALimbTakesOverEveryPoseOfAnother) {
  const Ref<LegAnimator> left = Leg("LeftLeg");
  // The fixture gives the left leg no SittingX of its own. Setting one makes the copied value
  // differ from the -0.4 that the right leg started with.
  left->SittingX = 0.7f;
  const Ref<LegAnimator> right = Leg("RightLeg");
  right->CopyFrom(*left);
  EXPECT_EQ(right->SittingX, 0.7f);
  EXPECT_EQ(right->SittingY, -1.5f);
  EXPECT_EQ(right->SleepingX, 0.1f);
  EXPECT_EQ(right->SleepingY, -1.2f);

  Arm("LeftArm")->SleepPosition = {0.9f, 0.8f};
  Arm("RightArm")->CopyFrom(*Arm("LeftArm"));
  EXPECT_EQ(Arm("RightArm")->SleepPosition, Vector2(0.9f, 0.8f));
}

}  // namespace
}  // namespace kivo
