/*
 * Checks that files, settings, folders and the instance lock keep their promises when writes fail,
 * data is damaged or another holder is present. Faults are injected through an object that affects
 * file calls until it is healed or goes out of scope, so a test prepares its files before it sets
 * one.
 */
#include <gtest/gtest.h>

#include "engine/storage/file_faults.h"
#include "engine/storage/instance_lock.h"
#include "engine/storage/paths.h"
#include "engine/storage/settings.h"
#include "support/expected_log.h"
#include "support/folders.h"

namespace kivo {
namespace {

TEST(FilesTest, AnAtomicWriteLeavesOldOrNewWhereverItStops) {
  const Path file = test::TemporaryFolder() / "world" / "home.dat";
  for (const auto strike : {&FileFaults::FailAt, &FileFaults::CutOffAt}) {
    std::string seen;
    // Moves the fault one step further in each round until a write gets through without meeting
    // it. Rounds 0 to 2 leave the old text, round 3 fails although the new text is already in
    // place, and round 4 succeeds.
    for (int step = 0;; ++step) {
      ASSERT_TRUE(Files::WriteAtomically(file, "old"));
      FileFaults faults;
      (faults.*strike)(step);
      const bool worked = static_cast<bool>(Files::WriteAtomically(file, "newer"));
      EXPECT_NE(worked, faults.Struck());
      seen += Files::Read(file).value() + " ";
      if (worked) break;
    }
    EXPECT_EQ(seen, "old old old newer newer ");
  }
}

TEST(FilesTest, FaultsLeaveWhatRealOnesWould) {
  const Path file = test::TemporaryFolder() / "file";
  FileFaults faults;
  faults.CutOffAt(0);
  EXPECT_FALSE(Files::Write(file, "abcdef"));
  EXPECT_FALSE(Files::Write(file, "later"));
  EXPECT_FALSE(Files::Remove(file));
  // The cut comes halfway through the six bytes, so three are in the file. The later write and the
  // removal fail as well and change nothing.
  EXPECT_EQ(Files::Read(file), "abc");

  faults.Heal();
  faults.FillDiskAfter(1);
  EXPECT_EQ(Files::Append(file, List<uint8_t>{'x', 'y'}).Error, std::errc::no_space_on_device);
  EXPECT_FALSE(Files::WriteAtomically(file, "new"));
  EXPECT_EQ(Files::Read(file), "abc") << "an append that cannot finish leaves the file as it was";
  // The failed atomic write must leave no temporary file beside the real one.
  EXPECT_EQ(Files::ListFiles(file.parent_path()), List<Path>{file});
}

TEST(FilesTest, RealFailuresAreReported) {
  EXPECT_EQ(Files::Write("/dev/full", "x").Error, std::errc::no_space_on_device);
  EXPECT_FALSE(Files::Read(test::TemporaryFolder()));
  EXPECT_FALSE(Files::Read(test::TemporaryFolder() / "missing"));
  // Removing what is not there counts as success, since the file is gone either way.
  EXPECT_TRUE(Files::Remove(test::TemporaryFolder() / "missing"));
}

TEST(SettingsTest, AwkwardValuesSurviveARestartAndAFailedSave) {
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  // The tabs, line breaks and percent signs could be mistaken for the file's own format.
  const std::string text("a\tb\n%0A%25\r\0\xff", 13);
  Settings::SetString("odd\nkey", text);
  Settings::SetFloat("third", 1 / 3.0f);
  // Written as a difference because 2147483648 does not fit an int, so the lowest value has no
  // literal of its own.
  Settings::SetInt("low", -2147483647 - 1);
  {
    FileFaults faults;
    faults.FillDiskAfter(0);
    test::ExpectLog("Could not save");
    EXPECT_FALSE(Settings::Save());
  }
  EXPECT_TRUE(Settings::Save());
  Settings::SetInt("unsaved", 1);
  Settings::Reload();
  EXPECT_EQ(Settings::GetString("odd\nkey"), text);
  EXPECT_EQ(Settings::GetFloat("third"), 1 / 3.0f);
  EXPECT_EQ(Settings::GetInt("low"), -2147483647 - 1);
  // A key stored as a float does not answer as an int: the given default comes back.
  EXPECT_EQ(Settings::GetInt("third", 7), 7);
  EXPECT_FALSE(Settings::HasKey("unsaved"));
}

TEST(SettingsTest, DamageCostsOnlyItsOwnLines) {
  // The damaged ones are the number 1x, the two stray bytes and the last line, which breaks off.
  Files::Write(Paths::Config() / "settings.txt", "int\ta\t1\nint\tb\t1x\n\xff\xfe\nint\tc\t3\nflo");
  test::ExpectLog("3 damaged lines");
  EXPECT_EQ(Settings::Keys(), (List<std::string>{"a", "c"}));
}

TEST(SettingsTest, ALineChangedByDamageIsToldByTheChecksumBesideTheFile) {
  Settings::SetInt("music", 1);
  Settings::SetInt("visits", 12);
  ASSERT_TRUE(Settings::Save());
  // One flipped bit: the file still reads, with another number in it.
  std::string text = *Files::Read(Paths::Config() / "settings.txt");
  // Turns the character 1 into 0, so 12 becomes 02, which still reads as a number.
  text[text.find("12")] ^= 1;
  ASSERT_TRUE(Files::Write(Paths::Config() / "settings.txt", text));
  Settings::Reload();
  test::ExpectLog("settings.txt is damaged: it does not match the checksum beside it");
  EXPECT_EQ(Settings::GetInt("music"), 1) << "what reads is kept: most of it is the player's";
}

TEST(SettingsTest, AnUnreadableFileIsNotSavedOver) {
  Files::Write(Paths::Config() / "settings.txt", "int\ta\t1\n");
  FileFaults faults;
  // With reading refused, the settings cannot know what the file holds. Saving therefore moves it
  // aside under another name instead of replacing it.
  faults.FailEvery(FileStep::Read, "settings");
  test::ExpectLog("set aside");
  Settings::SetInt("b", 2);
  Settings::Save();
  faults.Heal();
  EXPECT_EQ(Files::Read(Paths::Config() / "settings.txt.unreadable"), "int\ta\t1\n");
}

TEST(PathsTest, FollowXdgUnlessAFolderIsChosen) {
  setenv("HOME", "/home/ada", 1);
  // The XDG rules have relative paths ignored, so the data folder falls back to the one under
  // HOME.
  setenv("XDG_DATA_HOME", "relative", 1);
  setenv("XDG_CACHE_HOME", "/fast", 1);
  EXPECT_EQ(Paths::Data(), "/home/ada/.local/share/kivo");
  EXPECT_EQ(Paths::Cache(), "/fast/kivo");
  Paths::SetDataFolder("/stick");
  EXPECT_EQ(Paths::Config(), "/stick");
  EXPECT_EQ(Paths::Cache(), "/stick/cache");
}

TEST(InstanceLockTest, AdmitsOneAtATime) {
  {
    const InstanceLock first(Paths::Data());
    EXPECT_FALSE(first.IsHeldByAnother());
    // The second lock is refused even within the same process. It is gone again at the end of this
    // line, and first still holds the folder.
    EXPECT_TRUE(InstanceLock(Paths::Data()).IsHeldByAnother());
  }
  EXPECT_FALSE(InstanceLock(Paths::Data()).IsHeldByAnother());
}

}  // namespace
}  // namespace kivo
