/*
 * Damages saved files in many ways and checks that the loss stays with the damaged one. The
 * fixture ships two places and saves each with one thing moved; a test then overwrites, cuts or
 * removes files, forgets what was loaded, and reads positions back through the scenes' state.
 * Those positions tell the source: 0 is the shipped file, 4 and 6 are the saves of the cup and the
 * chair. Depending on the file, recovery comes from the shipped state, a spare copy or the
 * package. Forgetting the run has to follow the damage, or the state already in memory would
 * answer.
 */
#include <gtest/gtest.h>

#include "core/assets/prefab_path_lookup.h"
#include "engine/math/random.h"
#include "engine/storage/file_faults.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "save_world.h"
#include "scenes/files/file_paths.h"
#include "scenes/files/save_commit.h"
#include "scenes/files/state_io.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/repair/playset_scene_save_utils.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/folders.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

// The two ids share the number 1 and differ only by scene, so a lookup that ignored the scene
// would confuse the cup with the chair.
const IDcomponent kCup("Place", 1);
const IDcomponent kChair("Other", 1);

/// A world saved in two places: the cup was moved in one, the chair in the other.
class SaveDamage : public testing::Test {
 protected:
  void SetUp() override {
    test::RegisterTwoPlaces();
    test::ShipScene("Place", {test::FixedRecord("Place", 1)}, 1);
    test::ShipScene("Other", {test::FixedRecord("Other", 1)}, 1);
    // The street and the cache scene are shipped without records, so whatever is later found in
    // the street came from a saved file or its spare.
    for (const char* title : {"SideWalk", "CacheScene"}) test::ShipScene(title, {});
    Write("Place", test::SceneFile("Place", {test::FixedRecord("Place", 1, 4)}));
    Write("Other", test::SceneFile("Other", {test::FixedRecord("Other", 1, 6)}));
    good_place_ = *Files::Read(PlacePath());
  }

  // Writes straight to the file and leaves the checksum beside it, if there is one, as it was. A
  // failed ASSERT in here returns from this helper only, not from the test that calls it.
  static void Write(const std::string& title, const std::string& bytes) {
    ASSERT_TRUE(Files::Write(FilePaths::ActiveStatePathForScene(title), bytes));
  }
  static Path PlacePath() { return FilePaths::ActiveStatePathForScene("Place"); }

  static float X(const std::string& title, const IDcomponent& id) {
    const auto record =
        PlaysetPlugin::GetPlaysetScene(title)->GetOrPopulateActiveStateDict().Get<SerializableBaseCC>(id);
    // A missing record gives -1, which no test uses as a position, so a thing that is gone cannot
    // be taken for one at its shipped 0.
    return record ? record->xLocalPos : -1;
  }

  std::string good_place_;
};

TEST_F(SaveDamage, AFileThatFailsCostsOnlyItsOwnSceneAndIsKeptAside) {
  std::string newer = good_place_;
  // The first byte is the low byte of the version: 21 becomes 22, one above the newest that can be
  // read.
  newer[0] = 22;
  std::string garbled = good_place_;
  // The version and the palette count, bytes 0 to 7, are kept so that the damage is met further
  // in. Bytes 8, 11, 14 and so on are inverted; byte 11 is the top byte of the first string's
  // length, so its 0 becomes 0xFF and the length turns negative.
  for (std::size_t i = 8; i < garbled.size(); i += 3) garbled[i] = static_cast<char>(0xFF - garbled[i]);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated", good_place_.substr(0, good_place_.size() - 5)},
      {"cut in the header", good_place_.substr(0, 6)},
      {"garbled", garbled},
      {"newer", newer},
      {"unknown record", good_place_.substr(0, 18) + std::string(4, '\x7F') + good_place_.substr(22)},
  };
  test::ExpectLog("failed reading binary stream from diff file of Place");
  for (const auto& [what, bytes] : cases) {
    Write("Place", bytes);
    test::ForgetTheRun();
    // The file that was damaged had the cup at 4, so 0 shows that nothing of it was used.
    EXPECT_EQ(X("Place", kCup), 0) << what << ": the place starts as shipped";
    EXPECT_EQ(X("Other", kChair), 6) << what << ": the other place is as it was left";
    // The damaged file is moved away, not copied, so the next save finds the name free.
    EXPECT_FALSE(Files::Exists(PlacePath())) << what;
    EXPECT_TRUE(SaveCommit::WasSetAside(PlacePath())) << what;
    // The next save writes the place afresh; the damaged copy stays aside.
    ZellSerialization::WriteScene(PlaysetPlugin::GetPlaysetScene("Place"));
    test::ForgetTheRun();
    EXPECT_EQ(X("Place", kCup), 0) << what;
  }
  // WasSetAside is true for every round after the first, whatever that round did. Counting the
  // numbered copies from 1 up to the first gap proves that each of the five cases left its own.
  int kept = 0;
  for (int n = 1; Files::Exists(FilePaths::SetAsidePath(PlacePath(), n)); ++n) ++kept;
  EXPECT_EQ(kept, std::size(cases)) << "no damaged file overwrites another";
}

