#include "core/audio/ambience/ambience.h"
#include "core/audio/music/map_music.h"
#include "core/audio/sound_fixture.h"
#include "engine/storage/settings.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

class MusicAndAmbience : public test::SoundFixture {
 protected:
  ~MusicAndAmbience() override {
    Settings::DeleteKey("music_enabled");
    AudioManager::MUTE = false;
  }
};

TEST_F(MusicAndAmbience, TheMapMusicStopsAndStartsWithTheMusicSetting) {
  const Ref<AudioSource> music =
      test::AddObjects(
          "{name: Music, AudioSource: {Clip: eight, Loop: true}, MapMusic: {MaxVolume: 0.6, LoopsInSong: 1, "
          "BeatsInLoop: 4}}")
          ->GetComponent<AudioSource>();
  Step();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->Volume, 0.6f);

  Settings::SetInt("music_enabled", 0);
  Step(2);
  EXPECT_FALSE(music->IsPlaying());
  Settings::SetInt("music_enabled", 1);
  Step(2);
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(MusicAndAmbience, TheAmbienceLoopsItsNoiseAndSprinklesEffectsUnlessMuted) {
  const Ref<Ambience> ambience =
      test::AddObjects(
          "{name: Ambience, AudioParams: {clip: eight}, Ambience: {IsActive: true, ShortEffectsDay: [./Bird], "
          "ShortEffectsNight: [./Bird], MinIntervalDay: 2, MaxIntervalDay: 2, MinIntervalNight: 2, MaxIntervalNight: "
          "2}, children: [{name: Bird, AudioParams: {clip: one}}]}")
          ->GetComponent<Ambience>();
  StepSeconds(0.9f);
  EXPECT_TRUE(Audio::PlayedClips().empty()) << "a second after the scene starts";
  StepSeconds(0.2f);
  EXPECT_EQ(Audio::PlayingClips(), Names{"eight"});
  EXPECT_EQ(ambience->GetComponent<AudioParams>()->Source->Loop, true);
  StepSeconds(2);
  EXPECT_EQ(Audio::PlayedClips(), (Names{"eight", "one"}));

  AudioManager::MUTE = true;
  StepSeconds(4);
  EXPECT_EQ(Audio::PlayedClips(), (Names{"eight", "one"}));
  AudioManager::MUTE = false;
  ambience->StopAllEffects();
  EXPECT_TRUE(Audio::PlayingClips().empty());
  StepSeconds(4);
  EXPECT_EQ(Audio::PlayedClips(), (Names{"eight", "one"})) << "stopped for good";
  ambience->Restart();
  EXPECT_EQ(Audio::PlayingClips(), Names{"eight"});
}

}  // namespace
}  // namespace kivo
