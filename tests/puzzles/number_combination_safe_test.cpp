/*
 * Runs a three-button safe through taps, presses, switching off and on, and save records. The
 * fixture makes a locked and an unlocked picture for each digit, builds the scene around them and
 * keeps the pictures for comparison. A tap raises one digit, and the whole code then decides
 * whether the lock or the door is present and where the contents lie. The lock takes time to come
 * back and holds up the buttons meanwhile, so the tests step time between taps. The record tests
 * check the byte layout and how bad counts and digits are handled.
 */
#include "puzzles/safe/number_combination_safe.h"

#include <gtest/gtest.h>

#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "support/expected_log.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using Record = NumberCombinationSafe::SerializableNumberCombinationSafe;

/// A safe of three buttons at x -3, 0 and 3 whose code is 3, 1, 4, with a lock, a door and a compartment.
class SafeTest : public test::PropFixture {
 protected:
  // The digit looks and the button entries are put together as text and then inserted into the
  // scene. That text goes through fmt::format, so each literal brace in it is doubled; a single
  // one would be taken for a placeholder.
  SafeTest() {
    std::string looks;
    for (int digit = 0; digit < 10; ++digit) {
      locked_.Add(Animation(fmt::format("locked{}", digit), 2));
      unlocked_.Add(Animation(fmt::format("unlocked{}", digit), 2));
      looks += fmt::format("{}{{AnimationLocked: locked{}, AnimationUnlocked: unlocked{}}}", digit ? ", " : "", digit,
                           digit);
    }
    Animation("lock_anim", 6);
    Animation("door_anim", 6);
    std::string buttons;
    for (const auto& [i, x, code] : {std::tuple{0, -3, 3}, {1, 0, 1}, {2, 3, 4}}) {
      // The separator is empty for the first entry only, which keeps the joined text a valid list.
      buttons += fmt::format("{}{{button: ./B{}, unlockNumber: {}, tapSound: {{Enabled: true, AudioClips: [one]}}}}",
                             i ? ", " : "", i, code);
    }
    test::AddObjects(fmt::format(R"(
name: Safe
NumberCombinationSafe:
  numberAnimations: [{}]
  buttons: [{}]
  doorLock: ./Lock
  door: ./Door
  contents: ./Contents
children:
  - {{name: B0, at: [-3, 0], CollisionArea: {{}}, TouchInputParser: {{}}, children: [{{name: Art, MeshAnimator: {{}}}}]}}
  - {{name: B1, at: [0, 0], CollisionArea: {{}}, TouchInputParser: {{}}, children: [{{name: Art, MeshAnimator: {{}}}}]}}
  - {{name: B2, at: [3, 0], CollisionArea: {{}}, TouchInputParser: {{}}, children: [{{name: Art, MeshAnimator: {{}}}}]}}
  - name: Lock
    at: [0, 3]
    EffectObject: {{Tappable: {{Enabled: true, State: On, Animator: ./Art, ToggleAnimation: lock_anim,
                                TurnOnSound: {{Enabled: true, AudioClips: [one]}}, TurnOffSound: {{Enabled: true, AudioClips: [one]}}}}}}
    children: [{{name: Art, MeshAnimator: {{}}}}]
  - name: Door
    at: [0, 3]
    EffectObject: {{Tappable: {{Enabled: true, State: Off, Animator: ./Art, ToggleAnimation: door_anim}}}}
    children: [{{name: Art, MeshAnimator: {{}}}}]
  - {{name: Contents, at: [0, 100], CollisionArea: {{}}, ComponentContainer: {{DepthSorting: {{SortingType: Base, SortArea: .}}}}}}
)",
                                 looks, buttons));
    safe_ = test::ComponentAt<NumberCombinationSafe>("Safe");
    test::Step(2);
  }

  // Button 0 is at x -3 and each next one 3 further right. The 1.5 seconds after a tap outlast the
  // time the buttons stay busy when the lock returns, so no tap in a series is lost.
  void TapButton(int index, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Tap(0, {-3.0f + 3.0f * index, 0});
      test::StepSeconds(1.5f);
    }
  }
  // Unlocked shows in three places at once: the door object is active, the lock object is not, and
  // the contents have moved from their parking place at y 100 to y 0.
  bool Unlocked() const {
    return test::ObjectAt("Safe/Door")->ActiveSelf() && !test::ObjectAt("Safe/Lock")->ActiveSelf() &&
           test::ObjectAt("Safe/Contents")->LocalPosition().y == 0;
  }
  Ref<NumberCombinationSafe> safe_;
  // Indexed by digit, so unlocked_[4] is the picture a button shows for 4 while the code is right.
  List<Ref<MeshAnimationAsset>> locked_, unlocked_;
};

