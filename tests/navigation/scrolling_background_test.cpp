/*
 * Drives the scrolling scene with simulated fingers and checks where the camera ends up, how many
 * taps are reported and who holds the touch. Dragging left moves the camera right by the same
 * distance, within the ends of the scene. Props lying over the scene can pass their drags on to it
 * through registrations that live in a Subscriptions object. Forced moves, slow zones, shakes and
 * alternative areas are called directly. Most drags rest before the release, since a quick release
 * adds a glide that would spoil exact positions.
 */
#include "navigation/scrolling/scrolling_background.h"
#include "engine/scene/application.h"
#include "interactions/tappables/scene_object.h"
#include "props/rides/fishing/fishing_boat.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FingerDown, test::FingerMove, test::FingerUp, test::Step, test::StepSeconds;

// The camera can travel from -20 to 20.
class Scrolling : public testing::Test {
 protected:
  Scrolling() {
    background->OnBackGroundTap.Add(&*background, [this] { ++taps; });
    Step(2);
  }

  // Reads the live position, so tests that compare before and after have to store the first value.
  float X() const { return camera->Position().x; }

  /// A wide lamp that hands the scene the drags that begin on it, for as long as `passedDrags` keeps them.
  Ref<TouchInputParser> FixedProp() {
    // The rectangle gives a centre and a size, so the lamp covers x from -25 to 25 and y from -2
    // to 2, and the drags at height 0 begin on it.
    const auto prop =
        test::AddObjects("{name: Lamp, CollisionArea: {BoxTestRect: [0, 0, 50, 4]}, TouchInputParser: {}}")
            ->GetComponent<TouchInputParser>();
    ScrollingBackground::RegisterFallthrough(prop, passedDrags);
    Step();
    return prop;
  }

  // Rests at the end, so that nothing glides.
  static void Drag(Vector2 from, Vector2 to) {
    FingerDown(0, from);
    FingerMove(0, to);
    // The still finger lets the drag's speed die out before the release. It also keeps the release
    // from counting as a tap, which a quick swipe does.
    Step(15);
    FingerUp(0);
  }

  // A drag from the origin that a prop passes on: the first move hands the finger over, the second scrolls.
  static void PassOn() {
    FingerDown(0, {0, 0});
    // The distance up to the handover is not scrolled. Only the way from -0.5 to -2.5 counts, so
    // one call moves the camera by 2.
    FingerMove(0, {-0.5f, 0});
    FingerMove(0, {-2.5f, 0});
    Step(15);
    FingerUp(0);
  }

  Subscriptions passedDrags;
  // Members are set up in the order they are declared, so the camera has to stay above the
  // background for it to exist when the scroller loads.
  Ref<GameObject> camera = test::AddCamera();
  Ref<ScrollingBackground> background =
      test::AddObjects("{from: world/base/scroller}")->GetComponent<ScrollingBackground>();
  int taps = 0;
};

TEST_F(Scrolling, FollowsOneFingerAndStopsAtTheEnds) {
  FingerDown(0, {5, 0});
  FingerDown(1, {0, 0});
  FingerMove(1, {-9, 0});
  FingerMove(0, {2, 0});
  // Only the first finger counts: it went from 5 to 2, which gives 3. The 9 units of the second
  // finger are ignored.
  EXPECT_NEAR(X(), 3, 1e-3f);
  Step(15);
  FingerUp(0);
  FingerUp(1);
  // Two drags of 18 would lead to 39 from here, so the camera must be stopped at 20.
  for (int i = 0; i < 2; ++i) Drag({9, 0}, {-9, 0});
  EXPECT_NEAR(X(), 20, 1e-3f);
  EXPECT_EQ(taps, 0);
}

TEST_F(Scrolling, AQuickSwipeGlidesAndCountsAsATapAndTheNextTouchStopsIt) {
  FingerDown(0, {0, 0});
  for (const float x : {-1, -2, -3}) FingerMove(0, {x, 0});
  FingerUp(0);
  EXPECT_EQ(taps, 1);
  Step(5);
  // The finger itself covered only 3 units; anything beyond that comes from the glide after the
  // release.
  EXPECT_GT(X(), 6);
  FingerDown(0, {0, 0});
  const float caught_at = X();
  Step(5);
  EXPECT_EQ(X(), caught_at);
  // The glide runs as a coroutine. A count of zero shows that the touch ended it, rather than
  // leaving it running without effect.
  EXPECT_EQ(CountedBehaviour::AmountOfRunningCoroutines(), 0);
}

TEST_F(Scrolling, ATouchThatEndsWithoutAReleaseIsForgotten) {
  const std::function<void()> endings[] = {
      [] { test::FingerCancel(0); },
      [this] { background->TouchParser->ForceRelease(), FingerUp(0); },
      [this] { background->LockTouch(), FingerUp(0), background->UnLockTouch(); },
  };
  for (const auto& end : endings) {
    const float before = X();
    FingerDown(0, {-8, 0});
    end();
    EXPECT_FALSE(background->HasTouch());
    Drag({1, 0}, {0, 0});
    // The camera moves by exactly the new drag's one unit. A leftover of the touch at -8 would
    // show up as another distance.
    EXPECT_NEAR(X(), before + 1, 1e-3f);
  }
  EXPECT_EQ(taps, 0);
}

