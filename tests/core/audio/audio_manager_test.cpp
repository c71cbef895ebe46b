/*
 * Checks the life of a sound: a description is made or authored, AudioManager::Play lends it a
 * source from a limited pool, and the source comes back when the play ends, is stopped or loses
 * its emitter. The tests follow both sides, the description through its Source and the engine
 * through its lists of played and playing clips. Further tests cover what is built on top of this,
 * such as fades, loops, event sounds and random clips. The clip names stand for fixed sounds, and
 * several checks depend on how long they last.
 */
#include <gtest/gtest.h>

#include "core/app/intro.h"
#include "core/audio/audio_helper.h"
#include "core/audio/looping_audio_intensity_container.h"
#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/audio/sound_fixture.h"
#include "core/audio/sound_looper.h"
#include "engine/data/class_info.h"
#include "engine/scene/scenes.h"
#include "engine/storage/settings.h"
#include "interactions/motion/jump_detector.h"
#include "interactions/motion/shake_behaviour.h"
#include "interactions/triggers/secret_tap.h"
#include "props/rides/bank/keycard_reader.h"
#include "render/particles/particle_emit_event.h"
#include "scenes/loading/loading_manager.h"
#include "support/expected_log.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

class Sounds : public test::SoundFixture {
 protected:
  static Ref<AudioParams> PlayFromNewObject(int priority = 127, bool loop = false) {
    // Each sound gets an emitter of its own, so destroying one emitter cannot affect another
    // sound. The returned reference becomes null once the play has ended and its description is
    // removed.
    const auto sound =
        AudioParams::Create(GameObject::Create(), {.Clip = Clip("two"), .Loop = loop, .Priority = priority});
    AudioManager::Play(sound);
    return sound;
  }
  static Ref<AudioParams> Authored(std::string_view fields) {
    // Unlike a description from Create, an authored one is still there after its play has ended or
    // been stopped, so a test can go on reading it and play it again.
    return test::AddObjects(fmt::format("{{name: Thing, AudioParams: {{{}}}}}", fields))->GetComponent<AudioParams>();
  }
  static int Descriptions() {
    // A step runs first, so that descriptions already given up have time to disappear before they
    // are counted.
    Step();
    return FindAllInScene<AudioParams>().Count();
  }
};

// Every setting as text, in the order of the files.
std::string Settings(const auto& s) {
  // Both kinds of description use the same field names, so one template prints either. Enums are
  // written as numbers, Tap as 2 for example. A setting left out here would go unchecked in all
  // the comparisons below.
  return fmt::format("{} {} {} {} {} {} {},{} {} {} {} {} {} {} {} {} {}", static_cast<int>(s.SoundEvent), s.Force2D,
                     s.Loop, static_cast<int>(s.Importance), s.Volume, s.Pitch, s.PitchVariation.x, s.PitchVariation.y,
                     s.Delay, s.MaxDistance, s.MinDistance, s.Priority, s.Pan, s.DopplerLevel, s.Spread, s.SpatialBlend,
                     s.Category);
}

