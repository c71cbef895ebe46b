#include <gtest/gtest.h>

#include "engine/scene/scenes.h"
#include "interactions/motion/squash.h"
#include "interactions/motion/squash_button.h"
#include "interactions/motion/temporary_flying_object.h"
#include "interactions/movers/movement_curve.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"
#include "world/touch/v_touch.h"

namespace kivo {
namespace {

using test::ObjectAt, test::Step, test::StepSeconds;

Ref<Squash> AddSquash(std::string_view fields = "MaxAmount: [0.1, -0.1]") {
  return test::AddObjects(fmt::format("{{name: Button, Squash: {{{}}}}}", fields))->GetComponent<Squash>();
}

float ScaleX(const Ref<Squash>& squash) { return squash->GetObject()->LocalScale().x; }

TEST(Squash, PulsesOnceByItselfThenRests) {
  const Ref<Squash> squash = AddSquash();
  float widest = 1;
  for (int frame = 0; frame < 70; ++frame) {
    Step();
    widest = Max(widest, ScaleX(squash));
  }
  EXPECT_NEAR(widest, 1.1f, 0.01f);
  EXPECT_EQ(squash->State, Squash::StateEnum::Idle);
  EXPECT_NEAR(ScaleX(squash), 1, 1e-3f);
  EXPECT_NEAR(squash->GetObject()->LocalScale().y, 1, 1e-3f);
}

TEST(Squash, APressHoldsThreeTimesTheSquashAndIgnoresBeatsUntilItHasRecovered) {
  const Ref<Squash> squash = AddSquash();
  StepSeconds(1.2f);
  squash->SetPushed(true);
  StepSeconds(0.5f);
  EXPECT_NEAR(ScaleX(squash), 1.3f, 0.01f);
  squash->DoSquash();
  EXPECT_EQ(squash->State, Squash::StateEnum::Pushed) << "a beat does not interrupt a press";
  squash->SetPushed(false);
  squash->DoSquash();
  EXPECT_EQ(squash->State, Squash::StateEnum::Recovering);
  StepSeconds(0.25f);
  EXPECT_EQ(squash->State, Squash::StateEnum::Idle);
  EXPECT_NEAR(ScaleX(squash), 1, 0.01f);
  squash->DoSquash(true);
  EXPECT_EQ(squash->State, Squash::StateEnum::Squashing);
  StepSeconds(1.0f);
  EXPECT_EQ(squash->State, Squash::StateEnum::Squashing) << "a fat squash is slower";
  StepSeconds(0.5f);
  EXPECT_EQ(squash->State, Squash::StateEnum::Idle);
}

TEST(Squash, WithoutAmountOrStartedAtAnotherScale) {
  const Ref<Squash> flat = AddSquash("MaxAmount: [0, 0]");
  flat->SetPushed(true);
  StepSeconds(0.5f);
  EXPECT_EQ(ScaleX(flat), 1);

  const Ref<Squash> big = test::AddObjects("{name: Big, scale: [2, 2], Squash: {}}")->GetComponent<Squash>();
  Step(2);
  EXPECT_LT(ScaleX(big), 2) << "it heads for its template's rest scale";
  big->StopUpdating();
  EXPECT_EQ(big->State, Squash::StateEnum::Stopped);
  big->StartUpdating();
  EXPECT_EQ(big->State, Squash::StateEnum::Idle);
}

TEST(Squash, AButtonTappedQuicklyFreezesItsSquashAndOneHeldLongerDoesNot) {
  test::AddCamera();
  for (const auto& [held, keepsSquash] : {std::pair{0.1f, false}, {0.3f, true}}) {
    test::AddObjects(
        "{name: Btn, CollisionArea: {}, TouchInputParser: {}, Squash: {},"
        " SquashButton: {touchParser: ., squash: ., squashTimer: {Interval: 100}}}");
    const Ref<Squash> squash = test::ComponentAt<Squash>("Btn");
    Step();
    test::FingerDown(0, {0, 0});
    EXPECT_EQ(squash->State, Squash::StateEnum::Pushed);
    StepSeconds(held - Time::kStep);
    test::FingerUp(0);
    Step();
    EXPECT_EQ(squash->IsEnabled(), keepsSquash) << held;
    DestroyImmediate(ObjectAt("Btn"));
    Step();
  }
}

TEST(Flight, BezierHelpersFollowTheFormula) {
  const Vector3 start{0, 0, 0}, end{4, 0, 0};
  EXPECT_EQ(TemporaryFlyingObject::BezierPos(start, {2, 2, 0}, end, 0.5f), Vector3(2, 1, 0));
  EXPECT_FLOAT_EQ(TemporaryFlyingObject::BezierSingle(1, 3, 5, 2), 9) << "t is not clamped";
  EXPECT_NEAR(TemporaryFlyingObject::ApproxBezierLength(start, {2, 0, 0}, end, 10), 4, 1e-5f);
  EXPECT_GT(TemporaryFlyingObject::ApproxBezierLength(start, {2, 3, 0}, end, 10), 4);
  EXPECT_EQ(TemporaryFlyingObject::ApproxBezierLength(start, {2, 3, 0}, end, 0), 0);
  EXPECT_EQ(TemporaryFlyingObject::ApproxBezierLength(start, {2, 3, 0}, end, -3), 0);
}

TEST(Flight, AnArcShrinksOntoAMovingGoalAndThenTheCopyIsGone) {
  test::AddObjects("[{name: Thing, at: [-2, 0]}, {name: Bin, at: [2, 0]}]");
  const Ref<GameObject> bin = ObjectAt("Bin");
  TemporaryFlyingObject::ArcCopyToTrash(ObjectAt("Thing"), bin, 0.5f, 3, true);
  ASSERT_EQ(bin->ChildCount(), 1);
  const Ref<GameObject> copy = bin->Child(0);
  EXPECT_EQ(copy->Name(), "tempcopy");
  EXPECT_EQ(copy->LocalPosition().z, 0);
  float highest = -kInfinity;
  // The flight's first step ran as it began.
  for (int frame = 0; frame < 29; ++frame) {
    if (frame < 20) bin->SetPosition({2 + frame * 0.01f, 0, 0});
    Step();
    highest = Max(highest, copy->Position().y);
  }
  EXPECT_NEAR(highest, 1.5f, 0.05f) << "half way up to the raised control point";
  ASSERT_TRUE(copy);
  EXPECT_NEAR(copy->Position().x, bin->Position().x, 1e-4f);
  EXPECT_NEAR(copy->LocalScale().x, 0.1f, 1e-4f);
  Step();
  EXPECT_FALSE(copy);
}

TEST(Flight, ACubicFlightOfNoTimeEndsAtOnceAndStillRunsWhatComesNext) {
  test::AddObjects("[{name: Thing, at: [-2, 0]}, {name: Mouth, at: [2, 0]}]");
  int ran = 0;
  TemporaryFlyingObject::CubicCopyToTrash(ObjectAt("Thing"), ObjectAt("Mouth"), 0, [&] { ++ran; });
  EXPECT_EQ(ran, 1);
  Step();
  EXPECT_EQ(ObjectAt("Mouth")->ChildCount(), 0);
}

class Slide : public testing::Test {
 protected:
  /// A box 10 wide and 4 high with its bottom left at (0, 0); the curve falls from its top to its bottom.
  Slide() {
    test::AddObjects(
        "{name: Slide, CollisionArea: {BoxTestRect: [5, 2, 10, 4]},"
        " MovementCurve: {Constraints: ., MoveDir: Right, Treshold: 0.3, Curve: {0: 1, 1: 0}}}");
    curve = test::ComponentAt<MovementCurve>("Slide");
    Step();
  }