TEST_F(Scrolling, ADragOnAFixedPropFallsThroughButATapDoesNot) {
  const Ref<TouchInputParser> prop = FixedProp();
  FingerDown(0, {0, 0});
  // A move of 0.05 is too short to be handed over, so the prop keeps it as a tap.
  FingerMove(0, {0.05f, 0});
  FingerUp(0);
  EXPECT_EQ(X(), 0);

  for (const bool taken_away : {true, false}) {
    FingerDown(0, {0, 0});
    FingerMove(0, {-0.5f, 0});
    FingerMove(0, {-2.5f, 0});
    Step(15);
    // Taking the touch from the prop before the finger lifts must not undo the scroll. Both rounds
    // add 2, which makes the 4 below.
    if (taken_away) prop->ForceRelease();
    FingerUp(0);
  }
  EXPECT_NEAR(X(), 4, 1e-3f);

  // Clearing the subscriptions ends the passing on: the prop still catches the drag, but the scene
  // no longer moves.
  passedDrags.Clear();
  Drag({0, 0}, {-3, 0});
  EXPECT_NEAR(X(), 4, 1e-3f);
  EXPECT_EQ(taps, 0);
}

TEST_F(Scrolling, APropThatReleasesTheDragsRightAfterTheyWereRegisteredScrollsNothing) {
  const Ref<TouchInputParser> prop = FixedProp();
  // Ends the registration by its parser while the subscriptions still exist; clearing them
  // afterwards has to be harmless.
  ScrollingBackground::ReleaseFallthrough(prop);
  Drag({0, 0}, {-3, 0});
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(taps, 0);
  passedDrags.Clear();
}

// Two that pass one parser's drags on: each one's end leaves the other's, and together they scroll as one does.
TEST_F(Scrolling, TwoThatPassOneParsersDragsOnEndEachOnTheirOwn) {
  const Ref<TouchInputParser> prop = FixedProp();
  Subscriptions second;
  ScrollingBackground::RegisterFallthrough(prop, second);
  PassOn();
  const float once = X();
  // Two registrations on one parser still scroll by 2, not by 4.
  EXPECT_NEAR(once, 2, 1e-3f);
  passedDrags.Clear();
  PassOn();
  EXPECT_NEAR(X(), 2 * once, 1e-3f) << "the second still passes them on";
  second.Clear();
  PassOn();
  EXPECT_NEAR(X(), 2 * once, 1e-3f) << "and with the second gone, nothing does";
  EXPECT_EQ(taps, 0);
}

TEST_F(Scrolling, AQuickFlickThatAPropPassesOnScrollsButIsNoTapOfTheScene) {
  FixedProp();
  FingerDown(0, {0, 0});
  FingerMove(0, {-1, 0});
  FingerMove(0, {-2, 0});
  FingerUp(0);
  EXPECT_GT(X(), 0) << "the flick scrolled the scene";
  EXPECT_EQ(taps, 0) << "the scene's own finger never came down";
  passedDrags.Clear();
}

TEST_F(Scrolling, APropPassesDragsOnOnlyWhileItIsOn) {
  const Ref<SceneObject> sign =
      test::AddObjects(
          "{name: Sign, CollisionArea: {BoxTestRect: [0, 0, 50, 4]}, TouchInputParser: {}, SceneObject: {}}")
          ->GetComponent<SceneObject>();
  Step();
  float before = X();
  // The test registers nothing itself here: the sign's SceneObject does it while it is enabled,
  // and has to do it again when it is switched back on.
  PassOn();
  EXPECT_GT(X(), before) << "a drag that begins on the sign scrolls";
  sign->SetEnabled(false);
  before = X();
  PassOn();
  EXPECT_EQ(X(), before) << "an off sign passes nothing on";
  sign->SetEnabled(true);
  PassOn();
  EXPECT_GT(X(), before) << "and on again, it does";
  EXPECT_EQ(taps, 0);
}

TEST_F(Scrolling, ABoatKeepsItsDragsAlsoWhenItIsOnAgain) {
  const Ref<FishingBoat> boat =
      test::AddObjects(
          "{name: Boat, CollisionArea: {BoxTestRect: [0, 0, 50, 10]}, TouchInputParser: {}, FishingBoat: "
          "{DepthSorting: {SortingType: Base, SortArea: .}, ScaleComponent: {ScaleTransform: ./Hull}, minX: -5, "
          "maxX: 5}, children: [{name: Hull}]}")
          ->GetComponent<FishingBoat>();
  Step();
  for (const bool onAgain : {false, true}) {
    if (onAgain) {
      boat->SetEnabled(false);
      Step();
      boat->SetEnabled(true);
      Step();
    }
    // At height -3.6 the finger is still on the boat, whose area reaches from -5 to 5.
    FingerDown(0, {0, -3.6f});
    FingerMove(0, {-0.5f, -3.6f});
    FingerMove(0, {-2.5f, -3.6f});
    Step(15);
    // Checked before the finger lifts, because afterwards the scene would hold no touch in either
    // case.
    EXPECT_FALSE(background->HasTouch()) << "the finger steers the boat and scrolls nothing, on again: " << onAgain;
    FingerUp(0);
  }
  EXPECT_EQ(taps, 0);
}