TEST_F(Sounds, EachCopyTakesTheSettingsOfItsRuleAndTheSourceItsOwn) {
  // Each setting differs from its start value, so one that a copy forgets shows up in the text.
  const AudioParameters record{.Clip = Clip("one"),
                               .SoundEvent = SoundEvents::Tap,
                               .Force2D = false,
                               .Loop = true,
                               .Importance = AudioImportance::Low,
                               .Volume = 0.5f,
                               .Pitch = 1.5f,
                               .PitchVariation = {0.25f, 0.25f},
                               .Delay = 0.5f,
                               .MaxDistance = 50,
                               .MinDistance = 5,
                               .Priority = 99,
                               .Pan = -0.5f,
                               .DopplerLevel = 0.75f,
                               .Spread = 90,
                               .SpatialBlend = 0.5f,
                               .Category = "c"};
  // The text ends in a blank because the category is empty.
  EXPECT_EQ(Settings(AudioParameters{}), "6 true false 0 1 1 0,0 0 60 4 127 0 0 113 1 ");
  EXPECT_EQ(Settings(record), "2 false true 1 0.5 1.5 0.25,0.25 0.5 50 5 99 -0.5 0.75 90 0.5 c");
  const Ref<AudioParams> made = AudioParams::Create(GameObject::Create(), record);
  EXPECT_EQ(Settings(*made), "6 false true 1 0.5 1.5 0.25,0.25 0.5 50 5 99 -0.5 0.75 90 1 c")
      << "the sound event and the spatial blend keep their start values";

  // The event and the blend get values away from their start again. In the copy the event falls
  // back to 6 while the blend of 0.5 is carried over, the reverse of what Create did with the
  // blend.
  made->SoundEvent = SoundEvents::Tap;
  made->SpatialBlend = 0.5f;
  EXPECT_EQ(Settings(*AudioParams::CreateCopy(made)),
            "6 false true 0 0.5 1.5 0.25,0.25 0.5 50 5 127 -0.5 0.75 90 0.5 c")
      << "the sound event, the importance and the priority keep their start values";

  made->Delay = 0;
  AudioManager::Play(made);
  const AudioSource& source = *made->Source;
  // Both ends of the pitch variation are 0.25, so the random part is fixed and the source plays at
  // 1.5 + 0.25 = 1.75.
  EXPECT_EQ(fmt::format("{} {} {} {} {} {} {} {} {} {}", source.Loop, source.Volume, source.Pan, source.Pitch,
                        source.Priority, source.MinDistance, source.MaxDistance, source.DopplerLevel, source.Spread,
                        source.SpatialBlend),
            "true 0.5 -0.5 1.75 99 5 50 0.75 90 0.5");
  // Force2D overrules the blend of 0.5 that the description still carries.
  made->Force2D = true;
  AudioManager::Play(made, true);
  EXPECT_EQ(made->Source->SpatialBlend, 0);

  // These are the names under which the fields are read from data. They are joined into one text,
  // so a change of order fails as well as a change of name. The two types differ in the spelling
  // of Clip and in the last two fields of the component.
  const auto names = [](const std::type_info& type) {
    List<std::string> written;
    for (const FieldInfo& field : ClassInfo::Of(type).fields) written.Add(field.name);
    return fmt::format("{}", fmt::join(written, " "));
  };
  const std::string settings =
      "AudioClipPath SoundEvent Force2D Loop Importance Volume Pitch PitchVariation Delay MaxDistance MinDistance "
      "Priority Pan DopplerLevel Spread SpatialBlend Category";
  EXPECT_EQ(names(typeid(AudioParameters)), "Clip " + settings);
  EXPECT_EQ(names(typeid(AudioParams)), "clip " + settings + " Temp Unload");
}

TEST_F(Sounds, APlayEndsAfterItsDelayAndLengthAndCleansUp) {
  const Ref<GameObject> emitter = GameObject::Create();
  const auto sound = AudioParams::Create(Clip("one"), emitter, {.Delay = 2});
  AudioManager::Play(sound);
  // The delay of 2 seconds and the clip of about 1 second end just after 3. The description is
  // still there at 3.0 and gone at 3.1.
  StepSeconds(3);
  EXPECT_TRUE(sound && sound->Source);
  StepSeconds(0.1f);
  EXPECT_FALSE(sound);
  // What the play had hung under the emitter is removed with it, while the emitter itself stays.
  EXPECT_EQ(emitter->ChildCount(), 0);
  EXPECT_TRUE(AudioParams::AllActiveParams.empty());
}