TEST_F(SaveDamage, AThingCarriedElsewhereIsNotShippedAgainWhenItsPlaceFailsToRead) {
  // The ball is placed from a template, so the player can carry it to the other place.
  test::AddResource("Data/PrefabPathLookups/Place", "ScenePrefabPathLookup: {SceneTitle: Place}");
  test::AddResource("Data/PrefabPathLookup", "PrefabPathLookup: {sceneLookups: [Data/PrefabPathLookups/Place]}");
  PrefabPathLookup::GetSharedInstance()->FindSceneLookup("Place")->AddPlacedObject(2, "items/ball");
  // The ball is now in the shipped file as well, so falling back to that file would bring it into
  // the place a second time.
  test::ShipScene("Place", {test::FixedRecord("Place", 1), test::FixedRecord("Place", 2)}, 2);
  auto ball = test::FixedRecord("Place", 2, 3);
  // The id keeps the scene the ball came from, while CurrentScene says where it is; the record
  // sits in the file of the other place.
  ball->serializableSaveState.CurrentScene = "Other";
  Write("Other", test::SceneFile("Other", {test::FixedRecord("Other", 1, 6), ball}));
  // Six bytes hold the version and half of the palette count, so the place has to start from its
  // shipped state.
  Write("Place", good_place_.substr(0, 6));
  test::ExpectLog("failed reading binary stream from diff file of Place");
  test::ForgetTheRun();
  // The damaged place is read first, before this test has asked for the other one, so finding out
  // that the ball was carried off cannot rely on the other place being loaded already.
  EXPECT_EQ(X("Place", kCup), 0);
  EXPECT_FALSE(PlaysetPlugin::GetPlaysetScene("Place")->GetOrPopulateActiveStateDict().Contains(ball->ID()))
      << "the ball is in the other place, and only there";
  EXPECT_EQ(X("Other", ball->ID()), 3);
}

// A file of no bytes counts as damaged, not as a place that was never saved: it is logged and set
// aside like the others.
TEST_F(SaveDamage, AnEmptyFileIsSetAsideAndSaidSo) {
  Write("Place", "");
  test::ExpectLog("failed reading binary stream from diff file of Place");
  test::ForgetTheRun();
  EXPECT_EQ(X("Place", kCup), 0);
  EXPECT_EQ(X("Other", kChair), 6);
  EXPECT_TRUE(SaveCommit::WasSetAside(PlacePath()));
}

