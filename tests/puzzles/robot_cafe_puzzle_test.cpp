/*
 * Checks a puzzle of four picture buttons that opens a secret door when each shows its third
 * picture. The fixture builds the scene and offers two ways in: setting the indexes and asking the
 * puzzle for its test, or a real tap that has to reach the puzzle by itself. The results are read
 * from the door, the door's button and the number of reveal effects in the scene. The record tests
 * then cover the saved layout and the loading of a record that does not fit the puzzle.
 */
#include "puzzles/cafe/robot_cafe_puzzle.h"

#include <gtest/gtest.h>

#include "engine/data/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scenes.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/animation_switcher.h"
#include "interactions/tappables/effect_object.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {
namespace {

using Record = RobotCafePuzzle::SerializableRobotCafePuzzle;

/// Four switch buttons of four pictures each, a secret door and its button, and a reveal effect that counts itself.
class CafePuzzleTest : public test::PropFixture {
 protected:
  // The animations and the reveal effect are provided before the scene text that names them. The
  // buttons stand at x -3, -1, 1 and 3, from 2 * i - 3.
  CafePuzzleTest() {
    for (int i = 0; i < 4; ++i) Animation(fmt::format("pic{}", i), 2);
    Animation("door_anim", 4);
    Resources::Provide("reveal",
                       test::AddObjects("{name: Reveal, at: [50, 50], ParticleSystem: {PlayOnAwake: false}}"));
    std::string buttons;
    for (int i = 0; i < 4; ++i) {
      buttons += fmt::format(
          "  - {{name: B{}, at: [{}, 0], CollisionArea: {{}}, TouchInputParser: {{}}, MeshAnimator: {{}},\n"
          "     EffectObject: {{StatelessTappable: {{Enabled: true, Animator: ., Animation: pic0}}}},\n"
          "     AnimationSwitcher: {{switchType: Cycle, animations: [pic0, pic1, pic2, pic3]}}}}\n",
          i, 2 * i - 3);
    }
    test::AddObjects(fmt::format(R"(
name: Cafe
children:
{}  - {{name: Door, at: [6, 2], EffectObject: {{Tappable: {{Enabled: true, Animator: ./Art, ToggleAnimation: door_anim}}}}, children: [{{name: Art, MeshAnimator: {{}}}}]}}
  - {{name: DoorButton, at: [8, 0], EffectObject: {{Tappable: {{Enabled: true}}}}}}
  - name: Puzzle
    CollisionArea: {{}}
    RobotCafePuzzle:
      DepthSorting: {{SortingType: Base, SortArea: .}}
      puzzleButtons: [../B0, ../B1, ../B2, ../B3]
      secretDoor: ../Door
      doorButton: ../DoorButton
      revealParticles: reveal
)",
                                 buttons));
    puzzle_ = test::ComponentAt<RobotCafePuzzle>("Cafe/Puzzle");
    test::Step(2);
  }

  // Sets the pictures in button order and then calls the puzzle's test once, so the final
  // combination is what gets judged. Give at most four values, as the position is not checked
  // against the list.
  void Show(std::initializer_list<int> indexes) {
    int i = 0;
    for (const int index : indexes) puzzle_->puzzleButtons[i++]->SetCurrentIndex(index);
    puzzle_->ButtonPressed(nullptr, 0);
  }
  // The effect provided as a resource is itself an object in the scene, so it is taken off the
  // count and only its copies remain.
  int Reveals() const { return FindAllInScene<ParticleSystem>().Count() - 1; }

  Ref<RobotCafePuzzle> puzzle_;
};