TEST_F(Sounds, AFullPoolGivesUpTheLastOfItsLowestNumbersThatIsNotBelowTheNewOnes) {
  List<Ref<AudioParams>> playing;
  // The 15 sounds fill the pool: five at 200, five at 150 and five at 10, with number 9 looping.
  // For a newcomer at 100 the sounds at 10 are out of the question, and of the rest 150 is the
  // lowest number. The last of those is 9, but it loops, so 8 has to go.
  for (int i = 0; i < 15; ++i) playing.Add(PlayFromNewObject(i < 5 ? 200 : i < 10 ? 150 : 10, i == 9));
  EXPECT_TRUE(PlayFromNewObject(100)->IsPlaying());
  for (int i = 0; i < 15; ++i) EXPECT_EQ(playing[i]->IsPlaying(), i != 8) << i;
  // No playing sound has a number of 250 or above, so nothing gives way and the newcomer is
  // refused.
  EXPECT_FALSE(PlayFromNewObject(250)->IsPlaying());
  // Fourteen of the first sounds and the one at 100 remain. The description that was pushed out
  // and the refused one are both gone.
  EXPECT_EQ(Descriptions(), 15);
}

TEST_F(Sounds, DestroyedEmittersDoNotUseUpThePool) {
  // Forty rounds are more than the pool has sources, and a loop does not end by itself. If a
  // destroyed emitter kept its source, a later round would find none.
  for (int i = 0; i < 40; ++i) {
    const auto sound = PlayFromNewObject(127, true);
    ASSERT_TRUE(sound->IsPlaying()) << i;
    DestroyImmediate(sound->Emitter);
  }
  EXPECT_TRUE(AudioParams::AllActiveParams.empty());
  for (int i = 0; i < 15; ++i) PlayFromNewObject();
  EXPECT_EQ(Audio::PlayingClips().Count(), 15);
}

TEST_F(Sounds, ATimerEndsOnlyItsOwnPlay) {
  const auto sound = Authored("clip: one");
  AudioManager::Play(sound);
  StepSeconds(0.5f);
  AudioManager::Play(sound);
  // The first play would have ended at 1.0 and the second, begun at 0.5, ends at about 1.5. Now,
  // at 1.3, the first timer is already past due and must not have stopped the second play.
  StepSeconds(0.8f);
  EXPECT_EQ(Audio::PlayingClips(), Names{"one"});

  // The source falls silent just before the timer is due, and is lent again.
  while (sound->IsPlaying()) Step();
  const auto next = PlayFromNewObject();
  // The old play's timer comes due within this half second. By then the source may belong to the
  // new sound, which has to go on.
  StepSeconds(0.5f);
  EXPECT_TRUE(next && next->IsPlaying());
}

// A sounding thing stands in the plane of the listener, and while nothing moves, its source is left as it stands:
// putting it there again in every step went through its parent's inverse, and moved it by a rounding in some poses.
TEST_F(Sounds, ASourceStandsInThePlaneAndStaysAsItIsWhileNothingMoves) {
  // A tilted thing, in a pose where the rounding moves it.
  const Ref<GameObject> holder = GameObject::Create("holder");
  holder->SetLocalScale({1.1626587f, 0.90926635f, 1.0768869f});
  holder->SetLocalEulerAngles({17.154068f, 0.71027046f, 127.47663f});
  holder->SetLocalPosition({-11.54843f, 1.1622429f, 3.6229477f});
  const Ref<GameObject> emitter = GameObject::Create("emitter", holder);
  const auto sound = AudioParams::Create(Clip("eight"), emitter, {.Loop = true});
  AudioManager::Play(sound);
  const GameObject& source = sound->Source->Holder();
  // The emitter stands at z 3.62 through its holder, so a source at exactly 0 was moved there and
  // did not just inherit its place.
  EXPECT_EQ(source.Position().z, 0);
  const Vector3 standing = source.LocalPosition();
  for (int step = 0; step < 10; ++step) {
    Step();
    const Vector3 now = source.LocalPosition();
    // The comparison is exact, because the drift to be caught is as small as a rounding. The
    // checks after a move allow 1e-5, since putting the source back into the plane does involve
    // rounding.
    ASSERT_TRUE(now.x == standing.x && now.y == standing.y && now.z == standing.z) << fmt::format(
        "step {}: {} {} {} against {} {} {}", step, now.x, now.y, now.z, standing.x, standing.y, standing.z);
  }

  // A move of the emitter, or of what holds it, puts it back into the plane.
  emitter->SetLocalPosition({1.9f, 0.3f, -4.2f});
  Step();
  EXPECT_NEAR(source.Position().z, 0, 1e-5f);
  holder->SetLocalEulerAngles({20, 10, 33});
  Step();
  EXPECT_NEAR(source.Position().z, 0, 1e-5f);
}

