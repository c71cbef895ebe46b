/*
 * Checks the decisions made when the app starts: the intro movie, the device class, the expansion
 * file and the care of saved files. The StartUp tests plant settings and files, launch by adding
 * an Intro object, and read both back. Launching again within a test stands for the next start,
 * because settings and files persist between launches.
 */
#include <gmock/gmock.h>

#include "core/app/intro.h"
#include "core/platform/tools.h"
#include "engine/graphics/display.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "engine/storage/settings.h"
#include "host/desktop_host.h"
#include "scenes/files/file_paths.h"
#include "scenes/registry/playset_plugin.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

TEST(Intro, ChoosesTheMovieByTheScreensHeight) {
  // The pairs 701/700 and 501/500 pin the limits: a height must exceed 700 for the high movie and
  // 500 for the medium one.
  const struct {
    int height;
    const char* movie;
  } cases[] = {{1080, "Intro_High.mp4"}, {701, "Intro_High.mp4"}, {700, "Intro_Med.mp4"},
               {501, "Intro_Med.mp4"},   {500, "Intro_Low.mp4"},  {320, "Intro_Low.mp4"}};
  for (const auto& [height, movie] : cases) EXPECT_EQ(Intro::MovieFor(height), movie) << height;
}

TEST(Intro, ADeviceWith3499MegabytesIsLowEnd) {
  Intro::ClassifyDevice(3499);
  EXPECT_TRUE(Intro::IsLowEndDevice);
  EXPECT_EQ(Texture::SizeLimit, 2);
  EXPECT_EQ(Display::AntiAliasing, 2);
}

TEST(Intro, ADeviceWith3500MegabytesIsNot) {
  // 3500 is the first value that isn't low end. The results are global, so this call has to
  // overwrite all three values that a low-end call may have left behind.
  Intro::ClassifyDevice(3500);
  EXPECT_FALSE(Intro::IsLowEndDevice);
  EXPECT_EQ(Texture::SizeLimit, 0);
  EXPECT_EQ(Display::AntiAliasing, 8);
}

TEST(Boot, AsksTheHostWhetherTheArtComesInAnExpansionFile) {
  // The cast is unchecked and holds only while the tests run on a DesktopHost.
  auto& host = static_cast<DesktopHost&>(Host::Get());
  EXPECT_FALSE(AndroidConfiguration::UsesExpansionFile()) << "a desktop build ships its art whole";
  host.Overrides["getBoolean:uses_apk_expansion"] = "true";
  EXPECT_TRUE(AndroidConfiguration::UsesExpansionFile());
  // The host outlives the test, so the override is removed to keep it from reaching later ones.
  host.Overrides.erase("getBoolean:uses_apk_expansion");
}

/// A product with one location, a shipped copy of its state in the cache, and a world that the player saved.
class StartUp : public testing::Test {
 protected:
  // The setup is in SetUp because ASSERT_TRUE returns from its function on failure, which a
  // constructor doesn't allow.
  void SetUp() override {
    test::AddTestProduct("Intro, Locations/Home");
    // The scenes get empty loaders: they are known by name but build nothing.
    for (const char* scene : {"Boot", "Intro", "Locations/Home"}) Scenes::AddToBuildList(scene, [] {});
    ASSERT_TRUE(Files::Write(cached_original_, "shipped"));
    ASSERT_TRUE(Files::Write(saved_world_, "mine"));
  }

  // The start-up work is done by the time this returns; the tests check files and settings without
  // stepping the scene.
  void Launch() const { test::AddObjects("{name: Intro, Intro: {}}"); }

  const Path cached_original_ = Paths::Data() / "DefaultSaveFiles/testworld/Home.default.sav";
  const Path saved_world_ = FilePaths::ActiveStatePathForScene("Home");
  // A launch sets this key to 1 once the build has run; planting it beforehand skips the first-run
  // work.
  const std::string first_run_key_ = "ZellHasRunPreviously:v:testworld:77";
};

TEST_F(StartUp, TheFirstRunOfABuildRefreshesTheShippedStateAndKeepsTheWorld) {
  Settings::SetInt("kivo_server_version_check_state_app_locked", 1);
  Launch();
  EXPECT_FALSE(Files::Exists(cached_original_));
  EXPECT_TRUE(Files::Exists(saved_world_)) << "an update never costs the player her world";
  EXPECT_EQ(Settings::GetInt(first_run_key_), 1);
  EXPECT_FALSE(Settings::HasKey("kivo_server_version_check_state_app_locked"));

  // The shipped copy is written again, because the first launch deleted it. Now that the run is
  // recorded, the second launch must leave it alone.
  ASSERT_TRUE(Files::Write(cached_original_, "shipped"));
  Launch();
  EXPECT_TRUE(Files::Exists(cached_original_)) << "only the first run of a build";
}

TEST_F(StartUp, AResetAskedForDeletesTheWorldOnce) {
  Settings::SetInt(first_run_key_, 1);
  // The order matters: 2 must leave the world in place and 1 must delete it. SetUp writes the
  // world once, so after 1 there would be nothing left to test 2 with.
  for (const int asked : {2, 1}) {
    Settings::SetInt("reset_button_enabled", asked);
    Launch();
    EXPECT_EQ(Files::Exists(saved_world_), asked != 1) << asked;
  }
  // Setting the request back to 0 keeps the next launch from deleting a new world.
  EXPECT_EQ(Settings::GetInt("reset_button_enabled"), 0);
  EXPECT_TRUE(Files::Exists(cached_original_)) << "a reset goes back to the shipped state, which stays";
}

TEST_F(StartUp, AFirstRunAndAResetTogetherDoBoth) {
  // The first-run key is unset here, so both paths run in one launch: the first run removes the
  // shipped copy and the reset removes the world.
  Settings::SetInt("reset_button_enabled", 1);
  Launch();
  EXPECT_FALSE(Files::Exists(cached_original_));
  EXPECT_FALSE(Files::Exists(saved_world_));
  EXPECT_EQ(Settings::GetInt(first_run_key_), 1);
  EXPECT_EQ(Settings::GetInt("reset_button_enabled"), 0);
}

TEST_F(StartUp, ACrashOfTheLastRunIsReportedOnce) {
  Settings::SetString("appCrashedEvent", "out of memory");
  Launch();
  // With the key gone, a second launch finds no crash to report.
  EXPECT_FALSE(Settings::HasKey("appCrashedEvent"));
}

}  // namespace
}  // namespace kivo