TEST_F(CafePuzzleTest, TheThirdPictureOfEveryButtonOpensTheDoorAndOneAwayShutsIt) {
  // The effect's place comes from the door, which stands at x 6.
  EXPECT_EQ(puzzle_->revealParticlePosition.x, 6);
  // Indexes start at 0, so the third picture is index 2. Here the last button is one too far.
  Show({2, 2, 2, 3});
  EXPECT_FALSE(puzzle_->secretDoor->Tappable.IsOn());
  EXPECT_EQ(Reveals(), 0);
  Show({2, 2, 2, 2});
  EXPECT_TRUE(puzzle_->secretDoor->Tappable.IsOn());
  EXPECT_EQ(Reveals(), 1);
  Show({2, 0, 2, 2});
  EXPECT_FALSE(puzzle_->secretDoor->Tappable.IsOn());
  // Shutting the door also turns its button on.
  EXPECT_TRUE(puzzle_->doorButton->Tappable.IsOn());
  // Away again while shut: nothing moves.
  puzzle_->doorButton->Tappable.TurnOff();
  Show({2, 1, 2, 2});
  // The button was turned off by hand just before. Had the puzzle shut the door a second time, the
  // button would be on again.
  EXPECT_FALSE(puzzle_->doorButton->Tappable.IsOn());
}

TEST_F(CafePuzzleTest, ATapMovesAButtonOnAndTheSwitchRunsTheTest) {
  for (int i = 1; i < 4; ++i) puzzle_->puzzleButtons[i]->SetCurrentIndex(2);
  puzzle_->puzzleButtons[0]->SetCurrentIndex(1);
  // Button 0 goes from picture 1 to 2 and completes the set. The test never calls ButtonPressed,
  // so an open door proves that the switch told the puzzle.
  Tap(0, {-3, 0});
  test::StepSeconds(1);
  EXPECT_EQ(puzzle_->puzzleButtons[0]->GetCurrentIndex(), 2);
  EXPECT_TRUE(puzzle_->secretDoor->Tappable.IsOn());
}

TEST_F(CafePuzzleTest, TheRecordKeepsEachIndexAndARestoredButtonShowsIt) {
  Show({0, 2, 1, 2});
  auto record = std::make_shared<Record>();
  record->Bind(puzzle_);
  record->Save();
  const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { record->Write(writer); });
  const std::string expected = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    // The number of buttons, 4, comes first and then one index for each button.
    for (const int value : {4, 0, 2, 1, 2}) writer.WriteInt(value);
    record->SerializableBaseCC::Write(writer);
  });
  EXPECT_EQ(bytes, expected);
  SaveDataReader reader(bytes, "Place");
  auto back = std::make_shared<Record>();
  // This record is not bound to a puzzle: reading only fills its own fields.
  back->Read(reader);
  EXPECT_EQ(back->puzzleButtonIndexes, (List<int>{0, 2, 1, 2}));
  EXPECT_EQ(reader.BytesLeft(), 0u);
}

TEST_F(CafePuzzleTest, ARecordOfMoreButtonsOrOfNoSuchPictureAppliesWhatFits) {
  auto record = std::make_shared<Record>();
  record->Bind(puzzle_);
  record->numberOfPuzzleButtons = 6;
  // The puzzle has four buttons, so the last two entries are ignored. 9 and -2 name none of the
  // four pictures, and those buttons stand at 0, while 1 and 3 are applied.
  record->puzzleButtonIndexes = {1, 9, -2, 3, 2, 2};
  record->Load();
  EXPECT_EQ(puzzle_->numberOfPuzzleButtons, 4);
  EXPECT_EQ(puzzle_->puzzleButtons[0]->GetCurrentIndex(), 1);
  EXPECT_EQ(puzzle_->puzzleButtons[1]->GetCurrentIndex(), 0);
  EXPECT_EQ(puzzle_->puzzleButtons[2]->GetCurrentIndex(), 0);
  EXPECT_EQ(puzzle_->puzzleButtons[3]->GetCurrentIndex(), 3);
  // Saving takes the count from the puzzle again and replaces the record's 6.
  record->Save();
  EXPECT_EQ(record->numberOfPuzzleButtons, 4);
}

}  // namespace
}  // namespace kivo
