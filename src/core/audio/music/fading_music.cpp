/*
 * Moves the music's volume, and the parade's puffs if there is a parade, by one step per frame.
 * FadeIn and FadeOut only set speed and direction; Update then applies Faded to both volumes.
 */
#include "core/audio/music/fading_music.h"

#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "frontend/parade/start_screen_characters.h"

namespace kivo {

REGISTER_COMPONENT(FadingMusic, Component, MaxVolume, FadeSpeed, PoofVolume);

void FadingMusic::Awake() {
  audioSource = GetComponent<AudioSource>();
  audioSource->Volume = 0;
  // The parade's puffs fade in and out with the music, from the parade's own volume.
  parade = FindInScene<StartScreenCharacters>();
  if (parade) PoofVolume = parade->PoofVolume;
}

void FadingMusic::FadeIn(float fadeSpeed) {
  FadeSpeed = fadeSpeed;
  isFadingOut = false;
}

void FadingMusic::FadeOut(float fadeSpeed) {
  FadeSpeed = fadeSpeed;
  FadeOut();
}

void FadingMusic::Update() {
  // Faded has no floor when fading out, so the clamp holds the music at 0.
  if (audioSource->IsPlaying()) audioSource->Volume = Clamp01(Faded(audioSource->Volume, MaxVolume));
  if (parade) parade->PoofVolume = Faded(parade->PoofVolume, PoofVolume);
}

float FadingMusic::Faded(float volume, float top) const {
  // At a FadeSpeed of 0.5, a frame of 0.02 seconds gives a step of 0.01, so silence to full takes
  // two seconds.
  const float step = Time::Delta() * FadeSpeed;
  if (isFadingOut) return volume - step;
  return volume < top ? Min(volume + step, top) : volume;
}

}  // namespace kivo