TEST_F(Scrolling, ASlowZoneRampsInAndOut) {
  background->slowDragThresholds = {{5, 3}};
  // The order of these pairs matters. The divisor ramps over one unit: 5.5 gives 1 + 0.5 * 2 = 2,
  // and 7 gives the full 3. It then stays 3 at 5.2, falls to 2 at 4.5 and to 1 at 3, and the next
  // reading there gives 0, meaning no zone applies.
  for (const auto& [x, divisor] :
       {std::pair{4.0f, 0.0f}, {5.5f, 2.0f}, {7.0f, 3.0f}, {5.2f, 3.0f}, {4.5f, 2.0f}, {3.0f, 1.0f}, {3.0f, 0.0f}}) {
    background->SetCameraPosClampedToScene(x, 0);
    EXPECT_NEAR(background->GetDragThresholdValue(), divisor, 1e-4f) << x;
  }
  background->SetCameraPosClampedToScene(10, 0);
  // Deep inside the zone a drag is divided by the full 3: 3 / 3 = 1.
  EXPECT_NEAR(background->MoveIt(3), 1, 1e-4f);
}

TEST_F(Scrolling, AForcedMoveLocksForOneSecondAndReportsOnce) {
  int arrivals = 0;
  background->OnCurrentForceMoveCameraComplete.Add(&*background, [&] { ++arrivals; });
  background->StartForceMoveCamera(99);
  // A second move is ignored while the first runs. The first is limited to the end at 20, so half
  // a second later the camera is at 10.
  background->StartForceMoveCamera(-5);
  StepSeconds(0.5f);
  EXPECT_NEAR(X(), 10, 0.01f);
  EXPECT_TRUE(background->HasLockedScrolling && background->TouchParser->TouchBusy);
  StepSeconds(0.6f);
  background->StartForceMoveCamera(0);
  StepSeconds(1.1f);
  // The move back to 0 has also arrived by now, but the listener served only the first move.
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(background->HasLockedScrolling || background->TouchParser->TouchBusy);
}

TEST_F(Scrolling, HeightFollowsTheOffsetAndShakesStayNear) {
  background->SetCameraOffsetPosY(-2);
  Step();
  background->CamShakePulse({0.3f, 0.2f}, 0.5f, 0.07f);
  Vector2 widest;
  while (background->IsShaking()) {
    Step();
    // Keeps the largest offset on each axis from the resting point (0, -2); XY leaves out the
    // camera's depth.
    widest = Max(widest, Abs(camera->Position() - Vector3(0, -2)).XY());
  }
  EXPECT_GT(widest.Length(), 0.05f);
  EXPECT_LE(widest.x, 0.3f);
  EXPECT_LE(widest.y, 0.2f);
  // Compared exactly: a shake must leave no remainder behind.
  EXPECT_EQ(camera->Position().y, -2);
}

TEST(ScrollingNarrow, APlaceNarrowerThanTheViewStaysInItsMiddle) {
  const Ref<GameObject> camera = test::AddCamera();
  test::AddObjects("{from: world/base/scroller, with: {left: -2, right: 6}}");
  Step(2);
  for (const float to : {-9.0f, 9.0f}) {
    FingerDown(0, {0, 0});
    FingerMove(0, {to, 0});
    Step(15);
    FingerUp(0);
    // The middle of -2 and 6 is 2, and a drag in either direction leaves the camera there.
    EXPECT_NEAR(camera->Position().x, 2, 1e-3f) << to;
  }
}

TEST(ScrollingAreas, AnAlternativeAreaOpensMoreRoomAndTheHeightFollowsItsCurve) {
  const Ref<GameObject> camera = test::AddCamera();
  const auto background = test::AddObjects(R"(
    from: world/base/scroller
    with: {left: -10, right: 10}
    ScrollingBackground:
      {alternativeTouchArea: ./Wide, alternativeClampArea: ./Wide, useCameraPosYCurve: true, CameraPosYCurve: {0: 0, 1: 3}}
    children: [{name: Wide, CollisionArea: {BoxTestRect: [10, 0, 40, 40]}}]
  )")
                              ->GetComponent<ScrollingBackground>();
  StepSeconds(1.1f);
  // 3 is the curve's value at 1.
  EXPECT_NEAR(camera->Position().y, 3, 1e-3f);
  for (const bool open : {true, false}) {
    background->SwitchToAlternativeArea(open, true);
    StepSeconds(1.1f);
    // The wide area spans -10 to 30, and at 2 the camera is as far left as the view allows there.
    // The normal area of -10 to 10 is narrower than the view, so the camera returns to its middle,
    // 0.
    EXPECT_NEAR(camera->Position().x, open ? 2 : 0, 1e-3f);
    EXPECT_EQ(background->GetRightMostClampX(), open ? 30 : 10);
  }
}

}  // namespace
}  // namespace kivo
