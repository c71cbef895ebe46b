/*
 * Checks the code that moves things: easing functions and angle arithmetic, coroutines that wait
 * or tween, scrolling at the screen's edge, shaking, rotators and the hop over a hurdle. Apart
 * from the pure functions, the tests build objects from text, advance the clock in steps and read
 * positions and angles back. Angles read from an object lie between 0 and 360, so a turn to -30
 * shows as 330 unless it is normalized. Things that hold a touch parser while they move are also
 * checked for giving it back.
 */
#include <gtest/gtest.h>

#include "core/items/test_items.h"
#include "core/update/counted_behaviour.h"
#include "engine/math/random.h"
#include "interactions/motion/auto_scrolling.h"
#include "interactions/motion/coroutine_utils.h"
#include "interactions/motion/drag_rotator.h"
#include "interactions/motion/easing_funcs.h"
#include "interactions/motion/fixed_rotator.h"
#include "interactions/motion/jump_detector.h"
#include "interactions/motion/math_utils.h"
#include "interactions/motion/ping_pong_rotator.h"
#include "interactions/motion/shake_behaviour.h"
#include "interactions/motion/simple_rotators.h"
#include "interactions/motion/sway.h"
#include "interactions/motion/transform_curves.h"
#include "interactions/motion/tween_extensions.h"
#include "interactions/motion/wait_for_scene.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "navigation/scrolling/scrolling_background.h"
#include "render/animation/mesh_animator.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step, test::StepSeconds;

float AngleZ(const Ref<GameObject>& object) { return object->LocalEulerAngles().z; }

TEST(Easing, CurvesAndCircleArithmeticGiveTheirValues) {
  struct Case {
    const char* what;
    double got;
    double want;
  };
  // Normalized angles run from -180 up to but not including 180, so both 180 and 540 give -180.
  // The angle lerp takes the short way and does not wrap its result: from 350 to 10 is +20, and
  // half of that ends at 360, not 0. The wrapping lerp works on a circle of length 1 and limits
  // its factor: 0.875 + 0.125 wraps to 0, and a factor of 2 stops at 0.125. The `Cubic` and
  // `Linear` calls take time, start, change and duration, so half of the change 4 on top of 2 is
  // 4.
  const Case cases[] = {
      {"NormalizeAngle(180)", MathUtils::NormalizeAngle(180), -180},
      {"NormalizeAngle(540)", MathUtils::NormalizeAngle(540), -180},
      {"NormalizeAngle(-190)", MathUtils::NormalizeAngle(-190), 170},
      {"LerpAngleUnclamped(350, 10, 0.5)", MathUtils::LerpAngleUnclamped(350, 10, 0.5f), 360},
      {"LerpAngleUnclamped(10, 190, 1)", MathUtils::LerpAngleUnclamped(10, 190, 1), 190},
      {"DeltaWrap01(0.875, 0.125)", MathUtils::DeltaWrap01(0.875f, 0.125f), 0.25},
      {"DeltaWrap01(0.25, 0.75)", MathUtils::DeltaWrap01(0.25f, 0.75f), 0.5},
      {"LerpWrap01(0.875, 0.125, 0.5)", MathUtils::LerpWrap01(0.875f, 0.125f, 0.5f), 0},
      {"LerpWrap01(0.875, 0.125, 2)", MathUtils::LerpWrap01(0.875f, 0.125f, 2), 0.125},
      {"EaseInOutQuad(0.5)", EasingFuncs::EaseInOutQuad(0.5f), 0.5},
      {"EaseInOutQuad(0.25)", EasingFuncs::EaseInOutQuad(0.25f), 0.125},
      {"EaseOutCirc(0)", EasingFuncs::EaseOutCirc(0), 0},
      {"EaseOutCirc(1)", EasingFuncs::EaseOutCirc(1), 1},
      {"EaseOutQuad(0.5)", EasingFuncs::EaseOutQuad(0.5f), 0.75},
      {"EaseOutCubic(0.5)", EasingFuncs::EaseOutCubic(0.5f), 0.875},
      {"Cubic.EaseInOut(d/2)", Cubic::EaseInOut(1, 2, 4, 2), 4},
      {"Cubic.EaseIn", Cubic::EaseIn(1, 0, 1, 2), 0.125},
      {"Cubic.EaseOut", Cubic::EaseOut(1, 0, 1, 2), 0.875},
      {"Linear.EaseInOut", Linear::EaseInOut(1, 1, 2, 4), 1.5},
      {"Bezier at 0.5", Bezier::Bezier3D({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.5f).y, 0.75},
  };
  // A single tolerance serves for all rows; the text in the row tells which one failed.
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5) << c.what;
}

