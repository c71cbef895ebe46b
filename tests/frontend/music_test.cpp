/*
 * Checks when the title tune's source plays, depending on the music setting and on pauses of the
 * application, and that the start screen background's scroll offset wraps. The music tests set the
 * setting first where they need it, add the source and then let time pass. The background test
 * needs only its own object.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_data.h"
#include "engine/scene/application.h"
#include "engine/storage/settings.h"
#include "frontend/music/title_music.h"
#include "frontend/screen/start_screen_background.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

/// The title tune on a source that holds a second of silence as its loop.
class TitleTune : public testing::Test {
 protected:
  // Sets the fixture's source as well as returning it. The clip is a loop with no intro, and
  // PlayOnAwake is off, so starting it is left to TitleMusic.
  Ref<AudioSource> AddMusic() {
    const Ref<GameObject> music = test::AddObjects(R"(
name: Music
AudioSource: {Loop: true, PlayOnAwake: false}
TitleMusic: {}
)");
    source = music->GetComponent<AudioSource>();
    const Ref<AudioClip> loop = MakeAsset<AudioClip>(SoundData(std::vector<std::int16_t>(44100), 44100));
    source->Clip = loop;
    music->GetComponent<TitleMusic>()->LoopClip = loop;
    return source;
  }

  Ref<AudioSource> source;
};

TEST_F(TitleTune, StaysSilentWhileMusicIsOffAndStopsWhenSwitchedOffDuringAPause) {
  Settings::SetInt("music_enabled", 0);
  AddMusic();
  test::StepSeconds(0.5f);
  EXPECT_FALSE(source->IsEnabled());
  EXPECT_FALSE(source->IsPlaying());

  // Switched on on the settings screen: the loop begins after the pause.
  Settings::SetInt("music_enabled", 1);
  // Pausing and resuming makes the component read the setting again. Starting the loop takes some
  // time after that, while switching it off below shows at once, without a step.
  Application::SetPaused(true);
  Application::SetPaused(false);
  test::StepSeconds(0.2f);
  EXPECT_TRUE(source->IsEnabled());
  EXPECT_TRUE(source->IsPlaying());

  Settings::SetInt("music_enabled", 0);
  Application::SetPaused(true);
  Application::SetPaused(false);
  EXPECT_FALSE(source->IsEnabled());
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(TitleTune, WithoutAnIntroTheLoopBeginsAfterAFifthOfASecond) {
  AddMusic();
  // Checked on both sides of the 0.2 second wait: silent at 0.1, playing at 0.4.
  test::StepSeconds(0.1f);
  EXPECT_FALSE(source->IsPlaying());
  test::StepSeconds(0.3f);
  EXPECT_TRUE(source->IsPlaying());
}

TEST(StartScreenBackground, StartsOverRatherThanShowingAnOffsetOfOne) {
  const Ref<StartScreenBackground> background =
      test::AddObjects("{name: Sky, StartScreenBackground: {scrollSpeed: [0.5, 0]}}")
          ->GetComponent<StartScreenBackground>();
  // At 0.5 a second, 1.9 seconds give an offset of 0.95. After 2.1 seconds it would be 1.05, which
  // wraps to about 0.05.
  test::StepSeconds(1.9f);
  EXPECT_GT(background->scrollOffset.x, 0.9f);
  test::StepSeconds(0.2f);
  EXPECT_LT(background->scrollOffset.x, 0.1f);
  EXPECT_EQ(background->scrollOffset.y, 0);
}

}  // namespace
}  // namespace kivo
