/*
 * Drives a three-button lift frame by frame and checks its arrivals, departures and refusals.
 * Build makes the scene and runs the lift's first frame; from there a test releases a button or
 * starts a slide directly, then reads the car, the needle, the button frames and the door. The
 * floor indexes and buttonWasPressed are static, so they outlive a lift and are how a test tells a
 * new one that it is arriving.
 */
#include <gtest/gtest.h>

#include "characters/test_character.h"
#include "interactions/tappables/scene_object.h"
#include "props/rides/elevator/elevator.h"
#include "render/animation/mesh_animator.h"
#include "scenes/registry/playset_plugin.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "world/touch/touch_input_parser.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

// Three floors; this scene is the middle one. The car slides between y -5 and 5.
class ElevatorTrip : public testing::Test {
 protected:
  ElevatorTrip() {
    test::AddCamera();
    // Statics keep their values between tests in one process, so a press left over from one would
    // look like an arrival to the next.
    Elevator::previousFloorIndex = Elevator::currentFloorIndex = 0;
    Elevator::buttonWasPressed = false;
  }

  // Runs the first frame too, so previousFloorIndex has to be set before the call. Without a door
  // only the AnimatedDoor reference is left out; the Door object still exists.
  void Build(bool arriving, bool withDoor = true) {
    std::string buttons;
    for (int i = 0; i < 3; ++i) {
      buttons += fmt::format(
          "{{name: Button{0}, at: [{0}, 3], CollisionArea: {{}}, TouchInputParser: {{}}, MeshAnimator: {{}}}}, ", i);
    }
    // At verticalMoveSpeed 0.5 progress grows by a half each second, so a slide takes two seconds;
    // the waits in the tests build on that.
    const Ref<GameObject> object = test::AddObjects(fmt::format(
        "{{name: Lift, children: [{{name: Seat, ComponentContainer: {{}}}}, {}"
        " {{name: Door, SceneObject: {{Tappable: {{Enabled: true}}}}}}, {{name: Car}}, {{name: Needle}}],"
        " Elevator: {{PostCloseDoorTime: 1, floorArrow: ./Needle, floorArrowSpeed: 2, shouldMoveVertically: true,"
        " verticalMoveTransforms: [./Car], verticalMoveRange: [5, -5], verticalMoveSpeed: 0.5,"
        " Buttons: [{{SceneName: Lobby, TouchParser: ./Button0, animator: ./Button0, FloorArrowAngle: 0}},"
        " {{SceneName: Here, TouchParser: ./Button1, animator: ./Button1, FloorArrowAngle: 45}},"
        " {{SceneName: Roof, StandaloneSceneName: RoofAlone, TouchParser: ./Button2, animator: ./Button2,"
        " FloorArrowAngle: 90}}]{}}}}}",
        buttons, withDoor ? ", AnimatedDoor: ./Door" : ""));
    lift = object->GetComponent<Elevator>();
    door = object->Find("Door")->GetComponent<SceneObject>();
    for (Elevator::Button& button : lift->Buttons) button.animator->SetAnimation(test::Frames(3));
    // The middle button is this floor.
    lift->Buttons[1].SceneName = PlaysetPlugin::CurrentSceneName();
    // Set before the first Step because that frame takes the flag as the sign of an arrival and
    // clears it.
    Elevator::buttonWasPressed = arriving;
    Step();
  }

  // Frame 0 is an unlit button, 1 the lit one and 2 a refused press, hence the three frames given
  // to each animator.
  int Frame(int button) const { return lift->Buttons[button].animator->CurrentIndex(); }
  // Calls the lift directly, past TouchBusy and BlockAllInputs, so a release without effect was
  // turned down by the lift itself.
  void Release(int button) const { lift->OnReleaseButton(VTouch(), true, lift->Buttons[button].TouchParser); }
  float CarY() const { return lift->GetObject()->Find("Car")->LocalPosition().y; }
  float Needle() const { return lift->floorArrow->LocalEulerAngles().z; }

