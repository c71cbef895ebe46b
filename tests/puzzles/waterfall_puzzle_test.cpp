/*
 * Covers a crystal that lights a cave, and the record that saves it. The fixture builds the scene
 * and sets the saved state before any frame has run; the tests then step time, tap, and look at
 * the two cave layers and their sounds. The last test needs no scene: it compares the written
 * bytes with a layout spelled out by hand and reads them back.
 */
#include "puzzles/forest/waterfall_puzzle.h"

#include <gtest/gtest.h>

#include "interactions/prop_fixture.h"
#include "interactions/tappables/scene_object.h"
#include "render/lighting/scene_lamp.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {
namespace {

using Record = WaterfallPuzzle::SerializableWaterPuzzle;

/// A crystal at the origin with the cave's two lit layers and its lamp; the layers click when switched.
class CrystalTest : public test::PropFixture {
 protected:
  // Called by each test rather than from the constructor, because the saved state has to be in
  // place before the first step. The crystal's animation lasts 0.5 seconds and calls
  // TurnOnCrystalLight at 0.25, which is when the cave lights after a tap.
  void AddCave(bool crystalActive) {
    test::AddObjects(fmt::format(R"(
name: Forest
children:
  - {{name: CaveBack, at: [0, 3], SceneObject: {{Tappable: {{Enabled: true, TurnOnSound: {{Enabled: true, AudioClips: [one]}},
                                                             TurnOffSound: {{Enabled: true, AudioClips: [one]}}}}}}}}
  - {{name: CaveFront, at: [0, -3], SceneObject: {{Tappable: {{Enabled: true, TurnOnSound: {{Enabled: true, AudioClips: [one]}},
                                                               TurnOffSound: {{Enabled: true, AudioClips: [one]}}}}}}}}
  - {{name: CaveLamp, at: [4, 3], SceneLamp: {{Tappable: {{Enabled: true}}}}}}
  - {{name: Crystal, CollisionArea: {{}}, TouchInputParser: {{}}}}
  - {{name: Packages, ResourcePackageForest: {{}}, ResourcePackageGeneral: {{}}}}
  - name: Puzzle
    at: [6, 0]
    CollisionArea: {{}}
    Animation: {{Clips: {{Wake: {{Tracks: {{scale: {{0: 1, 0.3: 1.2, 0.5: 1}}}}, Calls: [{{Time: 0.25, Method: TurnOnCrystalLight}}]}}}}}}
    WaterfallPuzzle:
      DepthSorting: {{SortingType: Base, SortArea: .}}
      CrystalTouchInputParser: ../Crystal
      CaveBack: ../CaveBack
      CaveFront: ../CaveFront
      CaveLight: ../CaveLamp
      ActivateCrystalAnimation: .
)"));
    puzzle_ = test::ComponentAt<WaterfallPuzzle>("Forest/Puzzle");
    // As the world load leaves it, before the puzzle starts.
    puzzle_->crystalActive = crystalActive;
  }
  // True for either sound, so a layer that was switched off audibly counts too. It sees only a
  // sound still playing, so ask soon after the change.
  bool Clicked(std::string_view layer) const {
    const TappableObject& tappable = test::ComponentAt<SceneObject>(fmt::format("Forest/{}", layer))->Tappable;
    return tappable.TurnOnSound.IsPlaying() || tappable.TurnOffSound.IsPlaying();
  }
  bool Lit(std::string_view layer) const {
    return test::ComponentAt<SceneObject>(fmt::format("Forest/{}", layer))->Tappable.IsOn();
  }

  Ref<WaterfallPuzzle> puzzle_;
};

// Restoring must reach the same lit state as a tap but without the clicks, since the player has
// done nothing.
TEST_F(CrystalTest, ACrystalLitWhenSavedLightsTheCaveAgainWithoutASound) {
  AddCave(true);
  test::Step(6);
  EXPECT_TRUE(Lit("CaveBack"));
  EXPECT_TRUE(Lit("CaveFront"));
  EXPECT_FALSE(Clicked("CaveBack"));
  EXPECT_FALSE(Clicked("CaveFront"));
  EXPECT_TRUE(puzzle_->crystalActive);
}

// Being quiet here includes the sound for switching off: a cave that is already dark must not be
// put out audibly.
TEST_F(CrystalTest, ACrystalOutWhenSavedLeavesTheCaveDarkAndQuiet) {
  AddCave(false);
  test::Step(6);
  EXPECT_FALSE(Lit("CaveBack"));
  EXPECT_FALSE(Clicked("CaveBack"));
}

TEST_F(CrystalTest, ATapLightsTheCaveWithItsSoundsAndASecondTapPutsItOut) {
  AddCave(false);
  test::StepSeconds(1.2f);
  Tap();
  test::Step();
  // The cave lights when the crystal's animation says so, and a second tap meanwhile is dropped.
  EXPECT_FALSE(Lit("CaveBack"));
  Tap();
  // Takes the animation past its call at 0.25 seconds. The next 0.3 take it past its end at 0.5.
  test::StepSeconds(0.3f);
  EXPECT_TRUE(Lit("CaveBack"));
  EXPECT_TRUE(Clicked("CaveBack"));
  test::StepSeconds(0.3f);
  // Had the second tap been accepted, it would have put the crystal out again.
  EXPECT_TRUE(puzzle_->crystalActive);
  test::StepSeconds(1.2f);
  Tap();
  // Going out waits for no animation call: one frame after the tap the cave is dark.
  test::Step();
  EXPECT_FALSE(puzzle_->crystalActive);
  EXPECT_FALSE(Lit("CaveFront"));
}

TEST(WaterfallRecord, TwoEntriesAndALitCrystalAreAByteOfCountThePairsAndAByteOfOne) {
  Record record;
  record.crystalActive = true;
  record.hiddenEntitySaveData = {{IDcomponent("Forest", 7), 0}, {IDcomponent("Forest", 9), 2}};
  const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
  // The expected bytes follow the order of the format: the count in one byte, an id and an integer
  // for each entry, the crystal flag in one byte, and the base record's part last. Changing this
  // order in Write would make existing saves unreadable.
  const std::string expected = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    writer.WriteByte(2);
    writer.WriteId(IDcomponent("Forest", 7));
    writer.WriteInt(0);
    writer.WriteId(IDcomponent("Forest", 9));
    writer.WriteInt(2);
    writer.WriteByte(1);
    record.SerializableBaseCC::Write(writer);
  });
  EXPECT_EQ(bytes, expected);
  SaveDataReader reader(bytes, "Forest");
  Record back;
  back.Read(reader);
  EXPECT_TRUE(back.crystalActive);
  ASSERT_EQ(back.hiddenEntitySaveData.Count(), 2);
  EXPECT_EQ(back.hiddenEntitySaveData[1].IDcomponent, IDcomponent("Forest", 9));
  EXPECT_EQ(back.hiddenEntitySaveData[1].Index, 2);
  // Nothing left over shows that Read consumes exactly what Write produced.
  EXPECT_EQ(reader.BytesLeft(), 0u);
}

}  // namespace
}  // namespace kivo