TEST(Easing, ProgressSequencesTakeOneFrameEachAndEndOnExactlyOne) {
  List<float> seen;
  // The length is a whole number of steps, so the count is exact. The sequence begins with one
  // step done, at 1/3, and leaves out 0.
  for (const float t : CoroutineUtils::ZeroToOne(3 * Time::kStep)) seen.Add(t);
  ASSERT_EQ(seen.Count(), 3);
  EXPECT_NEAR(seen[0], 1.0f / 3, 1e-5);
  EXPECT_NEAR(seen[1], 2.0f / 3, 1e-5);
  // Compared exactly, since code that runs on such a sequence relies on reaching its goal and not
  // 0.9999.
  EXPECT_EQ(seen[2], 1);

  List<Pair<float>> pairs;
  // The longer length sets the count of four. At index 1 two steps are done: 2 / 2 = 1 for the
  // first and 2 / 4 = 0.5 for the second.
  for (const auto pair : CoroutineUtils::ZeroToOne(2 * Time::kStep, 4 * Time::kStep)) pairs.Add(pair);
  ASSERT_EQ(pairs.Count(), 4);
  EXPECT_EQ(pairs[1].First, 1) << "the shorter one stays at 1";
  EXPECT_NEAR(pairs[1].Second, 0.5f, 1e-5);
  EXPECT_EQ(pairs[3].First, 1);
  EXPECT_EQ(pairs[3].Second, 1);

  List<float> none;
  // A length of 0 must not be divided by, and it still yields once, so a loop over it reaches its
  // end state.
  for (const float t : CoroutineUtils::ZeroToOne(0)) none.Add(t);
  EXPECT_EQ(none, List<float>{1}) << "no time at all yields 1 at once";
}

TEST(Easing, WaitForFramesResumesAtTheThirdPoll) {
  const Ref<GameObject> holder = GameObject::Create("Holder");
  // A plain behaviour is enough here: it is there to run the routine.
  holder->AddComponent<Behaviour>();
  // Starts at -1, so a routine that did not resume cannot pass for one that resumed at the third
  // frame.
  int resumedAt = -1;
  const int start = Time::FrameCount();
  struct Waiter {
    // Takes a pointer to a local of the test, which stays valid because the test outlives the
    // steps that run the routine.
    static Routine Run(int* resumed) {
      co_await WaitForFrames(3);
      *resumed = Time::FrameCount();
    }
  };
  holder->GetComponent<Behaviour>()->StartRoutine(Waiter::Run(&resumedAt));
  // Two steps more than needed, so that resuming late would show as 4 or 5.
  Step(5);
  EXPECT_EQ(resumedAt - start, 3);
}

TEST(Easing, TransformCurvesRunThroughTheirTimeAndStartOver) {
  test::AddObjects(
      "{name: Badge, TransformCurves: {Speed: 0.3, UseRotationZ: true, RotationZ: {0: 0, 1: 100}, UseScaleY: true,"
      " ScaleY: {0: 1, 1: 2}}}");
  const Ref<GameObject> badge = ObjectAt("Badge");
  // 0.3 of the curve in a second: after three seconds it is at 0.9, and the next step wraps to 0, not to 0.05.
  StepSeconds(3);
  // A step adds 0.3 / 60 = 0.005, so 0.895 is the reading of the step before 0.9.
  EXPECT_NEAR(AngleZ(badge), badge->GetComponent<TransformCurves>()->RotationZ.Evaluate(0.895f), 0.5f);
  StepSeconds(0.5f);
  // Half a second would lead to 1.05 without the wrap. Past the start again, the angle and the
  // scale are both near their first keys.
  EXPECT_LT(AngleZ(badge), 10);
  EXPECT_LT(badge->LocalScale().y, 1.1f);
}