  Ref<Elevator> lift;
  Ref<SceneObject> door;
};

TEST_F(ElevatorTrip, TheFirstFrameLightsThisFloorAndAnEntryFromTheMapIsNoTrip) {
  Build(false);
  EXPECT_EQ(Elevator::currentFloorIndex, 1);
  EXPECT_EQ(Frame(1), 1);
  EXPECT_EQ(Frame(0), 0);
  EXPECT_EQ(Frame(2), 0);
  EXPECT_FALSE(Elevator::buttonWasPressed);
  EXPECT_EQ(lift->GetSeat()->Name(), "Seat");
}

TEST_F(ElevatorTrip, EachButtonsSoundsSoundFromTheLift) {
  Build(false);
  for (Elevator::Button& button : lift->Buttons) {
    for (PlayRandomClip* sound : {&button.ButtonAudio, &button.ButtonFailAudio}) {
      EXPECT_EQ(sound->MyTransform, lift->GetObject());
      EXPECT_EQ(std::ranges::count(lift->Components(), Ref<KivoComponent>(sound)), 1);
    }
  }
}

TEST_F(ElevatorTrip, OnArrivalTheCarSlidesInAndTheDoorsOpenAfterTheirPause) {
  Elevator::previousFloorIndex = 0;
  Build(true);
  EXPECT_FALSE(Elevator::buttonWasPressed);
  EXPECT_EQ(lift->verticalMoveState, Elevator::MoveState::ComeUp);
  EXPECT_TRUE(lift->Buttons[0].TouchParser->TouchBusy);
  EXPECT_NEAR(CarY(), -5, 0.2f) << "up into view, from below";
  StepSeconds(2.1f);
  EXPECT_NEAR(CarY(), 0, 1e-3f);
  EXPECT_EQ(lift->verticalMoveState, Elevator::MoveState::Idle);
  EXPECT_FALSE(lift->Buttons[0].TouchParser->TouchBusy);
  // The slide is over and the buttons are free, yet the door still waits out its own pause.
  EXPECT_FALSE(door->Tappable.IsOn());
  StepSeconds(1.1f);
  EXPECT_TRUE(door->Tappable.IsOn());
}

TEST_F(ElevatorTrip, ATapOnThisFloorLeavesTheArrivingDoorsToOpen) {
  Build(true);
  // 2.5 seconds falls between the end of the slide at 2 and the opening at about 3, so the tap
  // comes while the opening is pending.
  StepSeconds(2.5f);
  Release(1);
  EXPECT_FALSE(Elevator::buttonWasPressed);
  StepSeconds(1);
  EXPECT_TRUE(door->Tappable.IsOn()) << "the doors open, and their buttons take touches again";
  EXPECT_FALSE(lift->Buttons[0].TouchParser->TouchBusy);
}

TEST_F(ElevatorTrip, WhileRecordingAPressIsRefusedButTheNeedleTurns) {
  Build(false);
  lift->isRecording = true;
  Release(2);
  EXPECT_TRUE(Elevator::buttonWasPressed);
  EXPECT_EQ(Frame(2), 2);
  Release(0);
  // The refused press has already moved the index to 2; had the second release counted, it would
  // be 0.
  EXPECT_EQ(Elevator::currentFloorIndex, 2) << "ignored while the refusal shows";
  StepSeconds(0.6f);
  EXPECT_EQ(Frame(2), 0);
  EXPECT_FALSE(Elevator::buttonWasPressed);
  EXPECT_FALSE(TouchParserManager::Instance()->BlockAllInputs);
  StepSeconds(1.5f);
  EXPECT_NEAR(Needle(), 90, 1e-3f);
}

