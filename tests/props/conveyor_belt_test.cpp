/*
 * Runs a conveyor belt through carrying, speed changes, power switching and loading from a save
 * record. The fixture builds a belt that is already running when a test begins, with an apple
 * above its start. The tests then call the belt's own methods in place of its buttons and read its
 * speed, motion and sounds. The record test goes the other way: it fills a record, binds it to the
 * belt and loads it.
 */
#include <gtest/gtest.h>

#include "core/items/item.h"
#include "interactions/prop_fixture.h"
#include "props/machines/cafe/conveyor_belt.h"
#include "props/machines/cafe/serializable_conveyor_belt.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step, test::StepSeconds;

/// A belt of two sections with sounds of one second, and an apple lying on its first section.
class Belt : public test::PropFixture {
 protected:
  Belt() {
    // The sections join end to end: First runs from A at -4 to B at 0, Second from B to C at 4.
    // The apple starts at -3, above First, and is attached to nothing until the scene is stepped.
    test::AddObjects(R"(
- name: Belt
  CollisionArea: {BoxTestRect: [0, 0, 8, 1]}
  ConveyorBelt:
    DepthSorting: {SortingType: Base, SortArea: .}
    loopStartTransform: ./A
    ButtonTapSound: {Enabled: true, AudioClips: [one]}
    TurnOnSound: {Enabled: true, AudioClips: [one]}
    TurnOffSound: {Enabled: true, AudioClips: [one]}
    sections:
      - {Start: ./A, End: ./B, ForwardDirection: Right, ReverseDirection: Left, SectionSurface: ./First}
      - {Start: ./B, End: ./C, ForwardDirection: Right, ReverseDirection: Left, SectionSurface: ./Second}
  children:
    - {name: First, from: world/base/surface, with: {area: [-2, 0, 4, 0.2]}}
    - {name: Second, from: world/base/surface, with: {area: [2, 0, 4, 0.2]}}
    - {name: A, at: [-4, 0.1]}
    - {name: B, at: [0, 0.1]}
    - {name: C, at: [4, 0.1]}
- {name: Apple, from: items/food/apple, at: [-3, 0.5]}
)");
    belt = ComponentAt<ConveyorBelt>("Belt");
    apple = ComponentAt<Item>("Apple");
    Step(2);
  }

  Ref<ConveyorBelt> belt;
  Ref<Item> apple;
};

TEST_F(Belt, APoweredBeltStartsForwardSlowlyAndCarriesWhatLiesOnItOntoTheNextSection) {
  EXPECT_EQ(belt->currentSpeed, ConveyorBelt::SpeedEnum::Slow);
  EXPECT_EQ(belt->motion, ConveyorBelt::MotionEnum::Forward);
  StepSeconds(1);
  ASSERT_EQ(belt->objectsMovingSection.Count(), 1);
  // The apple has 3 units to go before it reaches B, where Second takes it over as its new parent.
  StepSeconds(3.5f);
  EXPECT_EQ(apple->GetObject()->Parent(), ObjectAt("Belt/Second"));
}

TEST_F(Belt, PressingAgainstItsWaySlowsItThenStopsItThenRunsItTheOtherWay) {
  belt->SpeedUp();
  ASSERT_EQ(belt->currentSpeed, ConveyorBelt::SpeedEnum::Medium);
  belt->SpeedDown();
  EXPECT_EQ(belt->currentSpeed, ConveyorBelt::SpeedEnum::Slow);
  belt->SpeedDown();
  EXPECT_EQ(belt->currentSpeed, ConveyorBelt::SpeedEnum::None);
  // The belt gets one frame at rest before the next press. That press turns the motion round and
  // starts at Slow again, not at the speed it had before.
  Step();
  belt->SpeedDown();
  EXPECT_EQ(belt->motion, ConveyorBelt::MotionEnum::Backward);
  EXPECT_EQ(belt->currentSpeed, ConveyorBelt::SpeedEnum::Slow);
}

TEST_F(Belt, SwitchedOffSilentlyItMakesNoSoundOtherwiseItDoes) {
  // Longer than the one-second clips, so a sound from starting up has ended before the switch-off
  // is checked.
  StepSeconds(1.5f);
  // The first argument is the power wanted, the second asks for silence.
  belt->TogglePower(false, true);
  EXPECT_FALSE(belt->TurnOffSound.IsPlaying());
  belt->TogglePower(true, false);
  // Motion is set by hand and StartedMoving called directly, so the belt counts as running again
  // before the audible switch-off.
  belt->motion = ConveyorBelt::MotionEnum::Forward;
  belt->StartedMoving();
  StepSeconds(1.5f);
  belt->TogglePower(false, false);
  EXPECT_TRUE(belt->TurnOffSound.IsPlaying());
}

TEST_F(Belt, ADamagedRecordLoadsAsAFreshBelt) {
  // The first two pairs have a speed out of range, the last two a motion out of range. One bad
  // field is enough to reset both.
  for (const auto& [speed, motion] : {std::pair{7, 1}, {-1, 1}, {2, 5}, {2, -2}}) {
    const auto record = std::make_shared<ConveyorBelt::SerializableConveyorBelt>();
    record->currentSpeed = speed;
    record->motion = motion;
    record->Bind(belt);
    // Set to values that differ from those of a fresh belt, so that only Load can bring about None
    // and Forward.
    belt->currentSpeed = ConveyorBelt::SpeedEnum::Fast;
    belt->motion = ConveyorBelt::MotionEnum::Backward;
    test::ExpectLog("starts afresh");
    record->Load();
    EXPECT_EQ(belt->currentSpeed, ConveyorBelt::SpeedEnum::None);
    EXPECT_EQ(belt->motion, ConveyorBelt::MotionEnum::Forward);
  }
  // A sound record is taken as it stands: 3 is Fast and -1 is Backward. The belt was left at None
  // and Forward by the loop, so both values must come from the record.
  const auto record = std::make_shared<ConveyorBelt::SerializableConveyorBelt>();
  record->currentSpeed = 3;
  record->motion = -1;
  record->Bind(belt);
  record->Load();
  EXPECT_EQ(belt->currentSpeed, ConveyorBelt::SpeedEnum::Fast);
  EXPECT_EQ(belt->motion, ConveyorBelt::MotionEnum::Backward);
}

}  // namespace
}  // namespace kivo