TEST(Easing, ASlideRidesAlongWithItsReferenceAndCountsAsFalling) {
  const Ref<Item> cup = test::AddItem({.name = "Cup"});
  const Ref<GameObject> tray = test::AddObjects("{name: Tray, at: [5, 5]}");
  Step();
  // The goal is a point in the scene, and the tray is the reference whose own movement is added to
  // it.
  cup->StartCountedCoroutine(TweenExtensions::LerpLinearToTransform(cup, 0.5f, tray, {3, 1, 0}));
  EXPECT_TRUE(cup->Falling);
  StepSeconds(0.25f);
  // The tray moves by 1 half way through, so the goal shifts from x = 3 to x = 4 while the cup is
  // under way.
  tray->SetPosition({6, 5, 0});
  // Together 0.55 s, just past the length of 0.5 s, so the cup has arrived and has stopped
  // falling.
  StepSeconds(0.3f);
  EXPECT_EQ(cup->Position(), Vector3(4, 1, 0)) << "one unit further, as the tray moved";
  EXPECT_FALSE(cup->Falling);
}

TEST(Easing, WaitingForTheSceneEndsAtOnceWhenAllIsStillAndCutsOffWhatRunsOnAfterItsTimeout) {
  const Ref<Item> top = test::AddItem({.name = "Top"});
  const Ref<GameObject> door = GameObject::Create("Door");
  const Ref<Behaviour> runner = door->AddComponent<Behaviour>();
  struct Script {
    static Routine Leave(float* doneAt) {
      co_await WaitForScene(3);
      *doneAt = Time::Now();
    }
    // Has no end of its own, so it can stop only by being cut off from outside.
    static Routine Spin() {
      while (true) co_await NextFrame();
    }
  };
  Step();
  float doneAt = -1;
  float started = Time::Now();
  // Started with `StartRoutine`, the wait is not among the counted coroutines; otherwise it would
  // hold itself up until the timeout.
  runner->StartRoutine(Script::Leave(&doneAt));
  Step();
  EXPECT_NEAR(doneAt - started, Time::kStep, 1e-4) << "at the first poll";

  // This one is counted, so from here on the scene is not still and the wait below has to run into
  // its limit of 3 s.
  top->StartCountedCoroutine(Script::Spin());
  EXPECT_EQ(CountedBehaviour::AmountOfRunningCoroutines(), 1);
  doneAt = -1;
  started = Time::Now();
  runner->StartRoutine(Script::Leave(&doneAt));
  // 2.9 s lie within the timeout and 3.1 s beyond it, so the two checks enclose the moment of the
  // cut.
  StepSeconds(2.9f);
  EXPECT_EQ(doneAt, -1);
  StepSeconds(0.2f);
  EXPECT_GT(doneAt - started, 3);
  EXPECT_EQ(CountedBehaviour::AmountOfRunningCoroutines(), 0) << "what still ran was stopped";
}

class EdgeScrolling : public testing::Test {
 protected:
  // Runs after the camera and the background have been created by the member initializers, so the
  // steps already include both.
  EdgeScrolling() { Step(2); }

  float CameraX() const { return camera->Position().x; }

  // The order of the members matters: the camera exists before the background, and the scrollers,
  // declared last, are destroyed first, while the background is still held.
  Ref<GameObject> camera = test::AddCamera();
  Ref<ScrollingBackground> background =
      test::AddObjects("{from: world/base/scroller}")->GetComponent<ScrollingBackground>();
  AutoScrolling first;
  AutoScrolling second;
};

constexpr auto kNope = MirrorDirection::Nope;
constexpr auto kRight = HorizontalDirection::Right;