  Ref<MovementCurve> curve;
};

TEST_F(Slide, OnlyDropsNearTheTopAndInsideTheBoxSlide) {
  EXPECT_TRUE(curve->ShouldSlide({2, 3, 0}));
  EXPECT_FALSE(curve->ShouldSlide({4, 3, 0})) << "beyond the threshold";
  EXPECT_FALSE(curve->ShouldSlide({-1, 3, 0}));
  EXPECT_FALSE(curve->ShouldSlide({11, 3, 0}));
  EXPECT_FALSE(curve->ShouldSlide({2, -1, 0}));
}

TEST_F(Slide, AThingAboveTheCurveDropsAndOnTheCurveGlidesAlongIt) {
  curve->RandomizeOffset();
  const float goal = curve->GetGoalY();
  EXPECT_GE(goal, 0) << "the bottom of the curve, lifted by half a unit and the track's offset";
  EXPECT_LE(goal, 1);

  const Vector3 high{8, 3.9f, 0};
  const Vector3 dropped = curve->GetNextPosition(high, -6);
  EXPECT_EQ(dropped.x, high.x);
  EXPECT_LT(dropped.y, high.y);

  const Vector3 low{1, 2, 0};
  const Vector3 slid = curve->GetNextPosition(low, -6);
  EXPECT_GT(slid.x, low.x) << "along MoveDir";
  EXPECT_LE(slid.y, low.y);

  const Vector3 outside{20, 9, 0};
  EXPECT_EQ(curve->GetNextPosition(outside, -6).x, outside.x) << "outside the box a thing drops straight";
  EXPECT_FLOAT_EQ(MovementCurve::Remap(5, 0, 10, 100, 200), 150);
}

}  // namespace
}  // namespace kivo
