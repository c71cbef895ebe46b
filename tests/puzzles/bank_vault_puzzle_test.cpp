/*
 * Builds a small vault scene from text and works it by finger taps, direct calls and a save
 * record, then reads the knobs, door, bars and lasers back. The fixture hands each test a vault
 * with door and bars shut and lasers off. Opening and closing run over simulated time and in a
 * fixed order, so the waits between checks are part of what is tested: 0.6 seconds outlasts a
 * knob's turn or the bars, 1.1 the door, and 1.6 the door and bars one after the other.
 */
#include "puzzles/bank/bank_vault_puzzle.h"

#include <gtest/gtest.h>

#include "core/items/item_beeper.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "render/lighting/scene_lamp.h"
#include "scenes/records/serializable_base_cc.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

using Knob = BankVaultPuzzle::KnobState;

/// Knobs at x -4, -2 and 0 with the secret Right, Down, Left; a door that slides 3 aside in a second, bars that lift
/// in half a second, the close button at 4 and the secret switch at 6.
class VaultTest : public test::PropFixture {
 protected:
  // The bars' animation is made first because the scene text refers to it by name. Its 6 frames at
  // 12 a second give the half second that the waits in the tests count on.
  VaultTest() {
    Animation("bars_anim", 6, 12);
    test::AddObjects(R"(
name: Vault
children:
  - {name: Door, at: [10, 0], children: [{name: Art}],
     EffectObject: {Mover: {Enabled: true, MoveTime: 1, ObjectsToMove: [{ObjectTransform: ./Art, MoveToLocalPosition: [3, 0]}]}}}
  - {name: Bars, at: [10, 0], EffectObject: {Tappable: {Enabled: true, State: Off, Animator: ./Art, ToggleAnimation: bars_anim}},
     children: [{name: Art, MeshAnimator: {}}]}
  - {name: Button, at: [4, 0], CollisionArea: {}, TouchInputParser: {}, EffectObject: {StatelessTappable: {Enabled: true}}}
  - {name: Switch, at: [6, 0], CollisionArea: {}, TouchInputParser: {}}
  - {name: Lasers, at: [10, -3], CollisionArea: {}, ItemBeeper: {BeepArea: .}}
  - {name: LaserLamp, at: [10, 3], SceneLamp: {Tappable: {Enabled: true}}}
  - {name: Knob0, at: [-4, 0], CollisionArea: {}, TouchInputParser: {}, EffectObject: {StatelessTappable: {Enabled: true}}}
  - {name: Knob1, at: [-2, 0], CollisionArea: {}, TouchInputParser: {}, EffectObject: {StatelessTappable: {Enabled: true}}}
  - {name: Knob2, at: [0, 0], CollisionArea: {}, TouchInputParser: {}, EffectObject: {StatelessTappable: {Enabled: true}}}
  - {name: Light0, active: false}
  - {name: Light1, active: false}
  - {name: Light2, active: false}
  - name: Puzzle
    CollisionArea: {}
    BankVaultPuzzle:
      DepthSorting: {SortingType: Base, SortArea: .}
      SecretSwitch: ../Switch
      VaultDoor: ../Door
      VaultBars: ../Bars
      VaultButton: ../Button
      LaserBeeper: ../Lasers
      LaserLight: ../LaserLamp
      VaultLight0: ../Light0
      VaultLight1: ../Light1
      VaultLight2: ../Light2
      Knob0: ../Knob0
      Knob1: ../Knob1
      Knob2: ../Knob2
      knobSolution0: Right
      knobSolution1: Down
      knobSolution2: Left
      KnobCorrectSound: {Enabled: true, AudioClips: [one]}
)");
    vault_ = test::ComponentAt<BankVaultPuzzle>("Vault/Puzzle");
    // The scene text leaves the beeper and the lamp enabled. Both are put out here, so a later
    // LasersOn() can only come from the puzzle itself.
    vault_->LaserBeeper->SetEnabled(false);
    vault_->LaserLight->SetEnabled(false);
    test::Step(2);
  }

