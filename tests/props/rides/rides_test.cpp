// The park's rides, each on a small stand of its own: what they do, and the faults their saved states are kept from.

#include <gtest/gtest.h>

#include <cmath>

#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/audio/audio.h"
#include "engine/scene/application.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/triggers/input_slider.h"
#include "props/machines/comet/comet_crater.h"
#include "props/rides/amusement_ride_car.h"
#include "props/rides/carousel/carousel.h"
#include "props/rides/claw/claw_machine.h"
#include "props/rides/coaster/rollercoaster.h"
#include "props/rides/shooter/water_shooter.h"
#include "props/rides/ufo/ufo_ride.h"
#include "props/rides/wheel/ferris_wheel.h"
#include "props/rides/zip/tree_house_zip_line.h"
#include "scenes/records/serializable_internal_cc.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"
#include "world/touch/v_touch.h"

namespace kivo {
namespace {

using test::ComponentAt, test::Step, test::StepSeconds;
using Names = List<std::string>;

/// A play button that starts `state`, and a lever at its middle.
constexpr std::string_view kControls = R"(
- {name: Play, EffectObject: {Tappable: {Enabled: true, State: $state}}}
- {name: Pause, EffectObject: {Tappable: {Enabled: true, State: On}}}
- name: Lever
  InputSlider: {sliderLength: 2, sliderHandle: ./Knob, direction: Horizontal}
  children: [{name: Knob, at: [0.5, 0]}]
)";

// Fills in the starting state of the play button. The 6 is the length of `$state`, which stands
// once in the template; the pause button starts on whatever is passed.
std::string Controls(std::string_view state) {
  std::string yaml(kControls);
  yaml.replace(yaml.find("$state"), 6, state);
  return yaml;
}

/// Takes these roots out of the scene at once, to build them again.
void Remove(std::initializer_list<std::string_view> roots) {
  // Destroyed at once and not at the end of the frame, so that the same names can be built again
  // straight away without a lookup finding the old objects. Every root named must exist.
  for (const std::string_view root : roots) DestroyImmediate(test::ObjectAt(root));
}

// Has no scene of its own: each test adds its stand and runs the first frame itself, so it can
// hand over saved state before that frame.
class Rides : public test::PropFixture {};

/// A coaster on two straight rails `length` long, one out and one back, with a car at the start of the first (and one
/// at the start of the second with `twoCars`), its controls `state`, and `more` lines of its own.
Ref<AmusementParkRollercoaster> AddCoaster(std::string_view state, int length, bool twoCars, std::string_view more) {
  // The controls are joined on outside the format call, because their single braces would be read
  // as format fields; inside it, literal braces are doubled. `more` lands under the ride's own
  // keys, so its lines need the same eight spaces of indent.
  test::AddObjects(Controls(state) + fmt::format(R"(
- name: Coaster
  CollisionArea: {{}}
  ComponentContainer: {{DepthSorting: {{SortingType: Base, SortArea: .}}}}
  children:
    - {{name: Front, Spline: {{Points: [[0, 0], [{0}, 0]]}}, ComponentContainer: {{}}, children: [{{name: CarA, ComponentContainer: {{}}}}]}}
    - {{name: Back, Spline: {{Points: [[{0}, 2], [0, 2]]}}, ComponentContainer: {{}}{1}}}
    - name: Ride
      AmusementParkRollercoaster:
        speedController: /Lever
        playButton: /Play
        frontRail: {{ParentTransform: ../Front, Spline: ../Front}}
        backRail: {{ParentTransform: ../Back, Spline: ../Back}}
        cars: [../Front/CarA{2}]
{3})",
                                                 length,
                                                 twoCars ? ", children: [{name: CarB, ComponentContainer: {}}]" : "",
                                                 twoCars ? ", ../Back/CarB" : "", more));
  // Returned before any frame has run, which leaves the caller time to set loaded distances or to
  // announce a log line.
  return ComponentAt<AmusementParkRollercoaster>("Coaster/Ride");
}

