/*
 * Plants scene files under the active-state path, some with an older version in their first byte,
 * then loads them and checks which records survive beside the shipped ones. Loading a scene is
 * what migrates its file, so a test has to save its files before it first asks for that scene.
 * Other tests call the template comparison directly on a made crate and its parts, and the last
 * two run the hair patch on the sidewalk file. The migration log is read back as text, with the
 * entries of successive runs joined by semicolons.
 */
#include <gtest/gtest.h>

#include "core/items/test_items.h"
#include "engine/storage/files.h"
#include "engine/storage/settings.h"
#include "save_world.h"
#include "scenes/files/file_paths.h"
#include "scenes/files/save_commit.h"
#include "scenes/migration/world182_hair_livepatch.h"
#include "scenes/migration/zell_save_migration.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/repair/playset_scene_save_utils.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"

namespace kivo {
namespace {

/// A file as an older build wrote it: from version 13 on, these records were laid out as they are now.
std::string OldFile(int version, const std::string& title, const List<RecordPtr>& records) {
  // The encoder writes the present version, 21, and only the first byte is replaced. The records
  // keep today's layout, so a test that needs an older meaning must put the older values into its
  // records itself.
  std::string bytes = test::SceneFile(title, records);
  bytes[0] = static_cast<char>(version);
  return bytes;
}

// ASSERT_TRUE returns from this helper only, so a failed write is reported while the calling test
// runs on.
void Save(const std::string& title, const std::string& bytes) {
  ASSERT_TRUE(Files::Write(FilePaths::ActiveStatePathForScene(title), bytes));
}

// The reference is to the scene's live records: what a test changes through it is what the code
// under test then sees.
StateDict& Active(const std::string& title) {
  return PlaysetPlugin::GetPlaysetScene(title)->GetOrPopulateActiveStateDict();
}

/// This build ships a table, a box and a lamp in Place; an older one shipped a stool instead of the lamp.
class SaveMigration : public testing::Test {
 protected:
  void SetUp() override {
    test::RegisterTwoPlaces();
    // The lamp stands at 7 and the others at 0, so a test can tell a shipped lamp by its position.
    // The final 3 is the highest id in use.
    test::ShipScene(
        "Place", {test::FixedRecord("Place", 1), test::FixedRecord("Place", 2), test::FixedRecord("Place", 3, 7)}, 3);
    for (const char* title : {"Other", "SideWalk", "CacheScene"}) test::ShipScene(title, {});
  }
};

// Saved are 1, 2 and 9, shipped are 1, 2 and 3. The result is 1, the saved 2 at position 5, and
// the shipped 3 at position 7.
TEST_F(SaveMigration, AnOlderFileGainsWhatIsShippedNowAndLosesWhatIsNot) {
  auto stool = test::FixedRecord("Place", 9);
  Save("Place", OldFile(20, "Place", {test::FixedRecord("Place", 1), test::FixedRecord("Place", 2, 5), stool}));
  const StateDict& place = Active("Place");
  EXPECT_EQ(place.Get<SerializableBaseCC>(IDcomponent("Place", 2))->xLocalPos, 5) << "the player's box stays";
  ASSERT_TRUE(place.Contains(IDcomponent("Place", 3)));
  EXPECT_EQ(place.Get<SerializableBaseCC>(IDcomponent("Place", 3))->xLocalPos, 7);
  EXPECT_FALSE(place.Contains(IDcomponent("Place", 9))) << "the stool is no longer shipped";
  EXPECT_EQ(ZellSaveMigration::GetMigrationInfo(), "20 -> 21");

  // With memory cleared, the next reads must come from the file that the migration wrote. The
  // migration log outlives this, so a second entry would show up if the file migrated again.
  test::ForgetTheRun();
  EXPECT_EQ(SaveCommit::Read(FilePaths::ActiveStatePathForScene("Place"))->at(0), 21) << "written back as new";
  EXPECT_EQ(Active("Place").Count(), 3);
  EXPECT_EQ(ZellSaveMigration::GetMigrationInfo(), "20 -> 21") << "a file of this version never migrates";
}

// The box keeps its id from Place but is recorded in Other's file. Place's old file lacks both 2
// and 3: only 3 is filled in from the shipped scene, because 2 already exists elsewhere.
TEST_F(SaveMigration, SomethingCarriedElsewhereIsNotShippedAgain) {
  auto box = test::FixedRecord("Place", 2, 4);
  box->serializableSaveState.CurrentScene = "Other";
  Save("Other", test::SceneFile("Other", {box}));
  Save("Place", OldFile(13, "Place", {test::FixedRecord("Place", 1)}));
  EXPECT_FALSE(Active("Place").Contains(IDcomponent("Place", 2)));
  EXPECT_TRUE(Active("Place").Contains(IDcomponent("Place", 3)));
  EXPECT_EQ(Active("Other").Get<SerializableBaseCC>(IDcomponent("Place", 2))->xLocalPos, 4);
}

TEST_F(SaveMigration, AThingFromASceneThatIsGoneIsDroppedAndTheRunCloses) {
  // The id names a scene that is not registered, while the record itself stands in Place.
  auto relic = test::FixedRecord("Gone", 1);
  relic->serializableSaveState.CurrentScene = "Place";
  Save("Place", OldFile(19, "Place", {test::FixedRecord("Place", 1), relic}));
  EXPECT_FALSE(Active("Place").Contains(IDcomponent("Gone", 1)));
  // The saved 1 plus the shipped 2 and 3; the relic is not among them.
  EXPECT_EQ(Active("Place").Count(), 3);

  Save("Other", OldFile(20, "Other", {}));
  Active("Other");
  EXPECT_EQ(ZellSaveMigration::GetMigrationInfo(), "19 -> 21;20 -> 21") << "each run leaves its entry";
}

TEST_F(SaveMigration, AMigrationThatFailsStillClosesItsRun) {
  // A damaged build: the box is shipped with a part whose record it does not ship.
  auto box = test::FixedRecord("Place", 2);
  // Id 5 stands in the box's hierarchy but has no record in the shipped file. Only the player's
  // file has one, the lid below.
  box->Hierarchy.Add(IDcomponent("Place", 5));
  test::ShipScene("Place", {test::FixedRecord("Place", 1), box, test::FixedRecord("Place", 3, 7)}, 5);
  auto lid = std::make_shared<SerializableInternalCC>();
  lid->serializableSaveState.IDComponent = IDcomponent("Place", 5);
  lid->serializableSaveState.CurrentScene = "Place";
  Save("Place", OldFile(20, "Place", {test::FixedRecord("Place", 1), test::FixedRecord("Place", 2), lid}));
  test::ExpectLog("failed reading binary stream from diff file of Place");
  // Three means the shipped records alone: with the saved lid there would be four.
  EXPECT_EQ(Active("Place").Count(), 3) << "the place starts as shipped";

  Save("Other", OldFile(20, "Other", {}));
  Active("Other");
  // Both files start from 20, so the failed run and the good one leave the same text; two entries
  // prove that the first run was closed.
  EXPECT_EQ(ZellSaveMigration::GetMigrationInfo(), "20 -> 21;20 -> 21") << "the next file opens a run of its own";
}

TEST_F(SaveMigration, AThingOnAStoolThatIsGoneIsTrashedWithIt) {
  auto cup = test::FixedRecord("Place", 2, 1);
  // The cup itself is still shipped, but the stool it hangs on, id 9, is not.
  cup->parentID = cup->parentBaseID = IDcomponent("Place", 9);
  Save("Place", OldFile(20, "Place", {test::FixedRecord("Place", 1), cup, test::FixedRecord("Place", 9)}));
  // Reading Place comes first, since its migration is what puts the copy into the cache.
  EXPECT_FALSE(Active("Place").Contains(IDcomponent("Place", 2)));
  EXPECT_TRUE(Active("Cache"
                     "Scene")
                  .Contains(IDcomponent("Place", 2)))
      << "its shipped copy waits in the cache";
}

/// A crate made in play whose template has a lid and a knob below it, and the records of those parts.
struct MadeCrate {
  std::shared_ptr<Item::SerializableItem> crate = test::MadeThingRecord(
      "test/crate",
      test::ItemYaml({.name = "Crate",
                      .item = "ForceTransferableBetweenLocations: true",
                      .children = "{name: Lid, ComponentContainer: {}}, {name: Knob, ComponentContainer: {}}"}),
      7, "Place");
  RecordPtr lid = Part(8);
  RecordPtr knob = Part(9);

