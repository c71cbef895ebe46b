// The stage, the rink, the harbour and the clinic's machines: how they count and what a damaged record can do to them.

#include <gtest/gtest.h>

#include "core/items/item.h"
#include "engine/graphics/camera.h"
#include "interactions/prop_fixture.h"
#include "props/machines/clinic/x_ray_dentist.h"
#include "props/machines/salon/image_wheel.h"
#include "props/rides/fishing/fishing_behaviour.h"
#include "props/rides/fishing/fishing_boat.h"
#include "props/rides/fishing/fishing_rod_behaviour.h"
#include "props/rides/ski/hockey_goal_controller.h"
#include "props/rides/ski/ski_lift.h"
#include "props/rides/ski/stopwatch_timer.h"
#include "props/rides/theatre/theatric_curtain.h"
#include "render/animation/mesh_animator.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

// Shared helpers for the tests below. Scenes are built from text, and RecordOf hands out a save
// record already bound to a live component, so a test can put damaged values in it and call Load
// directly.
class StageTest : public test::PropFixture {
 protected:
  /// A stopwatch whose digits count 10, 10, 10 and 6.
  Ref<StopwatchTimer> AddStopwatch() {
    // The scene text below refers to both animations by name, so they are made first. Their frame
    // counts are what a digit wraps at.
    for (const auto& [name, frames] : {std::pair{"digit10", 10}, {"digit6", 6}}) Animation(name, frames);
    // The digits are listed lowest first: D0 counts hundredths, D1 tenths, D2 seconds and D3 tens
    // of seconds. D3 has six frames because a minute holds only six tens.
    const Ref<GameObject> watch = test::AddObjects(
        "{name: Watch, CollisionArea: {}, StopwatchTimer: {DepthSorting: {SortingType: Base, SortArea: .},"
        " numberAnimators: [./D0, ./D1, ./D2, ./D3]}, children: [{name: D0, MeshAnimator: {AnimationAsset: digit10}},"
        " {name: D1, MeshAnimator: {AnimationAsset: digit10}}, {name: D2, MeshAnimator: {AnimationAsset: digit10}},"
        " {name: D3, MeshAnimator: {AnimationAsset: digit6}}]}");
    return watch->GetComponent<StopwatchTimer>();
  }

  // Reads the frame each digit shows, in the order of numberAnimators, so the lowest digit comes
  // first and the list reads backwards compared with a clock.
  static List<int> Digits(const Ref<StopwatchTimer>& watch) {
    List<int> shown;
    for (const Ref<MeshAnimator>& digit : watch->numberAnimators) shown.Add(digit->CurrentIndex());
    return shown;
  }

  // Record must be the type the container really constructs: for another type the cast gives null
  // and the Bind call would go through it. Binding ties the record to the component, which is why
  // Load and Save take no arguments in the tests.
  template <class Record>
  static std::shared_ptr<Record> RecordOf(const Ref<ComponentContainer>& container) {
    const auto record = std::dynamic_pointer_cast<Record>(container->ConstructSerializableObject());
    record->Bind(container);
    return record;
  }
};

TEST_F(StageTest, AStopwatchKeepsRealTimeAndCarriesEveryWrap) {
  const Ref<StopwatchTimer> watch = AddStopwatch();
  test::Step();
  watch->isRunning = true;
  test::StepSeconds(2);
  // 2.00 s: the hundredths and tenths show 0, the seconds 2, whatever the frames' fractions of a hundredth.
  const List<int> shown = Digits(watch);
  // The digits are joined into one number of hundredths before comparing. A watch one hundredth
  // short shows 9, 9, 1, which is 199 and within the tolerance, though each digit differs from 0,
  // 0, 2.
  EXPECT_NEAR(shown[2] * 100 + shown[1] * 10 + shown[0], 200, 2);
  // A digit at 8 stepped by 23 shows 1 and carries two.
  watch->isRunning = false;
  // The watch is stopped first, so the two digits are moved only by the calls made here.
  watch->numberAnimators[0]->Jump(8, 0);
  watch->numberAnimators[1]->Jump(0, 0);
  // 8 + 23 = 31, which is three full turns of ten with 1 left over, so the next digit goes from 0
  // to 3. Carrying a single wrap would leave it at 1.
  watch->IncreaseFrameLooping(0, 23);
  EXPECT_EQ(watch->numberAnimators[0]->CurrentIndex(), 1);
  EXPECT_EQ(watch->numberAnimators[1]->CurrentIndex(), 3);
}