  // Knob 0 is at x -4 and each next one 2 further right, so knob 2 is tapped at x 0. The wait
  // after each tap matters, because a tap made while a knob still turns is dropped.
  void TapKnob(int knob, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Tap(0, {-4.0f + 2.0f * knob, 0});
      test::StepSeconds(0.6f);
    }
  }
  bool DoorOpen() const { return vault_->VaultDoor->Mover.HasMoved; }
  bool BarsOpen() const { return vault_->VaultBars->Tappable.IsOn(); }
  // True only with both parts on, so a false result says that at least one is off, not that both
  // are.
  bool LasersOn() const { return vault_->LaserBeeper->IsEnabled() && vault_->LaserLight->IsEnabled(); }
  // The angle is read in the range from 0 to 360, so a quarter turn from 0 to the Right position
  // reads 270 and not -90.
  float KnobAngle(int knob) const { return test::ObjectAt(fmt::format("Vault/Knob{}", knob))->EulerAngles().z; }

  Ref<BankVaultPuzzle> vault_;
};

TEST_F(VaultTest, EachTapIsAQuarterTurnAndTheCombinationOpensDoorBarsAndLasers) {
  // A knob goes Up, Right, Down, Left and back to Up, so four taps end where they began and the
  // fifth gives Right.
  TapKnob(0, 4);
  EXPECT_EQ(vault_->knobState0, Knob::Up);
  EXPECT_NEAR(KnobAngle(0), 0, 0.01f);
  TapKnob(0);
  EXPECT_NEAR(KnobAngle(0), 270, 0.01f);
  // Knob 0 now matches its part of the secret, and its light is on although the other two knobs
  // are still wrong.
  EXPECT_TRUE(test::ObjectAt("Vault/Light0")->ActiveSelf());
  // A second knob's tap while the first still turns is dropped.
  Tap(0, {-2, 0});
  Tap(0, {0, 0});
  test::StepSeconds(0.6f);
  EXPECT_EQ(vault_->knobState1, Knob::Right);
  EXPECT_EQ(vault_->knobState2, Knob::Up);
  // Knob 1 is already at Right, so one more tap brings Down. Knob 2 lost its tap and still needs
  // all three to reach Left.
  TapKnob(1);
  TapKnob(2, 3);
  // Only 0.6 seconds have passed since the last tap, so the lasers are on before the door's
  // one-second slide can have ended.
  EXPECT_TRUE(LasersOn());
  test::StepSeconds(1.1f);
  EXPECT_TRUE(DoorOpen());
  EXPECT_TRUE(BarsOpen());
}

TEST_F(VaultTest, TheButtonShutsTheBarsThenResetsTheKnobsAndShutsTheDoorAndOnlyThenTheLasers) {
  vault_->ToggleVaultDoor({}, true);
  test::StepSeconds(1.6f);
  ASSERT_TRUE(DoorOpen() && BarsOpen() && LasersOn());
  // Moves knob 1 away from Up, so that the reset checked below has something to undo.
  TapKnob(1);
  Tap(0, {4, 0});
  test::Step();
  // The bars' state flips as soon as they start to shut, while their animation still has most of
  // its half second to run. The door has not been told to close yet.
  EXPECT_FALSE(BarsOpen());
  EXPECT_TRUE(DoorOpen());
  test::StepSeconds(0.6f);
  EXPECT_EQ(vault_->knobState1, Knob::Up);
  // The bars are down and the door is now sliding. The lasers must last until it has shut.
  EXPECT_TRUE(LasersOn());
  test::StepSeconds(1.1f);
  EXPECT_FALSE(DoorOpen());
  EXPECT_FALSE(LasersOn());
}

TEST_F(VaultTest, APuzzlePutAwayWhileTheDoorSlidesLeavesTheBarsShutAndHearsTheNextOpening) {
  vault_->ToggleVaultDoor({}, true);
  // The door is a separate object and finishes its slide. Opening the bars afterwards is the
  // puzzle's step, and that is lost while the puzzle is inactive.
  vault_->GetObject()->SetActive(false);
  test::StepSeconds(1.6f);
  EXPECT_TRUE(DoorOpen());
  EXPECT_FALSE(BarsOpen());

  vault_->GetObject()->SetActive(true);
  vault_->ToggleVaultDoorOff();
  test::StepSeconds(2);
  ASSERT_FALSE(DoorOpen());
  vault_->ToggleVaultDoor({}, true);
  test::StepSeconds(1.6f);
  EXPECT_TRUE(DoorOpen() && BarsOpen());
}