TEST_F(EdgeScrolling, NearAnEdgeTheSceneScrollsUnderTheThingFasterTowardsTheEdge) {
  // The screen shows -10 to 10; the zones are 3 wide.
  EXPECT_EQ(first.AutoScroll({0, 0, 2}, kNope, kRight), Vector3(0, 0, 2));
  // The zone begins at 10 - 3 = 7, and its border does not belong to it.
  EXPECT_EQ(first.AutoScroll({7, 0, 2}, kNope, kRight), Vector3(7, 0, 2)) << "the border is outside the zone";
  EXPECT_EQ(CameraX(), 0);

  // 8.5 is 1.5 into a zone of 3, so the factor is 0.5 and the camera moves 20 / 60 * 0.5, about
  // 0.167, in this step. The thing is shifted by the same amount and so keeps its place on the
  // screen.
  const Vector3 carried = first.AutoScroll({8.5f, 0, 2}, kNope, kRight);
  const float moved = CameraX();
  EXPECT_NEAR(moved, Time::kStep * 20 * 0.5f, 1e-4) << "half way into the zone, half the speed";
  EXPECT_NEAR(carried.x, 8.5f + moved, 1e-4);
  EXPECT_EQ(carried.z, 2);

  // The zone travels with the camera, so the edge is now at the camera's x plus 10.
  first.AutoScroll({moved + 10, 0, 0}, kNope, kRight);
  EXPECT_NEAR(CameraX() - moved, Time::kStep * 20, 1e-4) << "at the edge, the full step";

  first.ShouldUseFastScrolling = true;
  // The scrolling above has moved the camera, so the distance is taken from here.
  const float before = CameraX();
  first.AutoScroll({before + 9.9f, 0, 0}, kNope, kRight);
  EXPECT_GT(CameraX() - before, Time::kStep * 20) << "the fast zone is wider and faster";
}

TEST_F(EdgeScrolling, OneScrollerAtATimeAndAMirroringThingOnlyTowardsItsWay) {
  first.AutoScroll({9, 0, 0}, kNope, kRight);
  const float x = CameraX();
  EXPECT_GT(x, 0);
  // The first scroller still holds the scrolling, so the second gets its position back unchanged
  // and the camera stays, although -9 lies in the zone on the left.
  EXPECT_EQ(second.AutoScroll({-9, 0, 0}, kNope, kRight), Vector3(-9, 0, 0)) << "the other edge waits";
  EXPECT_EQ(CameraX(), x);
  // Gives the scrolling up. Without it the second scroller would be turned away below for the
  // wrong reason.
  first.StopAutoScrolling();
  // Time for the camera to come to rest, so that what moves it afterwards is the second scroller.
  Step(60);

  const float rest = CameraX();
  EXPECT_EQ(second.AutoScroll({rest + 9, 0, 0}, MirrorDirection::OnMoveLeft, HorizontalDirection::Left),
            Vector3(rest + 9, 0, 0))
      << "dragged back from the edge, a mirroring thing does not scroll";
  EXPECT_EQ(CameraX(), rest);
  // The same place and the same mirroring, but now facing the edge: the direction alone decides
  // between this call and the one before.
  second.AutoScroll({rest + 9, 0, 0}, MirrorDirection::OnMoveLeft, kRight);
  EXPECT_GT(CameraX(), rest);
}

TEST_F(EdgeScrolling, AThingThatGoesWhileItScrollsGivesTheBackgroundsTouchBack) {
  {
    // Lives in its own block so that its destructor runs while the background is still there; that
    // must free the parser without a call to `StopAutoScrolling`.
    AutoScrolling carried;
    carried.AutoScroll({9, 0, 0}, kNope, kRight);
    EXPECT_TRUE(background->TouchParser->TouchBusy);
  }
  EXPECT_FALSE(background->TouchParser->TouchBusy);
  const float x = CameraX();
  second.AutoScroll({x + 9, 0, 0}, kNope, kRight);
  EXPECT_GT(CameraX(), x) << "and the next one may scroll";
}

TEST_F(EdgeScrolling, AtTheSceneEndTheThingIsNotShifted) {
  // The place is worked out anew in each round, so the thing stays at the edge as the camera
  // moves. Ten seconds at 20 a second would cover 200 units, far past the end at 20.
  for (int frame = 0; frame < 600; ++frame) first.AutoScroll({CameraX() + 10, 0, 0}, kNope, kRight);
  EXPECT_NEAR(CameraX(), 20, 1e-3);
  // 30 is the edge of the screen for a camera at 20. The camera cannot go on, and shifting the
  // thing all the same would pull it away from the finger.
  EXPECT_EQ(first.AutoScroll({30, 0, 0}, kNope, kRight), Vector3(30, 0, 0));
}

class Shaking : public test::PropFixture {};

