/*
 * Records what the mixer puts out and measures it, so the settings of a source are judged by the
 * sound and not by its fields. The fixture makes a source with a known tone, a test changes the
 * source, and Listen steps the frames and returns the peak of each side and the pitch.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/playhead.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

struct Heard {
  float left = 0;
  float right = 0;
  float hertz = 0;
};

// Plays a one-second tone of 480 Hz with a peak of one half, and hears what the mixer makes of it.
class AudioSourceTest : public testing::Test {
 protected:
  AudioSourceTest() {
    std::vector<int16_t> samples(24000);
    // A period of 50 samples at 24000 a second is 480 Hz, and 16384 of 32768 is a peak of one
    // half.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(16384 * std::sin(i * 2 * kPi / 50));
    source->Clip = MakeAsset<AudioClip>(SoundData(samples, 24000));
    source->Clip->SetName("tone");
    Audio::StartRecording();
  }

  // After one frame in which changes glide in.
  static Heard Listen(int frames = 6) {
    test::Step();
    std::vector<float>& out = Audio::Recording();
    // Drops the first frame, so its gliding values do not enter the peaks.
    out.clear();
    test::Step(frames);
    Heard heard;
    for (size_t i = 2; i < out.size(); i += 2) {
      heard.left = Max(heard.left, out[i]);
      heard.right = Max(heard.right, out[i + 1]);
      // Counts the rises through zero of both sides together. Six frames last a tenth of a second,
      // so each rise stands for 10 Hz, which is why the tests allow 11.
      if (out[i - 2] + out[i - 1] < 0 && out[i] + out[i + 1] >= 0) heard.hertz += 60.0f / frames;
    }
    return heard;
  }

  Ref<AudioSource> source = GameObject::Create()->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, VolumePanAndPitchAreHeardWhileItPlays) {
  source->Loop = true;
  source->Play();
  EXPECT_NEAR(Listen().left, 0.5f, 0.01f);
  EXPECT_NEAR(Listen().hertz, 480, 11);

  source->Volume = 0.5f;
  source->Pan = 1;
  source->Pitch = 2;
  const Heard changed = Listen();
  EXPECT_EQ(changed.left, 0);
  EXPECT_NEAR(changed.right, 0.25f, 0.01f);
  EXPECT_NEAR(changed.hertz, 960, 11);

  // Silence is not an end: the clip still counts as playing.
  AudioListener::SetVolume(0);
  EXPECT_EQ(Listen().right, 0);
  EXPECT_EQ(Audio::PlayedClips(), List<std::string>{"tone"});
  EXPECT_EQ(Audio::PlayingClips(), List<std::string>{"tone"});
}

TEST_F(AudioSourceTest, FadesLinearlyWithDistanceAndComesFromItsSide) {
  GameObject::Create()->AddComponent<AudioListener>();
  source->Loop = true;
  source->SpatialBlend = 1;
  source->MinDistance = 4;
  source->MaxDistance = 24;
  source->Play();
  // Within 4 the tone is whole and beyond 24 it is gone. At 14 it is halfway, (24 - 14) / 20, so
  // the peak of 0.5 becomes 0.25.
  for (const auto& [x, peak] : {std::pair{-3.0f, 0.5f}, {-14.0f, 0.25f}, {-30.0f, 0.0f}}) {
    source->SetPosition({x, 0});
    const Heard heard = Listen();
    EXPECT_NEAR(heard.left, peak, 0.01f) << x;
    EXPECT_NEAR(heard.right, 0, 0.01f) << x;
  }
  source->SetPosition({-3, 0});
  source->Spread = 180;
  EXPECT_NEAR(Listen().right, 0.5f, 0.01f);
}

TEST_F(AudioSourceTest, ADelayedSoundCountsAsPlayingAndEndsByItself) {
  source->PlayDelayed(0.5f);
  EXPECT_TRUE(source->IsPlaying());
  // Takes 29 frames with the one skipped, just short of the 30 of the delay.
  EXPECT_EQ(Listen(28).left, 0);
  EXPECT_GT(Listen().left, 0.4f);
  test::StepSeconds(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, KeepsItsPositionThroughPauseAndRunsBackwards) {
  source->SetPlayTime(0.25f);
  source->Play();
  test::Step(15);
  source->Pause();
  test::Step(15);
  EXPECT_NEAR(source->PlayTime(), 0.5f, 0.001f);
  source->Pitch = -1;
  source->Play();
  test::Step(6);
  // Half a second is sample 12000; six frames backwards take off 2400.
  EXPECT_NEAR(source->TimeSamples(), 9600, 2);
}

TEST_F(AudioSourceTest, OneShotsAddUpAndAllEndsWithTheObject) {
  source->PlayOneShot(source->Clip, 0.5f);
  source->PlayOneShot(source->Clip, 0.5f);
  // Sounds already started must outlive the unloading of their clip. Both began together, so their
  // peaks of 0.25 add up to 0.5.
  source->Clip->Unload();
  EXPECT_NEAR(Listen().left, 0.5f, 0.01f);
  source->GetObject()->SetActive(false);
  EXPECT_EQ(Listen().left, 0);
}

}  // namespace
}  // namespace kivo