  // The hierarchy holds only ids, 8 then 9, in the order of the template's children. The part
  // records are looked up in a scene's state, which Fits fills.
  MadeCrate() { crate->Hierarchy = {lid->ID(), knob->ID()}; }
  // The default argument is evaluated at each call, so the lid and the knob get separate records.
  // Passing a record of another class makes a part that has the right id but does not match the
  // template.
  static RecordPtr Part(uint32_t id, RecordPtr record = std::make_shared<SerializableInternalCC>()) {
    record->serializableSaveState.IDComponent = IDcomponent(ZellSerialization::INSTANTIATED, id);
    return record;
  }
  /// Whether the crate fits its template with these part records in `title`.
  bool Fits(const SerializableBaseCC& record, const std::string& title, const List<RecordPtr>& parts) const {
    // Both parts are taken out first, so records from an earlier call cannot stand in for ones
    // left out of this list.
    StateDict& state = Active(title);
    for (const RecordPtr& part : {lid, knob}) state.Remove(part->ID());
    for (const RecordPtr& part : parts) state[part->ID()] = part;
    return PlaysetSceneSaveUtils::DoesSICCHierarchyMatchPrefabHierarchy(record, PlaysetPlugin::GetPlaysetScene(title));
  }
};

TEST_F(SaveMigration, AMadeThingFitsItsTemplateWhileEachSavedPartIsOfItsPartsClass) {
  MadeCrate made;
  EXPECT_TRUE(made.Fits(*made.crate, "Place", {made.lid, made.knob}));
  const RecordPtr odd_knob = MadeCrate::Part(9, std::make_shared<SerializableBaseCC>());
  EXPECT_FALSE(made.Fits(*made.crate, "Place", {made.lid, odd_knob})) << "the second part is compared too";
  // Three ids, 8, 9 and 10, now face two children. Both real parts are right again, so only the
  // count can fail.
  made.crate->Hierarchy.Add(IDcomponent(ZellSerialization::INSTANTIATED, 10));
  EXPECT_FALSE(made.Fits(*made.crate, "Place", {made.lid, made.knob})) << "a part more than the template has";
}

// With only the odd knob, the lid is missing first and the cache stops comparing there, so the
// wrong class is never reached. With the lid present the comparison goes on to the knob and fails.
TEST_F(SaveMigration, TheCacheKeepsAMadeThingWithoutItsPartsWhereAPlaceCountsAMissingPartAgainstIt) {
  MadeCrate made;
  const RecordPtr odd_knob = MadeCrate::Part(9, std::make_shared<SerializableBaseCC>());
  EXPECT_TRUE(made.Fits(*made.crate, "CacheScene", {})) << "no part at all";
  EXPECT_TRUE(made.Fits(*made.crate, "CacheScene", {odd_knob})) << "nothing after the first missing part counts";
  EXPECT_FALSE(made.Fits(*made.crate, "CacheScene", {made.lid, odd_knob}));
  test::ExpectLog("MIGRATION: sbcc Crate could not find its child");
  EXPECT_FALSE(made.Fits(*made.crate, "Place", {made.knob}));
}

TEST_F(SaveMigration, ABaseRecordFitsATemplateThatWouldSaveItInAnotherClass) {
  MadeCrate made;
  SerializableBaseCC base;
  // State and hierarchy are copied from the crate, so template and parts agree and the class of
  // the record is what differs.
  base.serializableSaveState = made.crate->serializableSaveState;
  base.Hierarchy = made.crate->Hierarchy;
  EXPECT_FALSE(made.Fits(base, "Place", {made.lid, made.knob})) << "the template saves the crate as an item";
  // With this sorting type a plain base record is accepted for the item template, though its parts
  // must still match.
  base.SerializableDepthSort.SortingType = SortType::Base;
  EXPECT_TRUE(made.Fits(base, "Place", {made.lid, made.knob}));
  EXPECT_FALSE(made.Fits(base, "Place", {made.lid, MadeCrate::Part(9, std::make_shared<SerializableBaseCC>())}))
      << "its parts are still compared";
}

TEST_F(SaveMigration, AVersion12FileNumbersCategoriesTheOldWay) {
  auto kid = test::FixedRecord("Place", 2, 3);
  kid->serializableSaveState.SideWalkCategory = static_cast<CategoryID>(3);  // Kids, as version 12 numbered them
  Save("Place", OldFile(12, "Place", {test::FixedRecord("Place", 1), kid}));
  // Called for its effect: loading Place moves the kid over to the sidewalk.
  Active("Place");
  const auto onSidewalk = Active("SideWalk").Get<SerializableBaseCC>(IDcomponent("Place", 2));
  ASSERT_TRUE(onSidewalk) << "whoever has a category lives on the sidewalk";
  EXPECT_EQ(onSidewalk->serializableSaveState.SideWalkCategory, CategoryID::Kids);
  EXPECT_EQ(onSidewalk->xLocalPos, 3);
  EXPECT_FALSE(Active("Place").Contains(IDcomponent("Place", 2))) << "and is not shipped a second time";
}

TEST(HairPatch, AShortOrMissingSidewalkFileIsNoVersionAndThePatchRunsOnce) {
  test::RegisterTwoPlaces();
  // The empty string stands for no file and must come first, because the second round leaves one
  // behind. The explicit length keeps the zero byte; two bytes are too few for a version, so 13 is
  // not read from them.
  for (const std::string& bytes : {std::string(), std::string("\x0d\0", 2)}) {
    // Patching leaves the world ineligible even when nothing was patched, so each round has to
    // clear the flag.
    Settings::SetInt("has_applied_hair_182_livepatch", 0);
    if (!bytes.empty()) Save("SideWalk", bytes);
    ASSERT_TRUE(World182HairLivepatch::IsEligible());
    test::ExpectLog("No need to patch scenes saved at version -1");
    World182HairLivepatch::Patch({PlaysetScene::SidewalkScene()});
    EXPECT_FALSE(World182HairLivepatch::IsEligible());
  }
}

TEST(HairPatch, ReadsTheVersionAtTheStartOfTheSidewalkFile) {
  test::RegisterTwoPlaces();
  Settings::SetInt("has_applied_hair_182_livepatch", 0);
  Save("SideWalk", OldFile(14, "SideWalk", {}));
  test::ExpectLog("No need to patch scenes saved at version 14");
  World182HairLivepatch::Patch({PlaysetScene::SidewalkScene()});
  EXPECT_FALSE(World182HairLivepatch::IsEligible());
}

}  // namespace
}  // namespace kivo