TEST_F(Shaking, OnlyAShakeThatRanEndsWithItsSound) {
  test::AddObjects(
      "{name: Washer, children: [{name: Drum}], ShakeBehaviour: {shakeTransforms: [./Drum],"
      " onStartSound: {Enabled: true, AudioClips: [two]}, whileShakingSound: {Enabled: true, AudioClips: [two]},"
      " onEndSound: {Enabled: true, AudioClips: [one]}}}");
  const Ref<ShakeBehaviour> shaker = ComponentAt<ShakeBehaviour>("Washer");
  Step();
  // Nothing shakes yet, so this stop has nothing to end and must stay silent.
  shaker->StopShaking();
  EXPECT_FALSE(shaker->onEndSound.IsPlaying()) << "a silent turn-off of a machine that was off";

  shaker->ShakeForDuration();
  EXPECT_FALSE(shaker->onStartSound.IsPlaying());
  // The sound of the shaking itself is checked after two steps and not right after the call.
  Step(2);
  EXPECT_TRUE(shaker->whileShakingSound.IsPlaying());
  // Two things happen in this call: the running sound stops and the end sound starts, now that a
  // shake really ran.
  shaker->StopShaking();
  EXPECT_FALSE(shaker->whileShakingSound.IsPlaying());
  EXPECT_TRUE(shaker->onEndSound.IsPlaying());
}

class Rotators : public test::PropFixture {
 protected:
  static Ref<EffectObject> Prop(std::string_view rotator) {
    const Ref<EffectObject> prop =
        AddProp("Hatch", fmt::format("EffectObject: {{Tappable: {{Enabled: true}}}}, {}", rotator))
            ->GetComponent<EffectObject>();
    // Gives the rotator its first pass in the starting pose before a test switches it.
    Step();
    return prop;
  }
  // A rotator marks the parser as busy while it turns, which is how the tests see that a turn is
  // under way or has ended.
  static bool Busy(const Ref<EffectObject>& prop) { return prop->Tappable.TouchParser->TouchBusy; }
};

TEST_F(Rotators, AFixedRotatorTurnsToItsPoseAndBackAndFreesItsParserOnArrival) {
  const Ref<EffectObject> hatch = Prop("FixedRotator: {targetRotation: [0, 0, 90]}");
  const Ref<GameObject> object = hatch->GetObject();
  hatch->Tappable.TurnOn();
  EXPECT_TRUE(Busy(hatch));
  StepSeconds(0.5f);
  EXPECT_EQ(AngleZ(object), 90);
  EXPECT_FALSE(Busy(hatch));

  // The state goes to off but the pose stays at 90, so from here on the two disagree.
  hatch->Tappable.TurnOff(true);
  Step(3);
  EXPECT_EQ(AngleZ(object), 90) << "a silent switch keeps the saved pose";

  // The prop was already off, so it is turned on first to make the turning off a real change. That
  // one then brings the hatch from 90 back to 0.
  hatch->Tappable.TurnOn();
  hatch->Tappable.TurnOff();
  StepSeconds(0.5f);
  EXPECT_NEAR(AngleZ(object), 0, 1e-3);
  EXPECT_FALSE(Busy(hatch));
}

TEST_F(Rotators, AFixedRotatorFoundInNeitherPoseHeadsForThatOfItsNewState) {
  // A pose given with a negative angle reads back as 330, and a pose knocked aside matches neither.
  const Ref<EffectObject> hatch = Prop("FixedRotator: {targetRotation: [0, 0, -30]}");
  const Ref<GameObject> object = hatch->GetObject();
  hatch->Tappable.TurnOn();
  StepSeconds(0.5f);
  EXPECT_NEAR(AngleZ(object), 330, 1e-3);
  EXPECT_FALSE(Busy(hatch));
  // The pose is found by comparing angles, so 330 and -30 have to count as equal.
  hatch->Tappable.TurnOff();
  StepSeconds(1);
  EXPECT_NEAR(AngleZ(object), 0, 1e-3) << "330 is the pose of -30, so it turns back";
  EXPECT_FALSE(Busy(hatch));

  // 45 is neither the resting pose of 0 nor the target of 330, so the pose cannot tell the way and
  // the new state has to.
  object->SetLocalEulerAngles({0, 0, 45});
  hatch->Tappable.TurnOn();
  EXPECT_TRUE(Busy(hatch));
  StepSeconds(1);
  EXPECT_NEAR(AngleZ(object), 330, 1e-3);
  // A turn that did not recognize its end would leave the parser busy and the prop closed to
  // further touches.
  EXPECT_FALSE(Busy(hatch)) << "the parser is free again";
}

