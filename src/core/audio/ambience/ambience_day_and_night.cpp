/*
 * Plays the day or the night loop from a temporary copy of the description on its own object, and
 * swaps the two by fading one source up and the other down.
 */
#include "core/audio/ambience/ambience_day_and_night.h"

#include "core/app/intro.h"
#include "core/audio/audio_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"

namespace kivo {

namespace {

constexpr int kLoopPriority = 30;

}  // namespace

REGISTER_COMPONENT(AmbienceDayAndNight, Component, DayAmbienceClip, NightAmbienceClip);

Ref<AudioParams> AmbienceDayAndNight::GetAudioParams(bool isDay) {
  const Ref<AudioParams> loop = AudioParams::CreateCopy(GetComponent<AudioParams>());
  loop->Priority = kLoopPriority;
  loop->SetClip(isDay ? DayAmbienceClip : NightAmbienceClip);
  return (isDay ? NightParams : DayParams) = loop;
}

void AmbienceDayAndNight::Init(bool isDay) {
  if (Intro::IsLowEndDevice) DayAmbienceClip = NightAmbienceClip = nullptr;
  AudioManager::Play(GetAudioParams(isDay));
}

void AmbienceDayAndNight::CrossFade(bool isDay, float rotationTime) {
  const Ref<AudioParams> rising = GetAudioParams(isDay);
  // Begin hands Volume to the source, so it has to be 0 before the play; the fade then raises the
  // source's volume alone.
  const float target = std::exchange(rising->Volume, 0);
  // Duplicates are allowed, or a clip used for both day and night would be cut off here instead of
  // fading out.
  AudioManager::Play(rising, true);
  AudioManager::FadeClipToVolume(rising, target, rotationTime);
  AudioManager::FadeClipToVolume(isDay ? DayParams : NightParams, 0, rotationTime, true);
}

}  // namespace kivo