TEST_F(Rides, ACoasterRecordThatDoesNotFitItsCarsSpreadsThemEvenly) {
  // Straight rails of 10 units each way, and two cars: a loop of 14.8, cars 10 apart round the rails' 20.
  const auto build = [](std::string_view state) {
    return AddCoaster(state, 10, true, R"(        minSpeed: 1
        maxSpeed: 5
        introSfx: {Clip: one}
        loopSfx: {Clip: two, Loop: true}
        outtroSfx: {Clip: one}
)");
  };
  Ref<AmusementParkRollercoaster> ride = build("Off");
  // Two records that cannot be used: one distance for two cars, and the right number of them with
  // one that is not a number.
  for (const List<float>& distances : {List<float>{3}, List<float>{3, std::nanf("")}}) {
    // Given before the first Step, which is when the ride places its cars and judges the record.
    ride->SetLoadedDistances(distances);
    test::ExpectLog("start evenly spread");
    Step();
    ASSERT_EQ(ride->CarPositions().Count(), 2);
    EXPECT_NEAR(ride->CarPositions()[0].GetDistanceFromStart(), 0, 1e-4);
    // Two cars share 20 units of rail, so the second starts at 20 / 2 = 10.
    EXPECT_NEAR(ride->CarPositions()[1].GetDistanceFromStart(), 10, 1e-4);
    // The controls are roots of their own beside the coaster, so they have to go too, or the
    // rebuild would add them twice.
    Remove({"Coaster", "Play", "Pause", "Lever"});
    // Built after the last record as well, which leaves a ride that has not started yet for the
    // distances that fit.
    ride = build("Off");
  }
  // Distances that fit put the cars back where they were.
  ride->SetLoadedDistances(List<float>{2, 12});
  Step();
  EXPECT_NEAR(ride->CarPositions()[1].GetDistanceFromStart(), 12, 1e-4);
  // The first rail is 10 long, so 12 lies 2 units along the second.
  EXPECT_TRUE(ride->CarPositions()[1].IsOn2ndPath());
}

TEST_F(Rides, ACoasterOnRailsShorterThanACarStandsStillInsteadOfHanging) {
  // Each rail is 2 units long. The ride starts switched on, so that it runs although it has no car
  // it can place.
  const Ref<AmusementParkRollercoaster> ride = AddCoaster("On", 2, false, "");
  test::ExpectLog("longer than a car");
  StepSeconds(0.5f);
  EXPECT_TRUE(ride->CarPositions().empty());
  EXPECT_GT(ride->CurrentSpeed(), 0) << "the ride itself still runs";
}

TEST_F(Rides, ACoasterSavedRunningComesBackWithItsLoopButNoStartSound) {
  AddCoaster("On", 10, false, R"(        introSfx: {Clip: one}
        loopSfx: {Clip: two, Loop: true}
)");
  Step(2);
  // PlayingClips holds what sounds now, PlayedClips what has been started. The start sound must be
  // missing from the second too, since it could have ended already.
  EXPECT_EQ(Audio::PlayingClips(), Names{"two"});
  EXPECT_FALSE(Audio::PlayedClips().Contains("one"));
}

TEST_F(Rides, ACarouselHeardTurnedOnAgainWhileTurningKeepsItsLoop) {
  test::AddObjects(Controls("Off") + R"(
- name: Carousel
  CollisionArea: {}
  ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}
  children:
    - {name: Front, ComponentContainer: {}, children: [{name: Car, ComponentContainer: {}, children: [{name: Seat, ComponentContainer: {}}]}]}
    - {name: Back, ComponentContainer: {}}
    - name: Ride
      AmusementParkCarousel:
        speedController: /Lever
        playButton: /Play
        frontParent: ../Front
        backParent: ../Back
        cars: [../Front/Car]
        carSeats: [../Front/Car/Seat]
        introSfx: {Clip: one}
        loopSfx: {Clip: two, Loop: true}
        outtroSfx: {Clip: one}
)");
  Step();
  const Ref<EffectObject> play = ComponentAt<EffectObject>("Play");
  play->Tappable.TurnOn();
  Step();
  EXPECT_EQ(Audio::PlayingClips(), (Names{"one", "two"}));
  // Clears the record of started sounds but not the sounds themselves, so anything found in it
  // later was started by the repeated event.
  Audio::PlayedClips().clear();
  // The same state raised again, as when the button is enabled again after its first frame.
  play->Tappable.OnTurnedOn(true, false);
  Step();
  EXPECT_TRUE(Audio::PlayedClips().empty()) << "no stop sound";
  EXPECT_TRUE(Audio::PlayingClips().Contains("two")) << "the loop goes on";
  EXPECT_FALSE(ComponentAt<AmusementParkCarousel>("Carousel/Ride")->IsPaused());
}