TEST_F(Rotators, AFixedRotator2ShowsASilentSwitchAtOnceAndTakesItsTimeForAPlayersOne) {
  const Ref<EffectObject> lid = Prop("FixedRotator2: {targetAngle: 90, duration: 0.5}");
  const Ref<GameObject> object = lid->GetObject();
  // A silent switch here sets the pose by the next step, unlike `FixedRotator`, which leaves the
  // pose alone.
  lid->Tappable.TurnOn(true);
  Step();
  EXPECT_NEAR(AngleZ(object), 90, 1e-3) << "a prop saved on comes back on";
  EXPECT_FALSE(Busy(lid));

  lid->Tappable.TurnOff();
  EXPECT_TRUE(Busy(lid));
  // Half of the 0.5 s, so about half of the 90 degrees; the tolerance of 3 is one step of 90 / 30.
  StepSeconds(0.25f);
  EXPECT_NEAR(AngleZ(object), 45, 3);
  EXPECT_TRUE(Busy(lid));
  // Comes in the middle of the turn back. The parser has to be freed in this call, because the
  // turn that would have freed it on arrival is cut off.
  lid->Tappable.TurnOn(true);
  EXPECT_FALSE(Busy(lid)) << "the silent switch cut the turn short";
  Step();
  EXPECT_NEAR(AngleZ(object), 90, 1e-3);

  // The same way once more without a cut, to show that the interrupted turn left nothing behind
  // that stops the next.
  lid->Tappable.TurnOff();
  StepSeconds(0.6f);
  EXPECT_NEAR(AngleZ(object), 0, 1e-3);
  EXPECT_FALSE(Busy(lid));
}

TEST(Rotating, ADragRotatorSlowsTowardsItsRestingSpeedAndNoFurther) {
  test::AddObjects(
      "[{name: Spinner}, {name: Wheel, DragRotator: {maxSpeed: 1000, maxRestingSpeed: 30,"
      " alsoRotateThose: [{target: /Spinner, speedMultiplier: -2}]}}]");
  const Ref<DragRotator> wheel = ComponentAt<DragRotator>("Wheel");
  Step();
  EXPECT_EQ(wheel->GetCurrentSpeed(), 30) << "it turns from the start";
  // Far above the resting speed, so there is an excess of 970 to lose; 5 % of it is 48.5, which
  // leaves 78.5 after a second.
  wheel->SetAngularVelocity(1000);
  StepSeconds(1);
  EXPECT_NEAR(wheel->GetCurrentSpeed(), 30 + 970 * 0.05f, 2) << "95 % of the excess goes in a second";
  StepSeconds(5);
  EXPECT_NEAR(wheel->GetCurrentSpeed(), 30, 0.01f);
  // The speed nears 30 from above and may not fall below it, however long the wheel turns.
  EXPECT_GE(wheel->GetCurrentSpeed(), 30);
  const float before = AngleZ(ObjectAt("Wheel"));
  const float spinner = AngleZ(ObjectAt("Spinner"));
  StepSeconds(1);
  // `DeltaAngle` is used because the angle starts over at 360; a plain difference could be wrong
  // by a whole turn.
  EXPECT_NEAR(DeltaAngle(before, AngleZ(ObjectAt("Wheel"))), 30, 0.5f);
  // The multiplier of -2 turns the spinner the other way at twice the speed: 30 * -2 = -60 degrees
  // in a second.
  EXPECT_NEAR(DeltaAngle(spinner, AngleZ(ObjectAt("Spinner"))), -60, 1);
  // The resting range reaches to both sides, so -10 is neither slowed down nor brought up to 30.
  wheel->SetAngularVelocity(-10);
  StepSeconds(1);
  EXPECT_EQ(wheel->GetCurrentSpeed(), -10) << "within the resting range the speed stays";
  EXPECT_EQ(wheel->GetCurrentAbsoluteSpeed(), 10);
}