TEST_F(StageTest, AStopwatchRecordWithTooManyDigitsOrFramesIsClampedIntoTheWatch) {
  const Ref<StopwatchTimer> watch = AddStopwatch();
  test::Step();
  const auto record = RecordOf<StopwatchTimer::SerializableStopwatchTimer>(watch);
  record->isRunning = true;
  // Four digits take the first four values and the two 7s are dropped. 42 becomes 9, the last
  // frame of a ten-frame digit, -5 becomes 0, and 9 becomes 5 because the last digit has only six
  // frames.
  record->animatorIndexes = {3, 42, -5, 9, 7, 7};
  record->Load();
  EXPECT_TRUE(watch->isRunning);
  // No frame runs between Load and this check, so the watch, now running, has not yet moved the
  // digits.
  EXPECT_EQ(Digits(watch), (List<int>{3, 9, 0, 5}));
}

TEST_F(StageTest, ALiftRecordIgnoresSurplusGondolasAndPointsOffTheLoopAndSavesAFreshList) {
  const Ref<GameObject> lift = test::AddObjects(
      "{name: Lift, CollisionArea: {}, SkiLift: {DepthSorting: {SortingType: Base, SortArea: .},"
      " liftSections: [./P0, ./P1, ./P2], gondolas: [{CC: ./G0, CurrentSection: 1}, {CC: ./G1, CurrentSection: 2}]},"
      " children: [{name: P0}, {name: P1, at: [1, 0]}, {name: P2, at: [2, 0]}, {name: G0, ComponentContainer: {}},"
      " {name: G1, ComponentContainer: {}}]}");
  const Ref<SkiLift> ski = lift->GetComponent<SkiLift>();
  const auto record = RecordOf<SkiLift::SerializableSkiLift>(ski);
  // The loop has points 0 to 2. The first gondola goes from 1 to 2, the second is offered 7 and
  // keeps its own 2, and the last two entries have no gondola to go to.
  record->gondolasIndexes = {2, 7, 1, 0};
  record->Load();
  EXPECT_EQ(ski->gondolas[0].CurrentSection, 2);
  EXPECT_EQ(ski->gondolas[1].CurrentSection, 2) << "a point off the loop leaves the gondola where it was heading";
  // Saving twice shows that Save replaces the list. If it appended, the loaded values or the first
  // save would still be there and the list would be longer than the two gondolas.
  record->Save();
  record->Save();
  EXPECT_EQ(record->gondolasIndexes, (List<int>{2, 2}));
  const RecordPtr copy = record->Clone();
  EXPECT_EQ(std::dynamic_pointer_cast<SkiLift::SerializableSkiLift>(copy)->gondolasIndexes.Count(), 2);
}

TEST_F(StageTest, AStoppedLiftTakesBackItsWheelAnimationWhenEnabledAndLeavesItStill) {
  Animation("wheel", 4);
  // A second animation, different from the wheel's own, so that the check at the end can tell
  // whether the wheel got its own back.
  const Ref<MeshAnimationAsset> other = Animation("other", 2);
  const Ref<GameObject> lift = test::AddObjects(
      "{name: Lift, CollisionArea: {}, SkiLift: {DepthSorting: {SortingType: Base, SortArea: .},"
      " liftWheelAnimators: [./W]}, children: [{name: W, MeshAnimator: {AnimationAsset: wheel}}]}");
  const Ref<SkiLift> ski = lift->GetComponent<SkiLift>();
  const Ref<MeshAnimator> wheel = lift->Find("W")->GetComponent<MeshAnimator>();
  test::Step();
  ski->TurnOff(false, false);
  lift->SetActive(false);
  // The swap happens while the lift is inactive, so only the enabling that follows can undo it.
  wheel->SetAnimation(other);
  lift->SetActive(true);
  // Animation() is what the animator holds now, and AnimationAsset is what the scene text gave it.
  // Restoring it must not set it playing, since the lift was turned off before it was disabled.
  EXPECT_EQ(wheel->Animation(), wheel->AnimationAsset);
  EXPECT_FALSE(wheel->IsPlaying);
}