TEST_F(Sounds, WithoutAnEmitterTheManagersOwnSourcesPlay) {
  const auto sound = Authored("clip: one");
  // With no emitter the sound comes from a source on the object "Sound" itself.
  sound->Emitter = nullptr;
  AudioManager::Play(sound);
  EXPECT_EQ(sound->Source->GetObject(), test::ObjectAt("Sound"));
  // Stopping by the source also clears the description's own reference to it.
  AudioManager::Stop(sound->Source);
  EXPECT_FALSE(sound->Source);
}

TEST_F(Sounds, ALooperWithoutASwitchBesideItWarnsAndStaysQuiet) {
  test::ExpectLog("no EffectObject");
  const Ref<GameObject> radio =
      test::AddObjects("{name: Radio, SoundLooper: {Sound: {Enabled: true, AudioClip: two}}}");
  Step();
  EXPECT_FALSE(radio->GetComponent<SoundLooper>()->Sound.IsPlaying);
}

TEST_F(Sounds, APartThatABehaviourHoldsSoundsFromItsThing) {
  test::ExpectLog("no EffectObject");
  const Ref<GameObject> radio =
      test::AddObjects("{name: Radio, SoundLooper: {Sound: {Enabled: true, AudioClip: two}}}");
  PlaySoundLoop& loop = radio->GetComponent<SoundLooper>()->Sound;
  // The looper stays quiet without an effect object, so the loop is started by hand. Play then
  // creates the description, and its emitter shows that the part knows which object it belongs to.
  loop.Play();
  ASSERT_TRUE(loop.AudioParams);
  EXPECT_EQ(loop.AudioParams->Emitter, radio);
  EXPECT_EQ(loop.AudioParams->Clip(), Clip("two"));
  EXPECT_TRUE(loop.AudioParams->Loop);
  EXPECT_TRUE(loop.AudioParams->IsPlaying());
}

// Each behaviour that holds sounds, one of them with a second base class, wakes them on its own object.
TEST_F(Sounds, TheSoundsThatBehavioursHoldSoundFromTheirThing) {
  using Held = List<const PlayRandomClip*> (*)(GameObject&);
  // Each row pairs the YAML of a behaviour with a function that returns the sounds it holds. The
  // functions capture nothing, so they convert to the plain pointer type, and a further behaviour
  // needs just one more row.
  const List<std::pair<const char*, Held>> rows = {
      {"ParticleSystem: {}, ParticleEmitEvent: {}",
       [](GameObject& o) { return List<const PlayRandomClip*>{&o.GetComponent<ParticleEmitEvent>()->EmitSound}; }},
      {"JumpDetector: {}",
       [](GameObject& o) { return List<const PlayRandomClip*>{&o.GetComponent<JumpDetector>()->OnJumpSound}; }},
      {"ShakeBehaviour: {}",
       [](GameObject& o) {
         const Ref<ShakeBehaviour> shaker = o.GetComponent<ShakeBehaviour>();
         return List<const PlayRandomClip*>{&shaker->onStartSound, &shaker->whileShakingSound, &shaker->onEndSound};
       }},
      {"SecretTap: {}",
       [](GameObject& o) { return List<const PlayRandomClip*>{&o.GetComponent<SecretTap>()->OnParticleDeathAudio}; }},
      {"KeycardReader: {}",
       [](GameObject& o) {
         const Ref<KeycardReader> reader = o.GetComponent<KeycardReader>();
         return List<const PlayRandomClip*>{&reader->correctCardSound, &reader->wrongCardSound};
       }},
  };
  for (const auto& [components, held] : rows) {
    const Ref<GameObject> thing = test::AddObjects(fmt::format("{{name: Thing, {}}}", components));
    // MyTransform is read without playing anything, so it must have been set when the object was
    // created.
    for (const PlayRandomClip* sound : held(*thing)) EXPECT_EQ(sound->MyTransform, thing) << components;
  }
}