// The carousel turns by a float, which its file holds as a double: a double that no float holds is read as the float
// nearest to it, and written back so.
TEST(CarouselRecord, KeepsItsProgressAsTheFloatThatTheCarouselTurnsBy) {
  const RecordPtr blank = RecordType::Create(42);
  // Builds the expected bytes by hand: the progress as a double, then the part that the base class
  // writes. The qualified call runs that class's own Write, not an override, so the progress is
  // not written twice.
  const auto file = [&](double progress) {
    return EncodeSaveData(21, [&](SaveDataWriter& writer) {
      writer.WriteDouble(progress);
      blank->SerializableInternalCC::Write(writer);
    });
  };
  const RecordPtr record = RecordType::Create(42);
  // The double 0.1 goes in; what comes back is the double of 0.1f, about 0.1000000015, so the
  // bytes written differ from those read.
  SaveDataReader reader(file(0.1), "Park");
  record->Read(reader);
  // Bytes left over would mean that reading and writing disagree about the record's layout.
  EXPECT_EQ(reader.BytesLeft(), 0u);
  EXPECT_EQ(EncodeSaveData(21, [&](SaveDataWriter& writer) { record->Write(writer); }),
            file(static_cast<double>(0.1f)));
}

TEST_F(Rides, AUfoLoadedRunningOrStoppedMakesNoStartOrStopSound) {
  test::AddObjects(Controls("Off") + R"(
- name: Ufo
  UfoRide: {playButton: /Play, pauseButton: /Pause, speedSlider: /Lever, wheelFrame: ./Arm, startSfx: one, stopSfx: one, loopSfx: two}
  children: [{name: Arm}]
)");
  Step();
  const Ref<UfoRide> ufo = ComponentAt<UfoRide>("Ufo");
  // Sets the state the way a load does, in contrast to TurnOn below, which stands for a child's
  // tap and brings the start sound.
  ComponentAt<EffectObject>("Play")->Tappable.SetState(TappableObject::StateEnum::On, true);
  Step();
  EXPECT_TRUE(ufo->IsRunning());
  EXPECT_EQ(Audio::PlayingClips(), Names{"two"}) << "the loop, without the start sound";
  ComponentAt<EffectObject>("Pause")->Tappable.SetState(TappableObject::StateEnum::On, true);
  Step();
  EXPECT_FALSE(ufo->IsRunning());
  // Looks at every clip started so far, so it covers the silent start and the silent stop
  // together.
  EXPECT_FALSE(Audio::PlayedClips().Contains("one"));
  // By hand it sounds.
  ComponentAt<EffectObject>("Pause")->Tappable.TurnOff();
  ComponentAt<EffectObject>("Play")->Tappable.TurnOn();
  Step();
  EXPECT_TRUE(Audio::PlayedClips().Contains("one"));
}

TEST_F(Rides, TheWheelTurnsInGearsAndCreepsAtSpeedZero) {
  test::AddObjects(Controls("Off") + R"(
- name: Wheel
  FerrisWheel: {playButton: /Play, pauseButton: /Pause, speedSlider: /Lever, wheelFrame: ./Frame, accelerationTime: 0,
                baskets: [], basketSlots: []}
  children: [{name: Frame, EffectObject: {}}]
)");
  Step();
  const Ref<FerrisWheel> wheel = ComponentAt<FerrisWheel>("Wheel");
  const Ref<GameObject> frame = test::ObjectAt("Wheel/Frame");
  wheel->StartRide();
  // Degrees for one frame of 1/60 s: speed times the gear's degrees a second, plus a creep of
  // 0.05. Speed 0.55 in the gear of 20 gives 0.183 + 0.05 = 0.233; speed 0.9 in the gear of 60
  // gives 0.95; full speed turns 2.05. The acceleration time of 0 in the scene lets a single frame
  // show the full effect.
  for (const auto& [speed, degrees] : {std::pair{0.0f, 0.05f},
                                       {0.55f, 0.55f * 20 / 60 + 0.05f},
                                       {0.9f, 0.9f * 60 / 60 + 0.05f},
                                       {1.0f, 120.0f / 60 + 0.05f}}) {
    wheel->SetSpeed(speed);
    const float before = frame->EulerAngles().z;
    Step();
    // The difference is taken round the circle, so a frame that passes from 0 to just under 360
    // still counts as a small turn.
    EXPECT_NEAR(DeltaAngle(frame->EulerAngles().z, before), degrees, 1e-3) << speed;
  }
}

