/*
 * Plays the small sounds and sparkles that gameplay code asks for, with two checks that tell play
 * from loading. The functions keep no state of their own: callers pass in the time of enabling or
 * the object that sounds. The shared clips come from the general resource package, and where it is
 * not there the effect is left out in silence.
 */
#include "characters/character/reactions.h"

#include "core/audio/audio_helper.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "scenes/registry/playset_plugin.h"

namespace kivo::reactions {

namespace {

/// Sooner than this after being enabled, a sound would come from loading and not from play.
constexpr float kSettleTime = 0.1f;
constexpr float kSceneSettleTime = 1;
constexpr float kSnoreVolume = 0.1f;
constexpr float kSnoreDistance = 30;
constexpr float kSleepBubbleChance = 0.1f;
constexpr float kToiletPitchSpread = 0.4f;
/// Above this the sitter makes the ruder noise.
constexpr float kFlushChance = 0.4f;
constexpr float kCelebrationDepth = -5;

}  // namespace

bool IsSettled(float timeEnabled) { return Time::Now() - timeEnabled > kSettleTime; }

bool IsSceneSettled() { return Time::SinceSceneLoad() > kSceneSettleTime; }

Ref<AudioParams> Snore(const Ref<AudioClip>& clip, const Ref<GameObject>& sleeper) {
  const Ref<AudioParams> snore = AudioParams::Create(clip, sleeper,
                                                     {.Force2D = false,
                                                      .Loop = true,
                                                      .Volume = kSnoreVolume,
                                                      .MaxDistance = kSnoreDistance,
                                                      .MinDistance = AudioParams::kMadeInCodeMinDistance});
  AudioManager::Play(snore, false);
  return snore;
}

// True about one time in ten.
bool WantsSleepBubble() { return Random::Value() < kSleepBubbleChance; }

void ToiletNoise(const Ref<GameObject>& sitter, float lowestPitch) {
  const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance();
  if (!sounds) return;
  // The pitch is drawn from the given one up to 0.4 above it: 0.8 gives 0.8 to 1.2.
  const float pitch = lowestPitch + Random::Range(0.0f, kToiletPitchSpread);
  Ref<AudioClip> clip = sounds->Sfx_PutInToilet;
  // The first of the farts is never heard: the others are the ones meant for this.
  if (Random::Value() > kFlushChance && sounds->Sfx_Farts.Count() > 1) {
    // Comes about six times in ten. With four clips the draw is index 1, 2 or 3; with a single
    // clip there is nothing to draw from, and the flush stays.
    clip = sounds->Sfx_Farts[Random::Range(1, sounds->Sfx_Farts.Count())];
  }
  AudioHelper::StopEventSound(sitter, SoundEvents::Custom);
  AudioManager::Play(AudioParams::Create(clip, sitter, {.Pitch = pitch}), false);
}

void PlayHairChangeSound(const Ref<GameObject>& spot) {
  const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance();
  if (sounds) AudioManager::Play(AudioParams::Create(sounds->Sfx_HairChange, spot), false);
}

void Celebrate(Vector3 position) {
  // Matches any scene with Start somewhere in its name, in that letter case.
  if (!IsSceneSettled() || PlaysetPlugin::CurrentSceneName().find("Start") != std::string::npos) return;
  const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance();
  if (!sounds) return;
  // A missing sparkle does not hold back the popper.
  if (sounds->Pfx_SparkleQuickGold) {
    Instantiate(sounds->Pfx_SparkleQuickGold, position + Vector3(0, 0, kCelebrationDepth));
  }
  AudioManager::Play(AudioParams::Create(sounds->Sfx_PartyPopper), false);
}

}  // namespace kivo::reactions