TEST_F(StageTest, DamagedRecordsReadAsTheirRestingState) {
  // Both messages are announced before the damaged values below are handled, because that handling
  // is what logs them.
  test::ExpectLog("is not one of the");
  test::ExpectLog("none of the four");
  // The x-ray's set and frame.
  const Ref<GameObject> xray = test::AddObjects("{name: XRay, XRayDentist: {}}");
  const Ref<XRayDentist> machine = xray->GetComponent<XRayDentist>();
  // The bad values go straight onto the component instead of through a record. The Step that
  // follows brings both back to 0.
  machine->animation = 9;
  machine->animationIndex = -2;
  test::Step();
  EXPECT_EQ(machine->animation, 0);
  EXPECT_EQ(machine->animationIndex, 0);
  // The curtain's set.
  const Ref<GameObject> stage = test::AddObjects(
      "{name: Curtain, CollisionArea: {}, TouchInputParser: {}, TheatricCurtain: {DepthSorting: {SortingType: Base, "
      "SortArea: .},"
      " AllSets: [{}, {}, {}, {}, {}]}}");
  const Ref<TheatricCurtain> curtain = stage->GetComponent<TheatricCurtain>();
  const auto curtainRecord = RecordOf<TheatricCurtain::SerializableTheatricCurtain>(curtain);
  // The curtain above has five sets, 0 to 4, so 11 points past them and loading falls back to the
  // empty index.
  curtainRecord->CurrentStageSetIndex = 11;
  curtainRecord->Load();
  EXPECT_EQ(curtain->CurStageSet, TheatricCurtain::EMPTY_INDEX);
  // The fishing spot's state.
  const Ref<GameObject> spot = test::AddObjects(
      "{name: Spot, CollisionArea: {}, FishingBehaviour: {DepthSorting: {SortingType: Base, SortArea: .}}}");
  const Ref<FishingBehaviour> fishing = spot->GetComponent<FishingBehaviour>();
  const auto fishingRecord = RecordOf<FishingBehaviour::SerializableFishingBehaviour>(fishing);
  // The record holds the state as a plain number, so it can carry one that matches no state.
  // Loading turns it into None.
  fishingRecord->state = 7;
  fishingRecord->Load();
  EXPECT_EQ(fishing->state, FishingBehaviour::FishingState::None);
}

TEST_F(StageTest, AWheelStartsAgainOnlyWhenItNeverTurnedOrPointsPastItsPictures) {
  const Ref<MeshAnimationAsset> pictures = Animation("pictures", 5);
  const Ref<GameObject> holder = test::AddObjects(
      "{name: Wheel, children: [{name: Top, MeshAnimator: {AnimationAsset: pictures}}, {name: Center, MeshAnimator: "
      "{AnimationAsset: pictures}},"
      " {name: Bottom, MeshAnimator: {AnimationAsset: pictures}}]}");
  // The wheel is a plain object and not a component from the scene, so its pictures and its three
  // animators are connected by hand.
  ImageWheel wheel;
  wheel.AllImages = pictures;
  wheel.TopAnimator = test::ComponentAt<MeshAnimator>("Wheel/Top");
  wheel.CenterAnimator = test::ComponentAt<MeshAnimator>("Wheel/Center");
  wheel.BottomAnimator = test::ComponentAt<MeshAnimator>("Wheel/Bottom");
  // With five pictures, 0 to 4, the starting position is 4, 0, 1: picture 0 in the centre, the
  // last one above it and the next below. Three zeros count as never turned, and a single index
  // outside 0 to 4 resets all three windows. A lone 0, as in 0, 1, 2, is a valid picture and
  // stays.
  const struct {
    ImageWheel::TripleInt saved, shown;
  } cases[] = {{{0, 1, 2}, {0, 1, 2}},
               {{0, 0, 0}, {4, 0, 1}},
               {{3, 4, 9}, {4, 0, 1}},
               {{-1, 0, 1}, {4, 0, 1}},
               {{2, 3, 4}, {2, 3, 4}}};
  for (const auto& [saved, shown] : cases) {
    ImageWheel::SerializableImageWheel{saved}.Load(wheel);
    EXPECT_EQ(wheel.curIndex, shown);
    EXPECT_EQ(wheel.CenterAnimator->CurrentIndex(), shown.center) << "the windows show what was loaded";
  }
}

TEST(ImageWheelRecord, IsTheThreeWindowsTopFirst) {
  const ImageWheel::SerializableImageWheel record{{4, 0, 1}};
  const std::string written = EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
  // The expected bytes are written by hand as three integers, so a changed order or an extra field
  // in the record fails here even if its own Read would still accept it.
  EXPECT_EQ(written, EncodeSaveData(21, [](SaveDataWriter& writer) {
              for (const int window : {4, 0, 1}) writer.WriteInt(window);
            }));
  SaveDataReader reader(written, "Salon");
  EXPECT_EQ(ImageWheel::SerializableImageWheel::Read(reader).HairMachineIndex, (ImageWheel::TripleInt{4, 0, 1}));
  // Read must use up exactly what Write produced, otherwise whatever follows the record in a
  // stream would be read from the wrong place.
  EXPECT_EQ(reader.BytesLeft(), 0u);
}