TEST_F(Rides, AWonShooterStaysWonOverManyReloads) {
  test::AddObjects(R"(
- name: Shooter
  WaterShooter: {balloon1: ./Blue, balloon2: ./Yellow, button1: ./SprayBlue, button2: ./SprayYellow, playButton: ./Play, pointsToWin: 5, waterPos1: ./Nozzle, confetti: ./Confetti}
  children:
    - {name: Nozzle, at: [1, 2], angle: 40}
    - {name: Confetti, angle: 30}
    - {name: Blue, ComponentContainer: {}}
    - {name: Yellow, ComponentContainer: {}}
    - {name: SprayBlue, EffectObject: {StatelessTappable: {Enabled: true}}}
    - {name: SprayYellow, EffectObject: {StatelessTappable: {Enabled: true}}}
    - {name: Play, EffectObject: {Tappable: {Enabled: true}}}
)");
  Step();
  Ref<WaterShooter> shooter = ComponentAt<WaterShooter>("Shooter");
  ComponentAt<EffectObject>("Shooter/Play")->Tappable.TurnOn();
  for (int i = 0; i < 5; ++i) shooter->SprayWaterPlayerOne();
  // A sixth spray, after blue has its five points; it must not count for yellow.
  shooter->SprayWaterPlayerTwo();
  // The balloon does not vanish with the winning spray, so the win is given time to play out.
  StepSeconds(0.6f);
  ASSERT_TRUE(shooter->WinnerIsDecided());
  EXPECT_FALSE(test::ObjectAt("Shooter/Blue")->ActiveSelf());
  EXPECT_EQ(shooter->PlayerTwoCounter(), 0) << "sprays end with the fifth";
  // The winner's confetti bursts at her nozzle, upright: neither the nozzle's turn nor its template's.
  const Ref<GameObject> nozzle = test::ObjectAt("Shooter/Nozzle");
  ASSERT_EQ(nozzle->ChildCount(), 1);
  // The nozzle is turned by 40 degrees and the template by 30, so a burst that took over either
  // turn, or both, would not stand at 0.
  EXPECT_NEAR(DeltaAngle(0, nozzle->Child(0)->EulerAngles().z), 0, 1e-3);

  // Saved and loaded again, twice over: blue has still won.
  for (int reload = 0; reload < 2; ++reload) {
    // Read before Remove, which destroys the shooter these counts belong to.
    const Pair<int> saved = shooter->SavedCounts();
    EXPECT_EQ(saved, (Pair<int>{5, 0})) << reload;
    Remove({"Shooter"});
    // Rebuilt without spray buttons, nozzle or confetti: a win that is loaded needs none of them
    // to hide the balloon.
    test::AddObjects(R"(
- name: Shooter
  WaterShooter: {balloon1: ./Blue, balloon2: ./Yellow, playButton: ./Play, pointsToWin: 5}
  children: [{name: Blue, ComponentContainer: {}}, {name: Yellow, ComponentContainer: {}}, {name: Play, EffectObject: {Tappable: {Enabled: true}}}]
)");
    shooter = ComponentAt<WaterShooter>("Shooter");
    // Given before the first Step, so the win is already known when the shooter starts and nobody
    // has to press play.
    shooter->TakeSavedSprays(1, saved.First);
    shooter->TakeSavedSprays(2, saved.Second);
    Step();
    EXPECT_FALSE(test::ObjectAt("Shooter/Blue")->ActiveSelf()) << reload;
  }

  // A damaged negative count is read as none.
  Remove({"Shooter"});
  test::AddObjects(R"(
- name: Shooter
  WaterShooter: {balloon1: ./Blue, balloon2: ./Yellow, playButton: ./Play, pointsToWin: 5}
  children: [{name: Blue, ComponentContainer: {}}, {name: Yellow, ComponentContainer: {}}, {name: Play, EffectObject: {Tappable: {Enabled: true}}}]
)");
  shooter = ComponentAt<WaterShooter>("Shooter");
  // Only the damaged count is dropped: -3 becomes 0, while the other player's 2 stays.
  shooter->TakeSavedSprays(1, -3);
  shooter->TakeSavedSprays(2, 2);
  Step();
  EXPECT_EQ(shooter->SavedCounts(), (Pair<int>{0, 2}));
  EXPECT_EQ(shooter->CurrentFrame(1), 0);
}