TEST(Rotating, APingPongRotatorSwingsFromItsPoseToOneAngleAndThenBetweenBoth) {
  test::AddObjects("{name: Tail, PingPongRotator: {targetAngle1: 30, targetAngle2: -30, duration: 0.5}}");
  const Ref<PingPongRotator> tail = ComponentAt<PingPongRotator>("Tail");
  const Ref<GameObject> object = ObjectAt("Tail");
  // The first leg starts at the pose the object has, here 0, so half of it is 15 and not the
  // middle between the two targets.
  StepSeconds(0.25f);
  EXPECT_NEAR(AngleZ(object), 15, 1);
  EXPECT_NEAR(tail->GetPingPongedValue(), 0.5f, 0.05f);
  StepSeconds(0.25f);
  EXPECT_NEAR(AngleZ(object), 30, 1e-3);
  StepSeconds(0.5f);
  EXPECT_NEAR(AngleZ(object), 330, 1) << "then to the second angle";
  // From the second leg on it swings between 30 and -30, and half of such a swing passes through
  // 0.
  StepSeconds(0.25f);
  EXPECT_NEAR(MathUtils::NormalizeAngle(AngleZ(object)), 0, 1.5f);

  test::AddObjects(
      "{name: Stuck, PingPongRotator: {targetAngle1: 40, targetAngle2: -40, duration: 0.5, animationCurve: {0: 0, 1: "
      "0.5}}}");
  // The curve ends at 0.5, so the object stops at 40 * 0.5 = 20. Four durations later it is still
  // there and has not gone on to the second angle.
  StepSeconds(2);
  EXPECT_NEAR(AngleZ(ObjectAt("Stuck")), 20, 0.5f) << "a curve that never reaches 1 ends the first leg nowhere";
}

TEST(Rotating, SwayRocksWithTheBeatToNearlyItsAmount) {
  // The seed makes the random part of the sway the same in each run.
  Random::Seed(3);
  // Static and shared by all swaying things, so the test sets it before the tree is there.
  Sway::GlobalSwayAlpha = 0;
  test::AddObjects("{name: Tree, Sway: {BopAmount: 10}}");
  StepSeconds(0.5f);
  const float angle = MathUtils::NormalizeAngle(AngleZ(ObjectAt("Tree")));
  // 10 * sin(1) is about 8.41. The absolute value leaves open to which side the tree leans first.
  EXPECT_NEAR(Abs(angle), 8.41f, 0.05f) << "the sine of 1 radian of the amount";
  ComponentAt<Sway>("Tree")->Disable();
  // The shared value changes while the tree is disabled, which would show as a new angle if it
  // still followed.
  Sway::GlobalSwayAlpha = 0.5f;
  StepSeconds(0.5f);
  EXPECT_NEAR(MathUtils::NormalizeAngle(AngleZ(ObjectAt("Tree"))), angle, 1e-3) << "disabled, it stays";
  ComponentAt<Sway>("Tree")->ResetSway();
  EXPECT_NEAR(MathUtils::NormalizeAngle(AngleZ(ObjectAt("Tree"))), 0, 1e-3) << "reset, it stands upright";
}

TEST(Rotating, TheSimpleMembersTurnAsTheirSettingsSay) {
  test::AddObjects(
      "[{name: Fan, SimpleRotator: {minRandomSpeed: 90, maxRandomSpeed: 90}},"
      " {name: Boat, angle: 40, children: [{name: Flag, KeepRotation: {Rotation: [0, 0, 10], WorldRotation: true}},"
      "  {name: Sail, KeepRotation: {Rotation: [0, 0, 10]}}]},"
      " {name: Reed, SwayBackAndForth: {swayCurve: {0: 0, 2: 20}}},"
      " {name: Dancer, BeatSway: {}}]");
  ComponentAt<BeatSway>("Dancer")->Sway(true);
  StepSeconds(0.5f);
  // 90 degrees a second for 0.5 s is 45; the tolerance of 1.6 leaves room for one step of 1.5
  // degrees.
  EXPECT_NEAR(AngleZ(ObjectAt("Fan")), 45, 1.6f);
  // The boat stands at 40, so the flag's own local angle has to make up for that; the sail below
  // keeps 10 relative to the boat.
  EXPECT_NEAR(ObjectAt("Boat/Flag")->EulerAngles().z, 10, 1e-3) << "in the world, whatever the boat does";
  EXPECT_NEAR(AngleZ(ObjectAt("Boat/Sail")), 10, 1e-3);
  EXPECT_NEAR(MathUtils::NormalizeAngle(AngleZ(ObjectAt("Dancer"))), -3, 1e-3) << "3 degrees at 80 a second";
  ComponentAt<BeatSway>("Dancer")->Sway(false);
  // Three steps at 80 a second turn it by 4 degrees, from -3 to 1.
  Step(3);
  EXPECT_NEAR(AngleZ(ObjectAt("Dancer")), 1, 0.01f);
  // A triangle wave over the curve's two seconds: up to 2 s, then back down.
  const Ref<SwayBackAndForth> reed = ComponentAt<SwayBackAndForth>("Reed");
  // The offset belongs to this reed, so it is read from the component and not assumed.
  const float t = Time::Now() + reed->timeOffset;
  // One step is taken off because the clock has moved on since the reed last set its angle. The
  // wave folds back at 2: a time of 2.5 reads the curve at 1.5.
  EXPECT_NEAR(AngleZ(ObjectAt("Reed")), reed->swayCurve.Evaluate(PingPong(t - Time::kStep, 2)), 0.5f);
}