TEST_F(SaveDamage, BytesThatStillParseAreCaughtByTheChecksumBesideTheFile) {
  // SaveCommit::Write stores the file together with its checksum, which here belongs to the cup at
  // 4.
  ASSERT_TRUE(SaveCommit::Write(PlacePath(), good_place_));
  ASSERT_TRUE(Files::Exists(FilePaths::ChecksumPath(PlacePath())));
  // The cup moved by a few flipped bits: still a sound file, but not the one that was written.
  const std::string moved = test::SceneFile("Place", {test::FixedRecord("Place", 1, 5)});
  // Equal sizes leave the checksum as the only thing that can tell the two files apart.
  ASSERT_EQ(moved.size(), good_place_.size());
  Write("Place", moved);
  test::ExpectLog("does not match the checksum beside it");
  test::ForgetTheRun();
  EXPECT_EQ(X("Place", kCup), 0) << "the place starts as shipped";
  EXPECT_EQ(X("Other", kChair), 6);
  EXPECT_TRUE(SaveCommit::WasSetAside(PlacePath()));
  // The checksum has to go along with its file. If it stayed, the file written next would be
  // compared with a checksum that was never its own.
  EXPECT_FALSE(Files::Exists(FilePaths::ChecksumPath(PlacePath())));

  // A file without a checksum, as every older world has, reads as it always did; so does one whose checksum is
  // itself damaged, which says so.
  Write("Place", moved);
  test::ForgetTheRun();
  EXPECT_EQ(X("Place", kCup), 5);
  ASSERT_TRUE(SaveCommit::Write(PlacePath(), good_place_));
  // The file itself is untouched, so a bad checksum must not cost the place: the cup is still read
  // at 4 below.
  ASSERT_TRUE(Files::Write(FilePaths::ChecksumPath(PlacePath()), "0f3a"));
  test::ExpectLog("checksum beside active_state/Place.dat is damaged");
  test::ForgetTheRun();
  EXPECT_EQ(X("Place", kCup), 4);
}

TEST_F(SaveDamage, TheStartSetsAsideEveryFileThatDoesNotMatchItsChecksumAndHealsADamagedChecksum) {
  // No place reads the gifts yet, nor the other place.
  const Path gifts = FilePaths::GetGiftsSaveFilePath();
  const Path other = FilePaths::ActiveStatePathForScene("Other");
  ASSERT_TRUE(SaveCommit::Write(gifts, std::string(40, '\1')));
  // Writes the same bytes back, only to get a checksum beside the file.
  ASSERT_TRUE(SaveCommit::Write(other, *Files::Read(other)));
  // Forty other bytes under the old checksum: the length is the same, so only the content gives
  // the damage away.
  ASSERT_TRUE(Files::Write(gifts, std::string(40, '\2')));
  ASSERT_TRUE(Files::Write(FilePaths::ChecksumPath(other), "0123"));
  test::ExpectLog("The damaged gifts/gift_save_data.dat is set aside");
  test::ExpectLog("The checksum beside active_state/Other.dat is damaged; it is made again from the file");
  // Works on the files directly; no scene has been read since they were damaged.
  SaveCommit::SetAsideDamaged();
  EXPECT_TRUE(SaveCommit::WasSetAside(gifts));
  // The other place keeps its file, and the checksum made from it now matches. Setting the file
  // aside instead would have lost a sound save because of a bad checksum.
  EXPECT_TRUE(SaveCommit::MatchesChecksum(other, *Files::Read(other)));
  test::ForgetTheRun();
  EXPECT_EQ(X("Other", kChair), 6);
}