TEST_F(Rides, ACarCountsAmongTheCarsFromItsStartToItsEndAndNotWhileHidden) {
  test::AddObjects("- {name: Car, AmusementRideCar: {}}");
  const Ref<AmusementRideCar> car = ComponentAt<AmusementRideCar>("Car");
  // The list is static and shared by every car in the program, so the test asks for its own car
  // and not for a count.
  const auto counted = [&] { return AmusementRideCar::AmusementRideCars.Contains(car); };
  Step();
  EXPECT_TRUE(counted());
  car->GetObject()->SetActive(false);
  Step();
  EXPECT_TRUE(counted()) << "a hidden car still counts";
  // Destroy takes effect with the next frame, unlike DestroyImmediate, so a Step has to pass
  // before the car has left the list.
  Destroy(car->GetObject());
  Step();
  EXPECT_FALSE(counted());
}

TEST_F(Rides, ADamagedCometRecordLetsTheCometRest) {
  test::AddObjects(R"(
- {name: Play, EffectObject: {Tappable: {Enabled: true}}}
- name: Crater
  CometCrater: {couch: ./Couch, playButton: /Play, defaultPosition: 1.5}
  children: [{name: Couch}]
)");
  Step();
  const Ref<CometCrater> crater = ComponentAt<CometCrater>("Crater");
  // Both messages are announced ahead of the two bad values, one for the state and one for the
  // couch's height.
  test::ExpectLog("unknown state 7");
  test::ExpectLog("not a number");
  crater->TakeSavedStep(7);
  crater->TakeSavedCouchY(std::nanf(""));
  EXPECT_EQ(crater->State(), CometCrater::CometCraterState::None);
  // The couch falls back to the crater's defaultPosition of 1.5. A value that is not a number
  // would fail this check, since it equals nothing.
  EXPECT_FLOAT_EQ(crater->CouchY(), 1.5f);
  // And its button works again.
  ComponentAt<EffectObject>("Play")->Tappable.TurnOn();
  // Checked with no Step between: the tap itself starts the climb, which it can do because the
  // state went back to None.
  EXPECT_EQ(crater->State(), CometCrater::CometCraterState::MovingUp);
}