TEST_F(StageTest, AGoalSwitchedInTheMiddleOfAMoveEndsTheOtherMove) {
  const Ref<GameObject> goal = test::AddObjects(
      "{name: Goal, CollisionArea: {}, HockeyGoalController: {hatch: ./Flap, hatchCurve: {0: 0, 1: 0}, objectsCurve: "
      "{0: 0, 1: 1}},"
      " children: [{name: Flap}]}");
  const Ref<HockeyGoalController> controller = goal->GetComponent<HockeyGoalController>();
  test::Step();
  controller->LowerGoal(false, false);
  // The objects' curve runs from 0 to 1, so after 0.4 seconds the lowering is still under way when
  // the goal is switched.
  test::StepSeconds(0.4f);
  controller->RiseUpGoal(false, false);
  // A timer at 1 or more is a finished move and one below 1 is still running. After the switch
  // only the upward one may run, or the two would move the same objects in opposite directions.
  EXPECT_GE(controller->movingDownTimer, 1) << "the lowering that was cut short stops";
  EXPECT_LT(controller->movingUpTimer, 1);
}

TEST_F(StageTest, AGoalSwitchedInTheMiddleOfAMoveLetsGoOfWhatItWasPushing) {
  const Ref<GameObject> goal = test::AddObjects(
      "{name: Goal, CollisionArea: {}, HockeyGoalController: {hatch: ./Flap, hatchCurve: {0: 0, 1: 0}, objectsCurve: "
      "{0: 0, 1: 1}}, children: [{name: Flap}]}");
  const Ref<Item> puck =
      test::AddObjects("{name: Puck, from: items/harbour/pebble, at: [0.5, 0]}")->GetComponent<Item>();
  const Ref<HockeyGoalController> controller = goal->GetComponent<HockeyGoalController>();
  test::Step();
  // The puck is reported to the goal by a direct call, so the test doesn't depend on the collision
  // pass noticing it.
  controller->EnterEvent(puck);
  controller->LowerGoal(false, false);
  test::StepSeconds(0.2f);
  // Without this the last two checks could pass for a puck that was never pushed at all.
  ASSERT_TRUE(puck->Falling);
  // Pushed out of the area, then the goal is switched back: the puck is let go and can be picked up again.
  controller->ExitEvent(puck);
  controller->RiseUpGoal(false, false);
  test::StepSeconds(0.2f);
  EXPECT_FALSE(puck->Falling);
  EXPECT_FALSE(puck->TouchParser->TouchBusy);
}

class FishingRodTest : public StageTest {
 protected:
  FishingRodTest() {
    rod = test::AddObjects(
              "{name: Rod, at: [3, -1], CollisionArea: {}, TouchInputParser: {}, FishingRodBehaviour: {DepthSorting: "
              "{SortingType: Base, SortArea: .}, hook: ./Hook, biteDelayRange: [0.1, 0.2],"
              " fishingCombinations: [{lurePrefab: items/harbour/lure_worm, catchPrefab: "
              "items/harbour/hooked_clownfish}]},"
              " children: [{name: Hook, from: world/base/hook, at: [1, 2], with: {area: [0, -0.3, 0.8, 0.8]}}]}")
              ->GetComponent<FishingRodBehaviour>();
    test::Step();
  }

  /// A lure made during play from the worm's template, put on the hook.
  Ref<Item> MadeWorm() {
    // The object comes from the button lure's template while its save state names the worm's. A
    // catch found for it therefore comes from the id in the save state.
    const Ref<Item> worm = test::AddObjects("{name: Worm, from: items/harbour/lure_button}")->GetComponent<Item>();
    worm->MySaveState.Instantiated = true;
    worm->MySaveState.PrefabGUID = rod->fishingCombinations[0].lurePrefab.KivoPrefabGUID;
    worm->GetObject()->SetParent(rod->hook, Keep::LocalPose);
    return worm;
  }

  Ref<FishingRodBehaviour> rod;
};

TEST_F(FishingRodTest, ALureMadeDuringPlayCatchesByItsTemplate) {
  // The lookup compares template ids, so an empty one would prove nothing.
  ASSERT_FALSE(rod->fishingCombinations[0].lurePrefab.KivoPrefabGUID.empty());
  EXPECT_EQ(rod->GetFishFromLure(MadeWorm()).KivoPrefabGUID, rod->fishingCombinations[0].catchPrefab.KivoPrefabGUID);
}