TEST_F(ElevatorTrip, AnAcceptedPressLocksInputClosesTheDoorAndSlidesAway) {
  Build(false);
  door->Tappable.TurnOn(true, false);
  Release(0);
  EXPECT_TRUE(Elevator::buttonWasPressed);
  EXPECT_TRUE(TouchParserManager::Instance()->BlockAllInputs);
  EXPECT_EQ(Frame(0), 1);
  EXPECT_EQ(Frame(1), 0);
  EXPECT_FALSE(door->Tappable.IsOn());
  // This wait ends before the one-second PostCloseDoorTime is up, and the next one, at 1.1 seconds
  // in all, after it.
  StepSeconds(0.5f);
  EXPECT_EQ(lift->verticalMoveState, Elevator::MoveState::Idle) << "the doors take their pause first";
  StepSeconds(0.6f);
  EXPECT_EQ(lift->verticalMoveState, Elevator::MoveState::GoDown) << "from floor 1 down to 0";
  Release(2);
  EXPECT_EQ(Elevator::currentFloorIndex, 0) << "a trip is under way";
}

TEST_F(ElevatorTrip, TheSlideGoesTheWayOfTheTrip) {
  Build(false);
  const struct {
    int from, to;
    bool leaving;
    Elevator::MoveState state;
    float startY, endY;
  } slides[] = {
      {0, 2, true, Elevator::MoveState::GoUp, 0, 5},
      {2, 0, true, Elevator::MoveState::GoDown, 0, -5},
      {0, 2, false, Elevator::MoveState::ComeUp, -5, 0},
      {2, 0, false, Elevator::MoveState::ComeDown, 5, 0},
  };
  for (const auto& slide : slides) {
    Elevator::previousFloorIndex = slide.from;
    Elevator::currentFloorIndex = slide.to;
    // Takes the direction from the two indexes, so they are set first. From 0 to 2, a departure
    // runs from 0 up to 5 and an arrival from -5 up to 0.
    lift->StartMoveElevatorVertically(slide.leaving);
    EXPECT_EQ(lift->verticalMoveState, slide.state);
    Step();
    EXPECT_NEAR(CarY(), slide.startY, 0.1f);
    // Progress 0.5 after a second: half way, where a departure hands over to the load.
    StepSeconds(1 - 1 / 60.0f);
    EXPECT_NEAR(CarY(), (slide.startY + slide.endY) / 2, 0.1f);
    StepSeconds(1.1f);
    EXPECT_EQ(lift->verticalMoveState, Elevator::MoveState::Idle);
  }
}

TEST_F(ElevatorTrip, WithoutADoorTheOtherMoversStopFirst) {
  Build(false, false);
  Release(0);
  // 0.45 and then 0.55 seconds bracket a wait of about half a second, shorter than the one a door
  // needs.
  StepSeconds(0.45f);
  EXPECT_EQ(lift->verticalMoveState, Elevator::MoveState::Idle);
  StepSeconds(0.1f);
  EXPECT_EQ(lift->verticalMoveState, Elevator::MoveState::GoDown);
}

TEST_F(ElevatorTrip, AReleaseFromAStrangerIsAnError) {
  Build(false);
  const Ref<TouchInputParser> stranger =
      test::AddObjects("{name: Stranger, CollisionArea: {}, TouchInputParser: {}}")->GetComponent<TouchInputParser>();
  // The parser belongs to no button, and the throw has to leave the flag unset, or a trip would
  // seem to have begun.
  EXPECT_THROW(lift->OnReleaseButton(VTouch(), true, stranger), Exception);
  EXPECT_FALSE(Elevator::buttonWasPressed);
}

TEST(ElevatorFloors, EveryFloorHasItsCameraPlace) {
  const auto& positions = Elevator::ElevatorPositions();
  // Guards the size of the whole table; the lines below sample four entries.
  EXPECT_EQ(positions.Count(), 30);
  EXPECT_FLOAT_EQ(*positions.Find("ZoziMallGroundLevel"), 0);
  EXPECT_FLOAT_EQ(*positions.Find("ZoziMallFashionLevel"), 5.71f);
  EXPECT_FLOAT_EQ(*positions.Find("Workplace"), -16.466f);
  EXPECT_FLOAT_EQ(*positions.Find("AdultsWard"), 70.65f);
}

}  // namespace
}  // namespace kivo