TEST_F(SaveDamage, ADamagedStreetFileIsReadFromItsSpareCopy) {
  // Every character's record is in the street's file, wherever she stands.
  auto standsInPlace = test::FixedRecord("SideWalk", 7, 2);
  standsInPlace->serializableSaveState.SideWalkCategory = CategoryID::Kids;
  standsInPlace->serializableSaveState.CurrentScene = "Place";
  const Path street = FilePaths::ActiveStatePathForScene("SideWalk");
  // Saved through StateIO, not the fixture's Write, because this save also leaves the spare copy
  // that the rounds below recover from.
  ASSERT_TRUE(StateIO::SaveActiveState("SideWalk", test::SceneFile("SideWalk", {standsInPlace})));
  const std::string good = *Files::Read(street);
  // Gives the scene and position in one string, or "gone" without a record. std::to_string prints
  // six decimals, hence 2.000000.
  const auto whereIsShe = [&] {
    const auto record =
        PlaysetScene::SidewalkScene()->GetOrPopulateActiveStateDict().Get<SerializableBaseCC>(standsInPlace->ID());
    return record ? record->serializableSaveState.CurrentScene + "@" + std::to_string(record->xLocalPos) : "gone";
  };
  test::ExpectLog("failed reading binary stream from diff file of SideWalk");
  // An empty file, one cut within its header, and one of the right length with wrong bytes
  // throughout. Each round damages the street again after the round before has repaired it, so the
  // spare must survive all three.
  for (const std::string& damaged : {std::string(), good.substr(0, 9), std::string(good.size(), '\x5A')}) {
    Write("SideWalk", damaged);
    test::ForgetTheRun();
    EXPECT_EQ(whereIsShe(), "Place@2.000000") << damaged.size();
    EXPECT_EQ(Files::Read(street), good) << "the street's file is whole again";
  }
  // A damaged spare is made whole again when the street is read.
  ASSERT_TRUE(Files::Write(FilePaths::SparePath(street), good.substr(0, 9)));
  test::ExpectLog("The spare copy spare/SideWalk.dat is damaged; it is written afresh");
  test::ForgetTheRun();
  EXPECT_EQ(whereIsShe(), "Place@2.000000");
  EXPECT_EQ(Files::Read(FilePaths::SparePath(street)), good);

  // Only with both copies gone does the street start as shipped.
  Write("SideWalk", "");
  ASSERT_TRUE(Files::Write(FilePaths::SparePath(street), good.substr(0, 9)));
  test::ForgetTheRun();
  // The street is shipped without records, so starting as shipped means that she is in no record
  // at all.
  EXPECT_EQ(whereIsShe(), "gone");
}

TEST_F(SaveDamage, RandomBytesNeverCrashOrHang) {
  // A fixed seed repeats the same damage on every run, so the round number printed by a failure is
  // enough to find it again.
  Random::Seed(7);
  test::ExpectLog("failed reading binary stream");
  for (int round = 0; round < 200; ++round) {
    std::string bytes = good_place_;
    const int changes = Random::Range(1, 6);
    // The same byte may be changed twice or be given the value it already had, so some rounds
    // leave a file that still reads.
    for (int i = 0; i < changes; ++i) bytes[Random::Range(0, static_cast<int>(bytes.size()))] = Random::Range(0, 256);
    // Rounds 0, 4, 8 and so on also cut the file to a random length, possibly to nothing.
    if (round % 4 == 0) bytes.resize(Random::Range(0, static_cast<int>(bytes.size())));
    Write("Place", bytes);
    test::ForgetTheRun();
    // The result is ignored because changed bytes may still parse, with the cup anywhere; the
    // place only has to survive the read. What is checked is that the other place never suffers.
    X("Place", kCup);
    EXPECT_EQ(X("Other", kChair), 6) << round;
  }
}

TEST_F(SaveDamage, ADamagedShippedFileIsCopiedAfreshFromThePackage) {
  test::ExpectLog("failed reading original save file");
  const Path shipped = PlaysetScene::DefaultSavePathFromSceneTitle("testworld", "Place");
  const std::string good = *Files::Read(shipped);
  // This damages the shipped copy outside the package; the package set up below holds the good
  // bytes.
  ASSERT_TRUE(Files::Write(shipped, good.substr(0, 10)));
  Paths::SetContentFolder(test::TemporaryFolder() / "package");
  ASSERT_TRUE(Files::Write(Paths::Content() / "DefaultSaveFiles/testworld/Place.default.sav", good));
  // With the active file gone, the place can only be built from the shipped file.
  ASSERT_TRUE(Files::Remove(PlacePath()));
  test::ForgetTheRun();
  EXPECT_EQ(X("Place", kCup), 0);
  // The copy is repaired on disk too, not just passed over for this one read.
  EXPECT_EQ(Files::Read(shipped), good);
}

