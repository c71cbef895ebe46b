/*
 * Covers the television: its looping programme, the video a tap brings, one-shot videos, and the
 * switcher that reacts to things put on a surface. A switch with the turn-on sound waits before it
 * loads its video, while a silent one loads at once. The tests therefore advance scene time and
 * then read the current path, the player's state or its position. The last test covers a player
 * without a television, which is restarted by a component of its own.
 */
#include "render/video/tv_animation.h"
#include "render/video/toggle_tv_on_attach_to_surface.h"
#include "render/video/video_texture_player.h"

#include "core/app/intro.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scenes.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step, test::StepSeconds;
using State = VideoTexturePlayer::MediaState;

constexpr const char* kStatic = "TvAnimations/static/static.mp4";
constexpr const char* kCartoon = "TvAnimations/cartoon/cartoon.mp4";

// Builds one television for each test and keeps the component and its player at hand. Both are
// empty until Make is called, so a test can set up global state first.
class TvScreen : public testing::Test {
 protected:
  /// Tests that share a process find their own screen by its name, not one that an earlier test left.
  void TearDown() override {
    // Works from a copy of the list, so destroying the objects does not disturb the loop.
    const List<Ref<GameObject>> roots = Scenes::Roots();
    for (const Ref<GameObject>& root : roots) DestroyImmediate(root);
  }

  // The fields go inside the TvAnimation entry straight after its sound, so they must begin with a
  // comma. The second argument adds further objects at the root, each starting on a line of its
  // own.
  void Make(std::string_view fields = "", std::string_view more = "") {
    test::AddCamera();
    test::AddObjects(fmt::format(R"(
- {{name: Package, ResourcePackageGeneral: {{}}}}
- name: Tv
  MeshRenderer: {{}}
  CollisionArea: {{}}
  TouchInputParser: {{}}
  TvAnimation: {{DefaultVideoFilePath: {}, TapVideoFilePath: {}, TurnOnSound: {{Enabled: true, Parameters: {{Clip: sounds/bells/desk}}}}{}}}
{}
)",
                                 kStatic, kCartoon, fields, more));
    tv = ComponentAt<TvAnimation>("Tv");
    // The player is already there before the first step.
    player = tv->MediaPlayer;
    Step();
  }

  bool Shown() const { return tv->GetComponent<Renderer>()->IsEnabled(); }
  // Calls the release handler directly, without going through the touch input.
  void Tap() { tv->OnRelease({}, true); }

  Ref<TvAnimation> tv;
  Ref<VideoTexturePlayer> player;
};

TEST_F(TvScreen, PlaysItsProgrammeInALoopIntoItsOwnPicture) {
  Make();
  ASSERT_TRUE(player);
  EXPECT_TRUE(tv->IsPlaying());
  EXPECT_TRUE(Shown());
  EXPECT_EQ(tv->CurrentVideoFilePath(), kStatic);
  EXPECT_EQ(player->GetCurrentState(), State::Playing);
  ASSERT_TRUE(player->Picture());
  EXPECT_EQ(player->Picture()->Width(), 160);
  EXPECT_EQ(tv->GetComponent<Renderer>()->SharedMaterial()->MainTexture(), player->Picture())
      << "the screen shows the movie on a material of its own";

  // Copies the bytes, so that the first picture can still be compared after time has moved on.
  const std::vector<uint8_t> first(player->Picture()->RawBytes().begin(), player->Picture()->RawBytes().end());
  StepSeconds(0.2f);
  const std::vector<uint8_t> later(player->Picture()->RawBytes().begin(), player->Picture()->RawBytes().end());
  EXPECT_NE(first, later) << "the picture moves";
  StepSeconds(1);
  EXPECT_EQ(player->GetCurrentState(), State::Playing) << "the half-second programme loops";
  // Positions are in milliseconds. After 1.2 seconds a player that did not wrap would stand near
  // 1200, while one that loops stays below the 500 of a single pass.
  EXPECT_LT(player->GetSeekPosition(), 500);
}

