#include <gtest/gtest.h>

#include "engine/storage/file_faults.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "save_world.h"
#include "scenes/files/file_paths.h"
#include "scenes/files/save_commit.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/folders.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;

/// What the player sees of the world: where the cup stands, and whether the ball went off to the cache.
struct World {
  float cupX = 0;
  int ballsInPlace = 0;
  int ballsInCache = 0;

  bool operator==(const World&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const World& world) {
    return out << "cup at " << world.cupX << ", balls in place " << world.ballsInPlace << ", in cache "
               << world.ballsInCache;
  }
};

const World kOld{1, 1, 0};
const World kNew{2, 0, 1};

const IDcomponent kCup("Place", 1);
const IDcomponent kBall("Place", 2);

/// Two things in a place, saved, then changed; the change moves one of them into another file.
class SaveKill : public testing::Test {
 protected:
  void SetUp() override {
    test::RegisterTwoPlaces();
    test::ShipScene("Place", {test::FixedRecord("Place", 1), test::FixedRecord("Place", 2)}, 2);
    for (const char* title : {"Other", "SideWalk", "CacheScene"}) test::ShipScene(title, {});
  }

  static PlaysetScene* Place() { return PlaysetPlugin::GetPlaysetScene("Place"); }
  static PlaysetScene* Cache() { return PlaysetScene::CacheScene(); }

  /// Changes the world in memory, as playing would.
  static void Arrange(const World& world) {
    StateDict& place = Place()->GetOrPopulateActiveStateDict();
    StateDict& cache = Cache()->GetOrPopulateActiveStateDict();
    place[kCup] = test::FixedRecord("Place", 1, world.cupX);
    place.Remove(kBall);
    cache.Remove(kBall);
    auto ball = test::FixedRecord("Place", 2);
    if (world.ballsInCache) ball->serializableSaveState.CurrentScene = PlaysetPlugin::CACHE_SCENE;
    (world.ballsInCache ? cache : place)[kBall] = ball;
  }

  /// As the world save writes its files: all of them in one commit.
  static void Save() {
    const SaveCommit commit;
    for (PlaysetScene* scene : {Place(), Cache(), PlaysetScene::SidewalkScene()}) ZellSerialization::WriteScene(scene);
  }

  /// What the next start reads.
  static World Restart() {
    test::ForgetTheRun();
    return Look();
  }

  /// What a reader finds now, in the files or in what is still waiting to be written.
  static World Look() {
    for (PlaysetScene* scene : PlaysetPlugin::AllScenes()) scene->ClearActiveStateDict();
    const StateDict& place = Place()->GetOrPopulateActiveStateDict();
    const StateDict& cache = Cache()->GetOrPopulateActiveStateDict();
    const auto cup = place.Get<SerializableBaseCC>(kCup);
    return {cup ? cup->xLocalPos : -1, place.Contains(kBall), cache.Contains(kBall)};
  }

  /// The old world on the disk, and the new one in memory.
  static void Prepare() {
    fs::remove_all(Paths::Data() / "active_state");
    fs::remove_all(Paths::Data() / "save_staging");
    test::ForgetTheRun();
    Arrange(kOld);
    Save();
    ASSERT_EQ(Restart(), kOld);
    Arrange(kNew);
  }

  static void Snapshot(const Path& to) {
    fs::remove_all(to);
    fs::copy(Paths::Data(), to, fs::copy_options::recursive);
  }
  static void Restore(const Path& from) {
    fs::remove_all(Paths::Data());
    fs::copy(from, Paths::Data(), fs::copy_options::recursive);
  }
};

TEST_F(SaveKill, AtEveryStepOfASaveAndOfItsRecoveryLeavesTheOldOrTheNewWorld) {
  test::ExpectLog("the saved world");
  const Path snapshot = test::TemporaryFolder() / "cut_off";
  bool reached_new = false;
  int steps = 0;
  for (int step = 0;; ++step) {
    Prepare();
    bool struck = false;
    {
      FileFaults faults;
      faults.CutOffAt(step);
      Save();
      struck = faults.Struck();
    }
    if (!struck) break;
    ++steps;
    SaveCommit::DropUnwrittenChanges();
    Snapshot(snapshot);
    const World first = Restart();
    EXPECT_TRUE(first == kOld || first == kNew) << "cut off at step " << step << ": " << first;
    reached_new |= first == kNew;

    // Dying again while the next start finishes the commit changes nothing of that.
    for (int again = 0;; ++again) {
      Restore(snapshot);
      test::ForgetTheRun();
      bool recovery_struck = false;
      {
        FileFaults faults;
        faults.CutOffAt(again);
        SaveCommit::Recover();
        recovery_struck = faults.Struck();
      }
      if (!recovery_struck) break;
      EXPECT_EQ(Restart(), first) << "cut off at step " << step << ", then in recovery at step " << again;
    }
  }
  EXPECT_GT(steps, 8) << "every write, sync and rename is a step";
  EXPECT_TRUE(reached_new) << "a commit cut off after its marker is finished";
}

TEST_F(SaveKill, AFailedStepKeepsTheOldFilesAndTheNextSaveWritesTheNewWorld) {
  test::ExpectLog("the saved world");
  for (int step = 0;; ++step) {
    Prepare();
    bool struck = false;
    {
      FileFaults faults;
      faults.FailAt(step);
      Save();
      struck = faults.Struck();
    }
    if (!struck) break;
    // The scene is left: its records are gone from memory, yet the next visit finds them.
    EXPECT_EQ(Look(), kNew) << "failed at step " << step;
    {
      const SaveCommit commit;
      SaveCommit::RetryUnwrittenChanges();
    }
    EXPECT_FALSE(SaveCommit::HasUnwrittenChanges());
    EXPECT_EQ(Restart(), kNew) << "failed at step " << step;
  }
}

TEST_F(SaveKill, AFullDiskLosesNothingThatWasSaved) {
  test::ExpectLog("the saved world");
  Prepare();
  {
    FileFaults faults;
    faults.FillDiskAfter(20);
    Save();
    EXPECT_TRUE(faults.Struck());
    EXPECT_TRUE(SaveCommit::HasUnwrittenChanges());
  }
  Arrange({3, 0, 1});
  Save();
  EXPECT_EQ(Restart(), (World{3, 0, 1}));

  Prepare();
  {
    FileFaults faults;
    faults.FillDiskAfter(20);
    Save();
  }
  EXPECT_EQ(Restart(), kOld) << "the program ended before the disk had room again";
}

TEST_F(SaveKill, ADeletionIsPartOfTheCommit) {
  test::ExpectLog("the saved world");
  Prepare();
  Save();
  ASSERT_EQ(Restart(), kNew);
  for (int step = 0;; ++step) {
    bool struck = false;
    {
      FileFaults faults;
      faults.CutOffAt(step);
      PlaysetPlugin::DestroyWorldData();
      struck = faults.Struck();
    }
    test::ForgetTheRun();
    const bool place = Files::Exists(FilePaths::ActiveStatePathForScene("Place"));
    const bool cache = Files::Exists(FilePaths::ActiveStatePathForScene("CacheScene"));
    EXPECT_EQ(place, cache) << "a reset cut off at step " << step << " deletes all files or none";
    if (!struck) {
      EXPECT_FALSE(place);
      break;
    }
    if (!place) {
      // Put the world back for the next round.
      Prepare();
      Save();
      test::ForgetTheRun();
    }
  }
}

}  // namespace
}  // namespace kivo