TEST_F(SaveDamage, AShippedCopyThatDiffersFromThePackageIsCopiedAfresh) {
  const Path shipped = PlaysetScene::DefaultSavePathFromSceneTitle("testworld", "Place");
  const std::string good = *Files::Read(shipped);
  Paths::SetContentFolder(test::TemporaryFolder() / "package");
  ASSERT_TRUE(Files::Write(Paths::Content() / "DefaultSaveFiles/testworld/Place.default.sav", good));
  // Still a sound file, with the cup elsewhere.
  ASSERT_TRUE(Files::Write(shipped, test::SceneFile("Place", {test::FixedRecord("Place", 1, 9)}, 1)));
  ASSERT_TRUE(Files::Remove(PlacePath()));
  test::ExpectLog("The shipped copy DefaultSaveFiles/testworld/Place.default.sav is damaged");
  // The comparison runs before the place is read; a cup at 9 below would mean that the differing
  // copy was used.
  PlaysetPlugin::RefreshDamagedOriginals();
  test::ForgetTheRun();
  EXPECT_EQ(X("Place", kCup), 0);
  EXPECT_EQ(Files::Read(shipped), good);
}

TEST_F(SaveDamage, AShippedFileThatCannotBeCopiedOutIsReadFromThePackage) {
  const Path shipped = PlaysetScene::DefaultSavePathFromSceneTitle("testworld", "Place");
  const std::string good = *Files::Read(shipped);
  Paths::SetContentFolder(test::TemporaryFolder() / "package");
  ASSERT_TRUE(Files::Write(Paths::Content() / "DefaultSaveFiles/testworld/Place.default.sav", good));
  // Neither the shipped copy nor the active file is left, so the package holds the only one.
  ASSERT_TRUE(Files::Remove(shipped));
  ASSERT_TRUE(Files::Remove(PlacePath()));
  test::ForgetTheRun();
  test::ExpectLog("Could not copy");
  FileFaults full;
  // The disk is full from the first byte on, so the copy out of the package fails. The fault is
  // set only now because the files above still had to be written.
  full.FillDiskAfter(0);
  EXPECT_EQ(X("Place", kCup), 0) << "the place starts as shipped, not empty";
  // One record, the cup: an empty state would have passed for a place with nothing in it.
  EXPECT_EQ(PlaysetPlugin::GetPlaysetScene("Place")->GetOrPopulateActiveStateDict().Count(), 1);
}

// The cup hangs on the saucer and the saucer on the cup, with the spoon on the cup. Going up from
// the spoon gives cup, saucer, cup and so on: no parent is missing, yet the top is never reached,
// so the walk has to notice the circle to end at all.
TEST_F(SaveDamage, ACycleOfParentsCountsAsAParentThatHasGone) {
  auto cup = test::FixedRecord("Place", 1);
  auto saucer = test::FixedRecord("Place", 2);
  cup->parentID = cup->parentBaseID = saucer->ID();
  saucer->parentID = saucer->parentBaseID = cup->ID();
  auto spoon = test::FixedRecord("Place", 3);
  spoon->parentID = spoon->parentBaseID = IDcomponent("Place", 1);
  PlaysetScene* place = PlaysetPlugin::GetPlaysetScene("Place");
  StateDict& state = place->GetOrPopulateActiveStateDict();
  // The records go straight into the live state; no file takes part in this test.
  for (const auto& record : {cup, saucer, spoon}) state[record->ID()] = record;
  EXPECT_EQ(PlaysetSceneSaveUtils::ParentRemovedAction(*spoon, place, false), ParentRemovalAction::Trash);
  // The spoon is outside the circle itself but is removed with the cup, since its parents lead
  // nowhere else.
  PlaysetSceneSaveUtils::ParseSceneForSecondaryRemoteTrash(place);
  EXPECT_FALSE(state.Contains(cup->ID()));
  EXPECT_FALSE(state.Contains(spoon->ID()));
}

}  // namespace
}  // namespace kivo