TEST_F(TvScreen, TapsAlternateBetweenTheTapVideoAndTheProgramme) {
  Make();
  Tap();
  EXPECT_TRUE(tv->IsWaitingToSwitch()) << "the turn-on sound plays first";
  Tap();
  EXPECT_EQ(tv->CurrentVideoFilePath(), kStatic) << "taps are ignored during a switch";
  // Long enough for the turn-on sound to end and the waiting switch to load its video.
  StepSeconds(2);
  EXPECT_FALSE(tv->IsWaitingToSwitch());
  EXPECT_EQ(tv->CurrentVideoFilePath(), kCartoon);
  Tap();
  EXPECT_EQ(tv->CurrentVideoFilePath(), kStatic) << "back to the programme at once, silently";
  EXPECT_FALSE(tv->IsWaitingToSwitch());
}

TEST_F(TvScreen, ASecondSwitchStopsTheFirstAndOnlyTheSecondVideoLoads) {
  Make();
  tv->PlayDisc(kCartoon, true);
  ASSERT_TRUE(tv->IsWaitingToSwitch());
  // A new switch cancels the waiting one and its sound. Otherwise the first would finish later and
  // replace the video chosen last.
  tv->PlayDisc(kStatic, false);
  EXPECT_FALSE(tv->IsWaitingToSwitch());
  EXPECT_FALSE(tv->TurnOnSound.IsPlaying());
  // The same wait that lets a switch with sound complete in the tap test, so a switch left running
  // would show up here.
  StepSeconds(2);
  EXPECT_EQ(tv->CurrentVideoFilePath(), kStatic) << "the stopped switch never loads its video";
}

TEST_F(TvScreen, SwitchingToTheLoadedVideoOnlyPlaysIt) {
  Make();
  StepSeconds(0.3f);
  // The position must have moved off 0, or a reload from the start could not be told from playing
  // on.
  const int position = player->GetSeekPosition();
  ASSERT_GT(position, 0);
  tv->PlayDisc(kStatic, false);
  EXPECT_GE(player->GetSeekPosition(), position) << "not reloaded from the start";
}

TEST_F(TvScreen, AOneShotOfTheProgrammeItselfReturnsToTheLoopingProgramme) {
  Make();
  // The file is already loaded, but the one-shot still has to turn looping off, or its end would
  // not come.
  tv->PlayOnceVideoAndReturnToNormal(kStatic);
  EXPECT_FALSE(player->m_bLoop);
  EXPECT_EQ(player->GetCurrentState(), State::Playing);
  // Runs past the end of the half-second video, which is when the looping programme takes over.
  StepSeconds(0.7f);
  EXPECT_TRUE(player->m_bLoop) << "the end of the one-shot brings the programme back";
  EXPECT_EQ(player->GetCurrentState(), State::Playing);
  EXPECT_EQ(tv->CurrentVideoFilePath(), kStatic);
  StepSeconds(1);
  EXPECT_EQ(player->GetCurrentState(), State::Playing);
}

TEST_F(TvScreen, AOneShotOfAnotherFileEndsInTheProgramme) {
  Make();
  tv->PlayOnceVideoAndReturnToNormal(kCartoon);
  EXPECT_EQ(player->m_strFileName, kCartoon);
  StepSeconds(3.3f);
  EXPECT_EQ(player->m_strFileName, kStatic);
  EXPECT_TRUE(player->m_bLoop);
}

TEST_F(TvScreen, StopDarkensItAndAnEmptyPathIsRefused) {
  Make();
  tv->StopDisc();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(tv->IsPlaying());
  test::ExpectLog("videopath is empty!");
  // An empty path is logged and changes nothing: no switch begins and the stopped television stays
  // off.
  tv->PlayDisc("", false);
  EXPECT_FALSE(tv->IsWaitingToSwitch());
  EXPECT_FALSE(tv->IsPlaying());
}