TEST_F(SafeTest, TenTapsComeRoundAndTheRightCodeOpensTheLockForTheDoor) {
  // Digits run from 0 to 9, so the tenth tap brings 9 back to 0.
  TapButton(0, 10);
  EXPECT_EQ(safe_->buttons[0].GetSelectedNumber(), 0);
  EXPECT_TRUE(test::ObjectAt("Safe/Lock")->ActiveSelf());
  TapButton(0, 3);
  TapButton(1, 1);
  // The code stands at 3, 1, 0: two right digits are not enough.
  EXPECT_FALSE(Unlocked());
  TapButton(2, 4);
  EXPECT_TRUE(Unlocked());
  EXPECT_FALSE(safe_->doorLock->Tappable.IsOn());
  // Every digit shows its unlocked look.
  EXPECT_EQ(test::ComponentAt<MeshAnimator>("Safe/B2/Art")->Animation(), unlocked_[4]);
  // The door opens by a tap; a digit changed then shuts it and brings the lock back.
  safe_->door->Tappable.TurnOn();
  test::StepSeconds(1);
  // Takes the middle digit from 1 to 2, which makes the code 3, 2, 4.
  TapButton(1);
  EXPECT_FALSE(safe_->door->Tappable.IsOn());
  EXPECT_TRUE(test::ObjectAt("Safe/Lock")->ActiveSelf());
  EXPECT_FALSE(test::ObjectAt("Safe/Door")->ActiveSelf());
  EXPECT_EQ(test::ObjectAt("Safe/Contents")->LocalPosition().y, 100);
  // This button was not the one tapped. It keeps its 4 but goes back to the locked look, since the
  // look follows the whole code.
  EXPECT_EQ(test::ComponentAt<MeshAnimator>("Safe/B2/Art")->Animation(), locked_[4]);
}

TEST_F(SafeTest, ASafeSwitchedOffAndOnAgainCountsEachTapOnce) {
  safe_->SetEnabled(false);
  TapButton(0);
  EXPECT_EQ(safe_->buttons[0].GetSelectedNumber(), 0);
  safe_->SetEnabled(true);
  TapButton(0);
  // A handler left over from before the switch-off would count the same tap twice and give 2.
  EXPECT_EQ(safe_->buttons[0].GetSelectedNumber(), 1);
}

TEST_F(SafeTest, APressLetGoOutsideCountsNothingAndBusyButtonsWaitForTheLock) {
  const Ref<MeshAnimator> art = test::ComponentAt<MeshAnimator>("Safe/B0/Art");
  test::FingerDown(0, {-3, 0});
  // Frame 1 is the pressed look and frame 0 the resting one. Letting go outside must restore the
  // rest look without counting.
  EXPECT_EQ(art->CurrentFrame, 1);
  test::FingerMove(0, {-8, 0});
  test::FingerUp(0);
  EXPECT_EQ(art->CurrentFrame, 0);
  EXPECT_EQ(safe_->buttons[0].GetSelectedNumber(), 0);
  // With the code right, a changed digit brings the lock back with its sound, and the buttons wait for it; on a code
  // that is already wrong nothing plays, and they answer at once.
  TapButton(0, 3);
  TapButton(1);
  TapButton(2, 4);
  ASSERT_TRUE(Unlocked());
  Tap(0, {3, 0});
  test::Step(5);
  // Button 2 was tapped, yet button 0 is busy too: the whole row waits for the lock.
  EXPECT_TRUE(safe_->buttons[0].touchInputParser->TouchBusy);
  test::StepSeconds(1.2f);
  EXPECT_FALSE(safe_->buttons[0].touchInputParser->TouchBusy);
  // Goes from 5 to 6 on a code that is already wrong, so the lock does not move and nothing has to
  // be waited for.
  Tap(0, {3, 0});
  test::Step();
  EXPECT_FALSE(safe_->buttons[0].touchInputParser->TouchBusy);
}

TEST(SafeRecord, WritesTheCountAndTheDigitsAheadOfTheSaveStateAndReadsThemBack) {
  Record record;
  record.numberCount = 3;
  record.numbers = {3, 1, 4};
  const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
  const std::string expected = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    // The first 3 is the count, and the digits 3, 1, 4 follow it.
    for (const int value : {3, 3, 1, 4}) writer.WriteInt(value);
    record.SerializableInternalCC::Write(writer);
  });
  EXPECT_EQ(bytes, expected);
  SaveDataReader reader(bytes, "Place");
  Record back;
  back.Read(reader);
  EXPECT_EQ(back.numberCount, 3);
  EXPECT_EQ(back.numbers, (List<int>{3, 1, 4}));
  EXPECT_EQ(reader.BytesLeft(), 0u);
}

TEST(SafeRecord, ACountBeyondTheBytesLeftOrBelowZeroFailsTheRead) {
  // Only the count is written, so there are no digits behind it to read. 1 << 28 would ask for
  // 268435456 of them.
  for (const int count : {-1, 1 << 28}) {
    const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { writer.WriteInt(count); });
    SaveDataReader reader(bytes, "Place");
    Record record;
    EXPECT_THROW(record.Read(reader), std::exception) << count;
  }
}

TEST_F(SafeTest, ADamagedRecordShowsZeroWhereItHasNoGoodDigit) {
  const auto record = std::make_shared<Record>();
  record->Bind(safe_);
  // 12 is no digit and the third entry is absent, so buttons 0 and 2 show 0 while the good 1 in
  // between is kept.
  record->numbers = {12, 1};
  record->Load();
  EXPECT_EQ(safe_->buttons[0].GetSelectedNumber(), 0);
  EXPECT_EQ(safe_->buttons[1].GetSelectedNumber(), 1);
  EXPECT_EQ(safe_->buttons[2].GetSelectedNumber(), 0);
  // The record's digits, applied, show silently: a right code opens at once.
  record->numbers = {3, 1, 4};
  record->Load();
  EXPECT_TRUE(Unlocked());
}

}  // namespace
}  // namespace kivo