TEST_F(FishingRodTest, AFreshCatchHangsByItsHangPointOnTheHook) {
  // The catch is chosen by hand, which leaves out the throw and the wait and tests only how the
  // fish is hung.
  rod->fish = rod->fishingCombinations[0].catchPrefab;
  rod->SpawnFish();
  const Ref<Item> caught = rod->hook->GetComponentInChildren<Item>();
  ASSERT_TRUE(caught);
  ASSERT_TRUE(caught->Attachable.HangTransform);
  const Vector3 hang = caught->Attachable.HangTransform->Position();
  EXPECT_NEAR(hang.x, rod->hook->Position().x, 1e-3);
  EXPECT_NEAR(hang.y, rod->hook->Position().y, 1e-3);
}

TEST_F(FishingRodTest, ALureTakenOffBeforeTheBiteCancelsItAndFreesTheRod) {
  const Ref<Item> worm = MadeWorm();
  rod->ThrowLine();
  // A chosen fish means that a bite is pending. Without one, the checks after the lure is removed
  // would hold for no reason.
  ASSERT_TRUE(rod->fish.HasReference());
  // The state is set by hand rather than reached by playing the throw.
  rod->state = FishingBehaviour::FishingState::Down;
  test::Step();
  EXPECT_TRUE(rod->GetComponent<TouchInputParser>()->TouchBusy);
  worm->GetObject()->SetParent(nullptr);
  test::StepSeconds(2);
  EXPECT_EQ(rod->state, FishingBehaviour::FishingState::Down) << "no fish bites without the lure";
  EXPECT_FALSE(rod->GetComponent<TouchInputParser>()->TouchBusy);
  EXPECT_FALSE(worm->GetObject()->Parent()) << "the lure is not snatched back";
  EXPECT_FALSE(rod->hook->GetComponentInChildren<Item>());
}

TEST_F(FishingRodTest, OnlyAShortTouchThrowsTheLine) {
  MadeWorm();
  const Ref<TouchInputParser> parser = rod->GetComponent<TouchInputParser>();
  // The release comes one frame after the last held one: a fifth of a second after the pick.
  for (const int held : {11, 12}) {
    // Frames are a sixtieth of a second. Held for 11 frames, the touch ends at the 12th, exactly
    // 0.2 seconds, which is already too long. Held for 10 it ends after 11 frames, about 0.18
    // seconds, and throws the line.
    Tap(held, {3, -1});
    EXPECT_FALSE(rod->fish.HasReference()) << "a touch held " << held + 1 << " frames is no tap";
  }
  Tap(10, {3, -1});
  EXPECT_TRUE(rod->fish.HasReference());
  EXPECT_TRUE(parser->TouchBusy);
}

TEST_F(StageTest, ABoatSteeredOneWayGathersSpeedStartsSlowlyAgainWhenTurnedAndKeepsToItsWater) {
  const Ref<FishingBoat> boat =
      test::AddObjects(
          "{name: Boat, CollisionArea: {}, TouchInputParser: {}, FishingBoat: {DepthSorting: {SortingType: Base, "
          "SortArea: .}, ScaleComponent: {ScaleTransform: ./Hull}, minX: -5, maxX: 5}, children: [{name: Hull}]}")
          ->GetComponent<FishingBoat>();
  test::Step();
  // Touches carry screen positions, so the world x is converted through the camera.
  const auto fingerAt = [](float x) {
    VTouch touch;
    touch.Position = Camera::Main()->WorldToScreenPoint({x, 0, 0});
    return touch;
  };
  // Ten seconds' worth of holds, one a frame, reach full speed; the boat never passes its end.
  for (int frame = 0; frame < 610; ++frame) {
    // The finger is at x 20, far beyond maxX 5, so the boat can't reach it and the direction never
    // flips during the run.
    boat->OnHold(fingerAt(20), true);
    test::Step();
  }
  EXPECT_FLOAT_EQ(boat->speed, 1);
  EXPECT_LE(boat->GetObject()->Position().x, 5);
  // The finger on the other side: the next step turns and starts from nothing.
  boat->OnHold(fingerAt(-20), true);
  // Read straight after the hold with no frame between, so this is the reset itself and not a
  // speed that has begun to grow again.
  EXPECT_EQ(boat->speed, 0);
  EXPECT_EQ(boat->directionSign, -1);
  test::StepSeconds(3);
  // With no finger held the boat still bobs, and its height must stay within the bob distance
  // above and below its resting height.
  EXPECT_GE(boat->GetObject()->Position().y, FishingBoat::ORIGINAL_Y_POS - FishingBoat::MAX_BOB_DISTANCE);
  EXPECT_LE(boat->GetObject()->Position().y, FishingBoat::ORIGINAL_Y_POS + FishingBoat::MAX_BOB_DISTANCE);
}

}  // namespace
}  // namespace kivo