TEST_F(TvScreen, ALowEndDeviceWithoutItsOwnProgrammePlaysTheNormalOne) {
  // Set before Make, because the programme is chosen as the television starts. The flag is global,
  // so it is put back for the tests that follow.
  Intro::IsLowEndDevice = true;
  Make();
  EXPECT_EQ(tv->CurrentVideoFilePath(), kStatic);
  Intro::IsLowEndDevice = false;
}

TEST_F(TvScreen, ThingsPutOnItsSurfaceSwitchItOnlyOnceLoaded) {
  Make("", R"(
- name: Shelf
  WorldSurface: {}
- name: Switcher
  ToggleTvOnAttachToSurface: {surfaces: [../Shelf], tv: ../Tv, standardVideoPath: TvAnimations/cartoon/cartoon.mp4})");
  const Ref<WorldSurface> shelf = ComponentAt<WorldSurface>("Shelf");
  // The television's own load state decides whether the switcher acts. This way a thing that is
  // put back on the surface while a scene loads does not start a video.
  tv->LoadedThis = ComponentContainer::LoadType::LOADING;
  shelf->OnAttachPost(nullptr);
  StepSeconds(2);
  EXPECT_EQ(tv->CurrentVideoFilePath(), kStatic) << "a loading scene switches nothing";

  tv->LoadedThis = ComponentContainer::LoadType::LOADED;
  shelf->OnAttachPost(nullptr);
  StepSeconds(2);
  EXPECT_EQ(tv->CurrentVideoFilePath(), kCartoon);
  shelf->OnDetachPost(nullptr);
  StepSeconds(2);
  EXPECT_EQ(tv->CurrentVideoFilePath(), kStatic) << "taken off, the programme comes back";

  // Switched off, it hears its surface no more; switched on again, it hears it again.
  ObjectAt("Switcher")->SetActive(false);
  shelf->OnAttachPost(nullptr);
  StepSeconds(2);
  EXPECT_EQ(tv->CurrentVideoFilePath(), kStatic);
  ObjectAt("Switcher")->SetActive(true);
  // Goes off and on once more, so that hearing the surface again does not depend on this being the
  // first time.
  ObjectAt("Switcher")->SetActive(false);
  ObjectAt("Switcher")->SetActive(true);
  shelf->OnAttachPost(nullptr);
  StepSeconds(2);
  EXPECT_EQ(tv->CurrentVideoFilePath(), kCartoon);
}

TEST(VideoPlayerRestarter, StartsThePlayerAgainFromItsBeginning) {
  test::AddObjects(R"(
- name: Screen
  MeshRenderer: {}
  VideoTexturePlayer: {m_strFileName: TvAnimations/cartoon/cartoon.mp4, m_bLoop: true}
)");
  const Ref<VideoTexturePlayer> player = ComponentAt<VideoTexturePlayer>("Screen");
  player->Load(player->m_strFileName);
  StepSeconds(1);
  // Well away from 0, so the reset below can be seen.
  ASSERT_GT(player->GetSeekPosition(), 500);
  // Adding the component while the object is inactive delays its start until the object is
  // switched on again.
  ObjectAt("Screen")->SetActive(false);
  ObjectAt("Screen")->AddComponent<VideoPlayerRestarter>();
  ObjectAt("Screen")->SetActive(true);
  // Right after activation the player is stopped and rewound. Playing begins within the next two
  // steps, so a caller that checks at once sees it standing still.
  EXPECT_EQ(player->GetCurrentState(), State::Stopped);
  EXPECT_EQ(player->GetSeekPosition(), 0);
  Step(2);
  EXPECT_EQ(player->GetCurrentState(), State::Playing);
  EXPECT_LT(player->GetSeekPosition(), 100);
}

}  // namespace
}  // namespace kivo
