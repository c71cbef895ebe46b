/*
 * Plays a day and a night track side by side and weighs their volumes by the sun's day-to-night
 * value. SetVolumes runs on waking and in each LateUpdate, and also points audioSource at the
 * track of the hour. The position of that track goes into the static musicTime, from which the
 * next instance starts both.
 */
#include "core/audio/music/day_and_night_music.h"

#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "render/daynight/sun.h"

namespace kivo {

namespace {

constexpr float kAudibleVolume = 0.1f;

}  // namespace

REGISTER_COMPONENT(DayAndNightMusic, MapMusic, daySource, nightSource, sunAndMoon);

void DayAndNightMusic::Awake() {
  SetVolumes();
  for (const Ref<AudioSource>& source : {daySource, nightSource}) {
    source->Play();
    source->SetPlayTime(musicTime);
  }
  // A song that begins at the top skips the fade; one resumed midway swells in over about a
  // second.
  if (Approximately(musicTime, 0)) fadeInVolumeModifier = 1;
}

void DayAndNightMusic::LateUpdate() {
  SetVolumes();
  if (audioSource && audioSource->Volume > kAudibleVolume) musicTime = audioSource->PlayTime();
}

void DayAndNightMusic::SetVolumes() {
  ObeyMusicSetting(*daySource);
  ObeyMusicSetting(*nightSource);
  const bool is_day = Sun::IsDay();
  const Ref<Sun> sun = sunAndMoon ? sunAndMoon : Sun::GetInstance();
  const float night = sun ? sun->GetDayToNightLerp() : (is_day ? 0 : 1);
  audioSource = is_day ? daySource : nightSource;
  const float fade_in = Clamp01(fadeInVolumeModifier);
  // With MaxVolume 0.8 and night at 0.25, day plays at 0.6 and night at 0.2 once the fade is done.
  daySource->Volume = Lerp(MaxVolume, 0, night) * fade_in;
  nightSource->Volume = Lerp(0, MaxVolume, night) * fade_in;
  fadeInVolumeModifier += kivo::Time::Delta();
}

}  // namespace kivo
