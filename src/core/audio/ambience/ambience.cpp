/*
 * Plays a background loop and, at random intervals, one effect from the day or the night list. A
 * delayed routine looks up the listener and the loop, and Update waits for it. Loop and effects
 * both go through PlayEffect, which also sets the time before which Update starts nothing more.
 */
#include "core/audio/ambience/ambience.h"

#include "core/audio/audio_manager.h"
#include "engine/audio/audio_listener.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/scene/scenes.h"
#include "render/daynight/sun.h"

namespace kivo {

namespace {

constexpr float kStartDelay = 1;
constexpr int kNoisePriority = 255;

}  // namespace

REGISTER_COMPONENT(Ambience, Behaviour, ShortEffectsDay, MinIntervalDay, MaxIntervalDay, ShortEffectsNight,
                   MinIntervalNight, MaxIntervalNight, IsActive);

void Ambience::Start() { StartRoutine(StartUp()); }

Routine Ambience::StartUp() {
  co_await Seconds(kStartDelay);
  audioListener = FindInScene<AudioListener>();
  backgroundNoise = GetComponent<AudioParams>();
  started = true;
  PlayBackgroundNoise();
}

void Ambience::Update() {
  if (!started || !IsActive || Time::Now() < playTime) return;
  const List<Ref<AudioParams>>& effects = Sun::IsDay() ? ShortEffectsDay : ShortEffectsNight;
  if (!effects.empty()) PlayEffect(Random::Pick(effects));
}

void Ambience::PlayEffect(const Ref<AudioParams>& audioParams) {
  IsActive = true;
  // The next time is set even if the listener is too far away to hear this one, so Update does not
  // try again in each frame. At time 10 with a range of 0.5 to 2, the next effect comes between
  // 10.5 and 12.
  playTime = Time::Now() + (Sun::IsDay() ? Random::Range(MinIntervalDay, MaxIntervalDay)
                                         : Random::Range(MinIntervalNight, MaxIntervalNight));
  if (audioListener && Distance2D(Position(), audioListener->Position()) < audioParams->MaxDistance) {
    AudioManager::Play(audioParams);
  }
}

void Ambience::PlayBackgroundNoise() {
  // Without a loop, IsActive keeps the value it had.
  if (!backgroundNoise) return;
  backgroundNoise->Priority = kNoisePriority;
  backgroundNoise->Loop = true;
  PlayEffect(backgroundNoise);
}

void Ambience::Restart() {
  IsActive = true;
  PlayBackgroundNoise();
}

void Ambience::StopAllEffects() {
  IsActive = false;
  AudioManager::Stop(backgroundNoise);
  for (const Ref<AudioParams>& effect : ShortEffectsDay) AudioManager::Stop(effect);
  for (const Ref<AudioParams>& effect : ShortEffectsNight) AudioManager::Stop(effect);
}

}  // namespace kivo