TEST(Jumping, AnItemDraggedOverAHurdleHopsAndLandsWhenPastIt) {
  test::AddCamera();
  const Ref<Item> horse =
      test::AddItem({.name = "Horse", .object = "at: [-5, 0]", .children = "{name: Mane, angle: 15}"});
  // Added after the item, as a template that derives from an item's adds it.
  const Ref<JumpDetector> jumper = horse->GetObject()->AddComponent<JumpDetector>();
  jumper->JumpDetectionArea = horse->GetComponent<CollisionArea>();
  jumper->RotateOverJump = true;
  jumper->Rotation = 20;
  jumper->ExtraRotationTransform = ObjectAt("Horse/Mane");
  // The wall has the same box as the hurdle and differs by the holder two levels below it. That
  // part sits 50 higher, so the horse does not run into it.
  test::AddObjects(
      "[{name: Package, ResourcePackageGeneral: {}},"
      " {name: Hurdle, at: [-1.5, 0], CollisionArea: {BoxTestRect: [0, 0, 1, 6]}, CollisionAreaHolder: {Area: .}},"
      " {name: Wall, at: [4.5, 0], CollisionArea: {BoxTestRect: [0, 0, 1, 6]}, CollisionAreaHolder: {Area: .},"
      "  children: [{name: Brick, children: [{name: Part, at: [0, 50], CollisionArea: {},"
      "  CollisionAreaHolder: {Area: .}}]}]}]");
  Step();
  const Ref<GameObject> scale = ObjectAt("Horse/Scale");
  const Ref<GameObject> mane = ObjectAt("Horse/Mane");
  // Moves the finger to the place, then nudges it by 0.01, with 0.3 s after both for the horse to
  // follow and the tilt to settle.
  const auto dragTo = [](float x) {
    test::FingerMove(0, {x, 0});
    StepSeconds(0.3f);
    test::FingerMove(0, {x + 0.01f, 0});
    StepSeconds(0.3f);
  };

  test::FingerDown(0, {-5, 0});
  // Stops right over the hurdle. The mane goes from its rest of 15 to the same 20 and not to 35:
  // the rotation is set, not added.
  dragTo(-1.5f);
  EXPECT_NEAR(AngleZ(scale), 20, 0.01f);
  EXPECT_NEAR(AngleZ(mane), 20, 0.01f);

  dragTo(1.5f);
  EXPECT_NEAR(AngleZ(scale), 0, 0.01f);
  EXPECT_NEAR(AngleZ(mane), 15, 0.01f) << "the mane goes back to its own rest";

  dragTo(4.5f);
  EXPECT_NEAR(AngleZ(scale), 0, 0.01f) << "a holder with one down its first children is part of something bigger";

  // Back over the hurdle for a second hop, so that the finger can be lifted while the horse is
  // still above it.
  dragTo(-1.5f);
  EXPECT_NEAR(AngleZ(scale), 20, 0.01f);
  // The horse has not passed the hurdle, so the landing has to come from the release itself.
  test::FingerUp(0);
  StepSeconds(0.3f);
  EXPECT_NEAR(AngleZ(scale), 0, 0.01f) << "let go, it lands";
  EXPECT_NEAR(AngleZ(mane), 15, 0.01f);
}

}  // namespace
}  // namespace kivo