TEST_F(Rides, TheZipLineRidesOnceATapAndNeverOnASilentOne) {
  test::AddObjects(R"(
- name: Zip
  TreeHouseZipLine: {buttons: [./Button], zipLineCurve: {0: 0, 0.5: -1, 1: 0}, leftPos: ./Left, rightPos: ./Right, seat: ./Seat,
                     currentSide: Right, speedMult: 2}
  children:
    - {name: Left}
    - {name: Right, at: [4, 0]}
    - {name: Seat, at: [4, 0]}
    - {name: Button, EffectObject: {Tappable: {Enabled: true}}}
)");
  Step();
  const Ref<TreeHouseZipLine> zip = ComponentAt<TreeHouseZipLine>("Zip");
  const Ref<EffectObject> button = ComponentAt<EffectObject>("Zip/Button");
  // A state set silently, as by a load, must not send the seat off, although the button does
  // change to on.
  button->Tappable.SetState(TappableObject::StateEnum::On, true);
  EXPECT_FALSE(zip->IsPlaying());
  // Turning the button off is a tap as much as turning it on, so this starts the ride.
  button->Tappable.TurnOff();
  ASSERT_TRUE(zip->IsPlaying());
  button->Tappable.TurnOn();  // ignored while it rides
  float steepest = 0;
  // The limit of 40 frames makes a ride that does not end fail at the next check instead of
  // looping for ever.
  for (int i = 0; i < 40 && zip->IsPlaying(); ++i) {
    Step();
    steepest = Max(steepest, Abs(DeltaAngle(0, test::ObjectAt("Zip/Seat")->LocalEulerAngles().z)));
  }
  EXPECT_FALSE(zip->IsPlaying());
  // The line runs from 0 at the left end to 1 at the right, and the seat set out from the right.
  EXPECT_EQ(zip->MoveDelta(), 0) << "from the right end to the left";
  // The seat tilts with the slope of the line but by 5 degrees at most; the extra 0.0001 is for
  // rounding. The check after it makes sure that it tilted at all.
  EXPECT_LE(steepest, 5.0001f);
  EXPECT_GT(steepest, 1);
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

// A claw machine with three arrow and grab buttons, a basket and an arm. The span of 2 around the
// arm's start at x = 0 gives it a rail from -1 to 1; the dispensing place at -2 lies beyond that,
// so the arm stops at -1.
class Claw : public test::PropFixture {
 protected:
  Claw() {
    test::AddObjects(R"(
- name: Machine
  CollisionArea: {BoxTestRect: [0, 0, 6, 8]}
  AmusementParkClawMachine:
    DepthSorting: {SortingType: Base, SortArea: .}
    buttonMoveLeft: ./Left
    buttonMoveRight: ./Right
    buttonGrab: ./Grab
    grabbedItemContainer: ./Arm/Wrist/Holder
    itemsBasket: ./Basket
    clawArm: ./Arm
    clawWrist: ./Arm/Wrist
    clawFront: ./Arm/Wrist/Front
    clawBack: ./Arm/Wrist/Back
    clawHorizontalMovementSpan: 2
    clawLowestYPos: 1
    clawArmDispenseXPos: -2
  children:
    - {name: Left, at: [-2, -3], CollisionArea: {}, TouchInputParser: {}}
    - {name: Right, at: [0, -3], CollisionArea: {}, TouchInputParser: {}}
    - {name: Grab, at: [2, -3], CollisionArea: {}, TouchInputParser: {}}
    - name: Basket
      at: [0, -1]
      BoxCollider: {Size: [4, 1]}
      CollisionArea: {BoxTestRect: [0, 0, 4, 1]}
      Container: {Owner: .., ContainerArea: .}
    - name: Arm
      at: [0, 3]
      ComponentContainer: {}
      children:
        - name: Wrist
          ComponentContainer: {}
          children:
            - {name: Front}
            - {name: Back}
            - {name: Holder, at: [0, -0.5], ComponentContainer: {}}
)");
    Step();
    claw = ComponentAt<AmusementParkClawMachine>("Machine");
  }
  Ref<AmusementParkClawMachine> claw;
};

TEST_F(Claw, ArrowsDriveTheArmWithinItsRailAndAnEmptyGrabComesBackEmpty) {
  // A finger on the right arrow: full speed after a fifth of a second, and never past the end of the rail.
  test::FingerDown(0, test::ObjectAt("Machine/Right")->Position());
  // A little over the fifth of a second that the arm needs to reach full speed.
  StepSeconds(0.25f);
  EXPECT_EQ(claw->State(), AmusementParkClawMachine::EState::MoveRight);
  EXPECT_FLOAT_EQ(claw->ClawSpeed(), 1);
  // Time enough to run out the one unit from the middle to the right end, so what is checked is
  // the stop and not the travel.
  StepSeconds(2);
  EXPECT_FLOAT_EQ(test::ObjectAt("Machine/Arm")->LocalPosition().x, 1);
  test::FingerUp(0);
  Step();
  EXPECT_EQ(claw->State(), AmusementParkClawMachine::EState::Idle);
  // Nothing below: down, shut, up, to the left end, and idle again without a drop.
  claw->PressGrabButton(VTouch{}, true);
  EXPECT_EQ(claw->State(), AmusementParkClawMachine::EState::Grab);
  // Long enough for the whole round, after which the arm has come to rest at the left end.
  StepSeconds(8);
  EXPECT_EQ(claw->State(), AmusementParkClawMachine::EState::Idle);
  EXPECT_FLOAT_EQ(test::ObjectAt("Machine/Arm")->LocalPosition().x, -1);
}

TEST_F(Claw, APrizeThrownAwayOnTheWayLeavesTheClawFreeAgain) {
  const Ref<GameObject> prize = test::AddObjects("{name: Prize, from: items/park/prize_bear, at: [0, -1.4]}");
  // Puts the prize in as the basket's content; its place at y = -1.4 alone would not make it
  // belong there.
  test::ObjectAt("Machine/Basket")
      ->GetComponent<Container>()
      ->AddContent(Ref<ComponentContainer>(prize->GetComponent<Item>()));
  Step();
  claw->PressGrabButton(VTouch{}, true);
  // Steps until the prize hangs from the holder, so that it is destroyed while the claw is
  // carrying it. The 600 frames, 10 s, end the wait if it is not picked up, and the assertion then
  // stops the test.
  for (int i = 0; i < 600 && prize->Parent() != test::ObjectAt("Machine/Arm/Wrist/Holder"); ++i) Step();
  ASSERT_EQ(prize->Parent(), test::ObjectAt("Machine/Arm/Wrist/Holder"));
  Destroy(prize);
  // The claw has to finish its round with nothing left in its grip; one that waited for the lost
  // prize would not be idle by now.
  StepSeconds(8);
  EXPECT_EQ(claw->State(), AmusementParkClawMachine::EState::Idle);
}

}  // namespace
}  // namespace kivo