// A loop whose volume and pitch follow an intensity starts at the first and then turns the sound that plays.
TEST_F(Sounds, ALoopFollowingAnIntensityStartsOnceAndThenTurnsThePlayingSound) {
  LoopingAudioIntensityContainer loop{.transform = GameObject::Create(),
                                      .source = {.Clip = Clip("two"), .Loop = true},
                                      .intensityToVolumeEvaluator = AnimationCurve::Linear(0, 0.25f, 1, 1),
                                      .intensityToPitchEvaluator = AnimationCurve::Linear(0, 1, 1, 2)};
  loop.SetIntensity(0);
  ASSERT_TRUE(loop.audio && loop.audio->Source);
  EXPECT_EQ(loop.audio->Emitter, loop.transform);
  // The address is kept to show later that the same source is still in use. A loop that restarted
  // at each change of intensity could have been lent another one.
  const AudioSource* playing = loop.audio->Source.Get();
  EXPECT_FLOAT_EQ(playing->Volume, 0.25f);
  EXPECT_FLOAT_EQ(playing->Pitch, 1);
  Step();
  loop.SetIntensity(0.5f);
  EXPECT_EQ(loop.audio->Source.Get(), playing);
  // At intensity 0.5 the volume is 0.25 + 0.5 * 0.75 = 0.625 and the pitch is halfway between 1
  // and 2.
  EXPECT_FLOAT_EQ(playing->Volume, 0.625f);
  EXPECT_FLOAT_EQ(playing->Pitch, 1.5f);
  EXPECT_EQ(FindAllInScene<AudioParams>().Count(), 1);
}