TEST_F(VaultTest, TheCombinationReachedOnAnOpenVaultLeavesItOpen) {
  vault_->ToggleVaultDoor({}, true);
  test::StepSeconds(1.6f);
  ASSERT_TRUE(DoorOpen() && BarsOpen());
  // The knobs are set directly, without turning, and the opening is then asked for by hand. If
  // reaching the combination toggled the door, this call would shut it.
  vault_->knobState0 = Knob::Right;
  vault_->knobState1 = Knob::Down;
  vault_->knobState2 = Knob::Left;
  vault_->OpenVaultDoor();
  test::StepSeconds(1.6f);
  EXPECT_TRUE(DoorOpen());
  EXPECT_TRUE(BarsOpen());
  EXPECT_TRUE(LasersOn());
}

TEST_F(VaultTest, ASaveInTheMiddleOfClosingLeavesOpeningAndClosingInStep) {
  vault_->ToggleVaultDoor({}, true);
  test::StepSeconds(1.6f);
  vault_->ToggleVaultDoorOff();
  test::Step();
  // The save comes one frame into the closing, while the bars' half second still runs. The two
  // seconds after it would be enough for the whole closing, so an open door shows that the
  // sequence was ended and not just delayed.
  ZellSerialization::GoingToSaveWorld(true);
  test::StepSeconds(2);
  // Stopped half-way: the bars are shut, the door still open.
  ASSERT_FALSE(BarsOpen());
  ASSERT_TRUE(DoorOpen());
  // The next close leaves the shut bars alone and shuts the door without waiting for them.
  vault_->ToggleVaultDoor({}, true);
  // This covers the door's one second but not the bars' half second before it. A close that waited
  // for the bars again would still be sliding here.
  test::StepSeconds(1.1f);
  EXPECT_FALSE(BarsOpen());
  EXPECT_FALSE(DoorOpen());
  EXPECT_FALSE(LasersOn());
  // And the next opening opens the bars again.
  vault_->ToggleVaultDoor({}, true);
  test::StepSeconds(1.6f);
  EXPECT_TRUE(DoorOpen());
  EXPECT_TRUE(BarsOpen());
}

TEST_F(VaultTest, TheRecordWritesTheThreeKnobsAheadOfTheBaseRecordAndBringsThemBack) {
  vault_->knobState0 = Knob::Right;
  vault_->knobState1 = Knob::Down;
  vault_->knobState2 = Knob::Left;
  const RecordPtr record = vault_->ConstructSerializableObject();
  record->Bind(vault_);
  record->Save();
  const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { record->Write(writer); });
  const std::string expected = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    // Right, Down and Left are stored as 1, 2 and 3. Reordering the enum or the writes would
    // change the meaning of existing saves.
    for (const int value : {1, 2, 3}) writer.WriteInt(value);
    // The qualified name bypasses the virtual call, so only the base part is written here and the
    // knobs are not written twice.
    static_cast<const SerializableBaseCC&>(*record).SerializableBaseCC::Write(writer);
  });
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(record->GetUniqueID(), 30);
  // Read back into a fresh record and loaded, the knobs come back.
  const RecordPtr back = vault_->ConstructSerializableObject();
  SaveDataReader reader(bytes, "Place");
  back->Read(reader);
  EXPECT_EQ(reader.BytesLeft(), 0u);
  // Clears the knobs, so the values checked below can only come from the loaded record.
  vault_->knobState0 = vault_->knobState1 = vault_->knobState2 = Knob::Up;
  back->Bind(vault_);
  back->Load();
  EXPECT_EQ(vault_->knobState1, Knob::Down);
  EXPECT_EQ(vault_->knobState2, Knob::Left);
}

}  // namespace
}  // namespace kivo
