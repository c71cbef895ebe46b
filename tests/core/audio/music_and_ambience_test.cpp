/*
 * Drives the map music, its beat listeners and the ambience frame by frame and checks what sounds.
 * Objects are built from text and play the fixture's silent clips; a changed setting or a seek is
 * followed by a step before its effect is checked. The listener structs record what they hear, so
 * a test can compare the whole history.
 */
#include "core/audio/ambience/ambience.h"
#include "core/audio/music/map_music.h"
#include "core/audio/music/music_beats.h"
#include "core/audio/sound_fixture.h"
#include "engine/storage/settings.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

class MusicAndAmbience : public test::SoundFixture {
 protected:
  // The setting and the mute flag outlive a test, so either one left changed could silence the
  // tests after it. This also runs when an assertion ends a test early.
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

/// Notes the beats that it hears, and may take a listener off the music as it hears one.
struct Dancer : Tracked, IBeatListener {
  void Beat(int beatCount) override {
    heard.Add(beatCount);
    // The field is emptied before the call, so the removal happens once. It runs inside Beat,
    // while the music is still handing that beat round.
    if (leaving) music->RemoveListener(std::exchange(leaving, nullptr));
  }

  List<int> heard;
  MusicBeats* music = nullptr;
  IBeatListener* leaving = nullptr;
};

TEST_F(MusicAndAmbience, ARemovedBeatListenerHearsNoMoreBeatsAndOneAddedUntilAnEndIsRemovedByIt) {
  const Ref<GameObject> object =
      test::AddObjects("{name: Music, AudioSource: {Clip: eight}, MusicBeats: {LoopsInSong: 1, BeatsInLoop: 4}}");
  const Ref<MusicBeats> music = object->GetComponent<MusicBeats>();
  // Four beats of 9600 samples in the eight seconds; the music stands still where it is put.
  const auto beatAt = [&](int beat) {
    // The clip has 8 * 4800 = 38400 samples, a quarter of which is 9600, so beat 3 starts at
    // sample 28800.
    object->GetComponent<AudioSource>()->SetTimeSamples(beat * 9600);
    Step();
  };
  Dancer first, second, leavesAsItHears, third;
  first.music = leavesAsItHears.music = &*music;
  leavesAsItHears.leaving = &leavesAsItHears;
  Subscriptions until;
  music->AddListener(&first);
  music->AddListener(&leavesAsItHears);
  music->AddListener(&second);
  music->AddListener(&third, until);
  music->AddListener(nullptr);
  beatAt(0);
  EXPECT_EQ(leavesAsItHears.heard, List<int>{0}) << "it hears the beat in which it leaves";
  // first was added before second, so at beat 1 it removes second ahead of second's turn. That
  // beat still reaches second; the removal counts from beat 2 on.
  first.leaving = &second;
  beatAt(1);
  EXPECT_EQ(second.heard, (List<int>{0, 1})) << "taken off during the beat, after this one";
  music->RemoveListener(&second);
  music->RemoveListener(nullptr);
  until.Clear();
  beatAt(2);
  EXPECT_EQ(first.heard, (List<int>{0, 1, 2}));
  EXPECT_EQ(second.heard, (List<int>{0, 1}));
  EXPECT_EQ(leavesAsItHears.heard, List<int>{0});
  EXPECT_EQ(third.heard, (List<int>{0, 1})) << "removed as its subscriptions end";

  // Added again until an end that comes after the music is gone.
  music->AddListener(&third, until);
  beatAt(3);
  EXPECT_EQ(third.heard, (List<int>{0, 1, 3}));
  Destroy(object);
  Step();
  // No check follows: ending the subscription just has to cope with the destroyed music.
  until.Clear();
}

/// Writes its letter into one line at each beat that it hears.
struct Letter : Tracked, IBeatListener {
  Letter(char letter, std::string& line) : letter(letter), line(line) {}
  void Beat(int) override { line += letter; }

  char letter;
  std::string& line;
};

TEST_F(MusicAndAmbience, ABeatListenerAddedTwiceIsRemovedFromItsFirstPlace) {
  const Ref<GameObject> object =
      test::AddObjects("{name: Music, AudioSource: {Clip: eight}, MusicBeats: {LoopsInSong: 1, BeatsInLoop: 4}}");
  const Ref<MusicBeats> music = object->GetComponent<MusicBeats>();
  std::string line;
  Letter a('a', line), b('b', line);
  for (Letter* listener : {&a, &b, &a}) music->AddListener(listener);
  Step();
  EXPECT_EQ(line, "aba");
  // The places a, b, a become b, a, so the next beat adds "ba" to "aba". Losing the last place
  // instead would give "abaab".
  music->RemoveListener(&a);
  object->GetComponent<AudioSource>()->SetTimeSamples(9600);
  Step();
  EXPECT_EQ(line, "ababa");
}

TEST_F(MusicAndAmbience, TheAmbienceLoopsItsNoiseAndSprinklesEffectsUnlessMuted) {
  // Day and night share one effect, and each interval has equal bounds, so neither the hour nor
  // chance alters the result.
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
  // The mute is off again here, so the silence over these four seconds comes from the stop alone.
  StepSeconds(4);
  EXPECT_EQ(Audio::PlayedClips(), (Names{"eight", "one"})) << "stopped for good";
  // Checked without a step: the loop is back within the call, not after another second.
  ambience->Restart();
  EXPECT_EQ(Audio::PlayingClips(), Names{"eight"});
}

}  // namespace
}  // namespace kivo