TEST_F(Sounds, FadesEndExactlyAndReplaceEachOther) {
  const auto sound = Authored("clip: one, Loop: true, Volume: 0.7");
  AudioManager::Play(sound);
  EXPECT_EQ(sound->Source->Priority, 127);
  AudioManager::FadeClipToVolume(sound, 0, 1, true);
  StepSeconds(0.5f);
  // Halfway through a fade of one second from 0.7 to 0, the volume is about 0.35.
  EXPECT_NEAR(sound->Source->Volume, 0.35f, 0.02f);
  AudioManager::FadeClipToVolume(sound, 0.1f, 0.7f);
  StepSeconds(1);
  // The first fade would have reached 0 by now. The volume is exactly 0.1, so the second fade
  // replaced it and ended on its target without a rounding left over.
  EXPECT_EQ(sound->Source->Volume, 0.1f);
  // A fade of length 0 stops the sound within the call, with no step needed.
  AudioManager::FadeOutAndStopAllClips(0);
  EXPECT_FALSE(sound->Source);

  AudioManager::Play(sound);
  EXPECT_EQ(sound->Source->Priority, 20);
  LoadingManager::IsLoadingScene = true;
  // While a scene is loading, Stop leaves the sound playing.
  AudioManager::Stop(sound);
  EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(Sounds, RefusedDescriptionsDoNotPileUp) {
  const Ref<GameObject> emitter = GameObject::Create();
  // This description has no clip at all, so there is nothing to play and it has to be removed
  // again.
  AudioManager::Play(AudioParams::Create(emitter, {}));
  EXPECT_THROW(AudioParams::Create(emitter, {.AudioClipPath = "missing"}), Exception);
  Intro::IsLowEndDevice = true;
  // On a low-end device a sound of the start importance is not created and the result is null. One
  // of high importance still is, as the muted sound below shows.
  EXPECT_FALSE(AudioParams::Create(emitter, {.AudioClipPath = "one"}));
  AudioManager::MUTE = true;
  const auto muted = AudioParams::Create(emitter, {.AudioClipPath = "one", .Importance = AudioImportance::High});
  EXPECT_EQ(muted->Clip(), Clip("one"));
  AudioManager::Play(muted);
  // None of the four attempts may leave a description behind, not even the one that threw.
  EXPECT_EQ(Descriptions(), 0);
  EXPECT_TRUE(Audio::PlayedClips().empty());
}

TEST_F(Sounds, AThingsOwnEventSoundComesBeforeTheUsualOne) {
  // The package has "eight" for picking up and the thing has its own "one". Hearing "one"
  // therefore shows that the thing's own sound was preferred.
  test::AddObjects("{name: Package, ResourcePackageGeneral: {Sfx_PickUpGlassLike: eight, Sfx_PutDownGlassLike: two}}");
  const Ref<GameObject> thing = Authored("clip: one, SoundEvent: Pickup")->GetObject();
  const auto raise = [&](SoundEvents event) { AudioHelper::PlayEventSound(thing, event, AudioTypeEnum::GlassLike); };
  raise(SoundEvents::DropDown);
  EXPECT_TRUE(Audio::PlayedClips().empty()) << "a thing settling as the scene opens is quiet";

  // Event sounds are held back for about the first second, so the wait takes the test past that
  // time.
  StepSeconds(1.1f);
  for (const auto event : {SoundEvents::Pickup, SoundEvents::Tap, SoundEvents::DropDown, SoundEvents::DropDown}) {
    raise(event);
    Step();
  }
  // Four events give three plays: the tap has no sound in either place and is silent. The second
  // drop plays "two" again, but "two" is listed once among the playing clips, so it replaced the
  // first drop.
  EXPECT_EQ(Audio::PlayedClips(), (Names{"one", "two", "two"}));
  EXPECT_EQ(Audio::PlayingClips(), (Names{"one", "two"}));
  AudioHelper::StopEventSound(thing, SoundEvents::DropDown);
  EXPECT_EQ(Audio::PlayingClips(), Names{"one"});
}

TEST_F(Sounds, ARandomClipNeverOverlapsItself) {
  PlayRandomClip sound;
  sound.Enabled = true;
  sound.AudioClips = {Clip("two"), Clip("one")};
  // Index 1 is "one" and index 0 is "two". The third call asks for "two" again 0.6 seconds after
  // it began and is ignored, so three calls leave two plays.
  for (const int index : {1, 0, 0}) {
    sound.Play(index);
    StepSeconds(0.6f);
  }
  EXPECT_EQ(Audio::PlayedClips(), (Names{"one", "two"}));
}

TEST_F(Sounds, SyncedLoopsJoinInStepAndObeyTheMusicSetting) {
  std::array<PlaySoundLoop, 3> band;
  for (PlaySoundLoop& player : band) {
    player.Enabled = player.CanBeTurnedOffByMusicSetting = true;
    player.FollowOverride = GameObject::Create();
    // All three players share one clip and one key, which is what makes them a group to be kept in
    // step.
    player.Parameters = {.Clip = Clip("eight"), .Loop = true};
    player.Sync = {.enabled = true, .key = "band"};
  }
  band[0].Play();
  StepSeconds(3);
  band[1].Play();
  // The second player starts 3 seconds into the clip, where the first one is by now, and not at
  // its beginning.
  EXPECT_NEAR(band[1].AudioParams->Source->PlayTime(), 3, 0.02f);

  Settings::SetInt("music_enabled", 0);
  band[2].Play();
  EXPECT_FALSE(band[2].IsPlaying);

  Settings::SetInt("music_enabled", 2);
  // The two band members and these 13 loops make up the 15 sounds that the pool holds. Their
  // numbers are 127 and 1, so none is at or above the 200 of the newcomer and none gives way to
  // it.
  for (int i = 0; i < 13; ++i) PlayFromNewObject(1, true);
  band[2].Parameters.Priority = 200;
  band[2].Play();
  EXPECT_FALSE(band[2].AudioParams->Source) << "the pool is full";
}

}  // namespace
}  // namespace kivo
