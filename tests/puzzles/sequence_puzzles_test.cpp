/*
 * Drives several puzzles through their inputs and checks the thing each one controls. Two
 * stateless functions are compared with tables. Four fixtures then build a small scene from text
 * in their constructor, keep or look up the puzzle and its parts, and run at least one frame
 * before the test body starts. The tests press by direct call, by real taps or by turning
 * switches, and read the result from the drawer, lamp, door or panel. Simulated time passes only
 * through the step calls, so these decide whether an attempt is still within its limit.
 */
#include <gtest/gtest.h>

#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "puzzles/clinic/big_mouth_puzzle.h"
#include "puzzles/forest/cave_puzzle.h"
#include "puzzles/forest/tree_puzzle.h"
#include "puzzles/mall/mall_display_puzzle.h"
#include "puzzles/offices/machine_puzzle.h"
#include "puzzles/sequences/desk_puzzle.h"

namespace kivo {
namespace {

using Phase = BigMouthPuzzle::BrushPhaseEnum;

// The table holds all eight pairs of phase and touch. Start and End each last one step: a held
// touch goes None, Start, Brushing, and a touch during End goes straight to Start without passing
// None.
TEST(BrushPhases, StartBrushOnceEndForAFrameThenRest) {
  const struct {
    Phase from;
    bool touching;
    Phase to;
  } table[] = {
      {Phase::None, false, Phase::None},        {Phase::None, true, Phase::Start},
      {Phase::Start, true, Phase::Brushing},    {Phase::Start, false, Phase::End},
      {Phase::Brushing, true, Phase::Brushing}, {Phase::Brushing, false, Phase::End},
      {Phase::End, false, Phase::None},         {Phase::End, true, Phase::Start},
  };
  for (const auto& [from, touching, to] : table) {
    // The printed number and flag name the failing row, for example 31 for a touch in phase 3.
    EXPECT_EQ(BigMouthPuzzle::NextPhase(from, touching), to) << static_cast<int>(from) << touching;
  }
}

TEST(MachineFan, SpeedsUpWithEachButton) {
  // Each button adds 2 more than the one before it: the steps are 2.5, 4.5, 6.5, 8.5 and 10.5,
  // which takes the speed from 0.5 to 33.
  const float speeds[] = {0.5f, 3, 7.5f, 14, 22.5f, 33};
  for (int buttons = 0; buttons <= 5; ++buttons) EXPECT_FLOAT_EQ(MachinePuzzle::FanSpeed(buttons), speeds[buttons]);
}

/// Three buttons and a reset for the desk, two movers.
class DeskTest : public test::PropFixture {
 protected:
  DeskTest() {
    test::AddObjects(R"(
- {name: B0, EffectObject: {StatelessTappable: {Enabled: true}}}
- {name: B1, EffectObject: {StatelessTappable: {Enabled: true}}}
- {name: B2, EffectObject: {StatelessTappable: {Enabled: true}}}
- {name: Reset, EffectObject: {StatelessTappable: {Enabled: true}}}
- {name: Drawer, EffectObject: {Tappable: {Enabled: true}}}
- {name: Desk, DeskPuzzle: {Movers: [../Drawer], Button0: ../B0, Button1: ../B1, Button2: ../B2, ButtonReset: ../Reset}}
)");
    desk_ = test::ComponentAt<DeskPuzzle>("Desk");
    test::Step();
  }
  // Calls the handler directly, so the button objects are not tapped and no frame passes between
  // presses.
  void Press(std::initializer_list<int> presses) {
    for (const int index : presses) desk_->OnButtonTap(index);
  }
  bool Out() const { return test::ComponentAt<EffectObject>("Drawer")->Tappable.IsOn(); }
  Ref<DeskPuzzle> desk_;
};

// The drawer's switch shows the outcome after each run of presses. Progress carries over from one
// Press call to the next, so every run also tests what the previous one left behind.
TEST_F(DeskTest, OnlyZeroOneOneTwoSolvesAndAnyPressAfterwardsPutsAway) {
  Press({0, 1, 2});
  EXPECT_FALSE(Out());
  // If the second 0 counted as a new start, the remaining 1, 1, 2 would complete the order and the
  // drawer would come out.
  Press({0, 0, 1, 1, 2});
  EXPECT_FALSE(Out());  // the second 0 was wrong, and a wrong press is no new start
  Press({0, 1, 1, 2});
  EXPECT_TRUE(Out());
  Press({0});
  EXPECT_FALSE(Out());
  // The 0 that put the drawer away did not count as the first press of a new attempt. Otherwise
  // this 0 would be a wrong second press, and the 1, 1, 2 after it would not solve.
  Press({0, 1, 1, 2});
  EXPECT_TRUE(Out());
  // Index 3 lies past the three numbered buttons and puts the drawer away as well.
  Press({3});
  EXPECT_FALSE(Out());
}

/// Three switches and a lamp that comes on while they stand On, Off, On.
class TreeTest : public test::PropFixture {
 protected:
  TreeTest() {
    test::AddObjects(R"(
- {name: S0, EffectObject: {Tappable: {Enabled: true}}}
- {name: S1, EffectObject: {Tappable: {Enabled: true}}}
- {name: S2, EffectObject: {Tappable: {Enabled: true}}}
- {name: Lamp, EffectObject: {Tappable: {Enabled: true, TurnOnSound: {Enabled: true, AudioClips: [one]}}}}
- name: Tree
  TreePuzzle:
    puzzleSwitches: [{SwitchObject: ../S0, CorrectState: On}, {SwitchObject: ../S1, CorrectState: Off}, {SwitchObject: ../S2, CorrectState: On}]
    TappableToTrigger: ../Lamp
)");
    test::Step();
  }
  // Gives the switch itself, so that a test can turn it by code without a tap.
  static TappableObject& Switch(std::string_view name) { return test::ComponentAt<EffectObject>(name)->Tappable; }
};

TEST_F(TreeTest, TheRightCombinationLightsTheLampAndAnyWrongSwitchPutsItOut) {
  // S1 already stands Off as required, so only S0 and S2 have to be turned. After this line the
  // states are On, Off, Off, which is one short.
  Switch("S0").TurnOn();
  EXPECT_FALSE(Switch("Lamp").IsOn());
  // Silence applies to this switch only: the puzzle still hears the change, and the lamp comes on
  // with its own sound.
  Switch("S2").TurnOn(/*silently=*/true);
  EXPECT_TRUE(Switch("Lamp").IsOn());
  EXPECT_TRUE(Switch("Lamp").TurnOnSound.IsPlaying());
  Switch("S1").TurnOn();
  EXPECT_FALSE(Switch("Lamp").IsOn());
  // Between two wrong states the lamp is left alone.
  Switch("S0").TurnOff();
  EXPECT_FALSE(Switch("Lamp").IsOn());
}

/// Three raised mushrooms at x -4, 0 and 4 and the cave door that they open.
class CaveTest : public test::PropFixture {
 protected:
  CaveTest() {
    std::string mushrooms;
    // Naming the type of the first pair lets the braced pairs after it take the same type.
    for (const auto& [i, x] : {std::pair{1, -4}, {2, 0}, {3, 4}}) {
      // Doubled braces are how fmt writes a single one; only the name and the x position are
      // filled in, giving M1 at [-4, 0].
      mushrooms += fmt::format(
          "- {{name: M{}, at: [{}, 0], CollisionArea: {{}}, TouchInputParser: {{}}, children: [{{name: Art}}],\n"
          "   EffectObject: {{StatelessTappable: {{Enabled: true}}, Mover: {{Enabled: true, MoveTime: 0.1,"
          " ObjectsToMove: [{{ObjectTransform: ./Art, MoveToLocalPosition: [0, 1]}}]}}}}}}\n",
          i, x);
    }
    test::AddObjects(mushrooms + R"(
- {name: Stone, at: [8, 0], EffectObject: {Tappable: {Enabled: true}}}
- {name: Door, at: [0, 4], children: [{name: Art}], EffectObject: {Mover: {Enabled: true, MoveTime: 0.1, ObjectsToMove: [{ObjectTransform: ./Art, MoveToLocalPosition: [2, 0]}]}}}
- {name: Cave, CavePuzzle: {stoneButton: ../Stone, mushroomButton1: ../M1, mushroomButton2: ../M2, mushroomButton3: ../M3, caveDoor: ../Door}}
)");
    cave_ = test::ComponentAt<CavePuzzle>("Cave");
    test::Step(2);
    // The stone wakes the mushrooms, whose art moves for 0.1 seconds. The 0.3 seconds that follow
    // let that finish, so each test begins with them raised.
    test::ComponentAt<EffectObject>("Stone")->Tappable.TurnOn();
    test::StepSeconds(0.3f);
  }
  // Taps half a unit above the mushroom's origin, then runs a frame so that the puzzle has handled
  // the tap before the next one.
  void TapMushroom(int x) {
    Tap(0, {static_cast<float>(x), 0.5f});
    test::Step();
  }
  bool DoorOpen() const { return test::ComponentAt<EffectObject>("Door")->Mover.HasMoved; }
  Ref<CavePuzzle> cave_;
};

TEST_F(CaveTest, ThreeMushroomsWithinFiveSecondsOpenTheDoorAndTheSameOneThriceDoesNot) {
  // Nothing below means anything unless the stone has woken the mushrooms, so the test stops here
  // if it has not.
  ASSERT_TRUE(cave_->mushroomsActivated);
  // A tap makes a mushroom glow; it never moves it.
  EXPECT_TRUE(test::ComponentAt<EffectObject>("M1")->Mover.HasMoved);
  TapMushroom(-4);
  TapMushroom(-4);
  TapMushroom(-4);
  EXPECT_TRUE(test::ComponentAt<EffectObject>("M1")->Mover.HasMoved);
  EXPECT_FALSE(DoorOpen());
  // Outlasts the five-second window, so the three taps on one mushroom leave nothing behind for
  // the next attempt.
  test::StepSeconds(5.2f);
  // Late: the window ran out before the third, which starts one of its own.
  TapMushroom(-4);
  TapMushroom(0);
  test::StepSeconds(5.2f);
  TapMushroom(4);
  test::StepSeconds(0.3f);
  EXPECT_FALSE(DoorOpen());
  // The late tap at 4 opened a window 0.3 seconds ago. These two complete it in the order 4, 0,
  // -4, which shows that the order of the mushrooms does not matter.
  TapMushroom(0);
  TapMushroom(-4);
  test::StepSeconds(0.3f);
  EXPECT_TRUE(DoorOpen());
}

TEST_F(CaveTest, AMushroomSwitchedOffAndOnAgainStillOnlyGlowsWhenTapped) {
  const Ref<EffectObject> mushroom = test::ComponentAt<EffectObject>("M1");
  mushroom->GetObject()->SetActive(false);
  test::Step();
  mushroom->GetObject()->SetActive(true);
  test::Step(2);
  TapMushroom(-4);
  test::StepSeconds(0.3f);
  // The mover must not have been turned back by the tap, while the flag below shows that the
  // puzzle did hear it.
  EXPECT_TRUE(mushroom->Mover.HasMoved);
  EXPECT_TRUE(cave_->mushroomButtonsToggled[0]);
}

/// The display's three buttons at x -3, 0 and 3 with the order 1, 2, 0 and a panel that swings out.
class DisplayTest : public test::PropFixture {
 protected:
  DisplayTest() {
    // The button art below names this animation, so it is made before the objects are added.
    Animation("press", 2);
    test::AddObjects(R"(
- {name: E0, at: [-3, 0], CollisionArea: {}, TouchInputParser: {}, children: [{name: Art, MeshAnimator: {AnimationAsset: press}}]}
- {name: E1, at: [0, 0], CollisionArea: {}, TouchInputParser: {}, children: [{name: Art, MeshAnimator: {AnimationAsset: press}}]}
- {name: E2, at: [3, 0], CollisionArea: {}, TouchInputParser: {}, children: [{name: Art, MeshAnimator: {AnimationAsset: press}}]}
- {name: Panel, at: [0, 4], EffectObject: {Tappable: {Enabled: true}}}
- name: Display
  MallDisplayPuzzle:
    movers: [../Panel]
    buttons: [{button: ../E0, index: 0}, {button: ../E1, index: 1}, {button: ../E2, index: 2}]
    buttonCombination: [1, 2, 0]
)");
    display_ = test::ComponentAt<MallDisplayPuzzle>("Display");
    test::Step();
  }
  void Press(std::initializer_list<int> buttons) {
    for (const int button : buttons) {
      // Turns the index into the button's place: 0 gives -3, 1 gives 0 and 2 gives 3. These must
      // match the positions in the scene text.
      Tap(0, {-3.0f + 3.0f * button, 0});
      test::Step();
    }
  }
  bool Open() const { return test::ComponentAt<EffectObject>("Panel")->Tappable.IsOn(); }
  Ref<MallDisplayPuzzle> display_;
};

TEST_F(DisplayTest, TheOrderQuicklyOpensAndAWrongPressIsNoNewStart) {
  // The third press should have been 0. If the wrong 1 began a new attempt, the 2 and 0 after it
  // would open the panel.
  Press({1, 2, 1, 2, 0});
  EXPECT_FALSE(Open());
  test::StepSeconds(2.2f);
  Press({1, 2, 0});
  EXPECT_TRUE(Open());
  // While the panel is out the buttons are marked busy; the reset puts the panel back and frees
  // them.
  EXPECT_TRUE(display_->buttons[0].touchInputParser->TouchBusy);
  display_->OnButtonResetTap();
  EXPECT_FALSE(Open());
  EXPECT_FALSE(display_->buttons[0].touchInputParser->TouchBusy);
}

TEST_F(DisplayTest, ASwitchedOffDisplayHearsNoButtonAndOnAgainHearsEachOnce) {
  display_->SetEnabled(false);
  Press({1});
  EXPECT_EQ(display_->currentCombinationIndex, 0);
  display_->SetEnabled(true);
  // A handler attached twice would take this one press as 1, 1. The second would be wrong, and the
  // index would fall back to 0 instead of standing at 1.
  Press({1});
  EXPECT_EQ(display_->currentCombinationIndex, 1);
}

TEST_F(DisplayTest, AnAttemptRunsOutAfterTheTimeLimit) {
  Press({1, 2});
  test::StepSeconds(2.2f);
  EXPECT_EQ(display_->currentCombinationIndex, 0);
  // This 0 would have completed 1, 2, 0 in time, but after the limit it is a wrong first press.
  Press({0});
  EXPECT_FALSE(Open());
}

}  // namespace
}  // namespace kivo
