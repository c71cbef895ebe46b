#include "core/audio/music/fading_music.h"

#include "engine/audio/audio_source.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(FadingMusic, Component, MaxVolume, FadeSpeed, PoofVolume);

void FadingMusic::Awake() {
  audioSource = GetComponent<AudioSource>();
  audioSource->Volume = 0;
  // TODO(StartScreenCharacters): find the parade in the scene, keep it, and take its PoofVolume as this one's.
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
  if (audioSource->IsPlaying()) audioSource->Volume = Clamp01(Faded(audioSource->Volume, MaxVolume));
  // TODO(StartScreenCharacters): parade->PoofVolume = Faded(parade->PoofVolume, PoofVolume), playing or not.
}

float FadingMusic::Faded(float volume, float top) const {
  const float step = Time::Delta() * FadeSpeed;
  if (isFadingOut) return volume - step;
  return volume < top ? Min(volume + step, top) : volume;
}

}  // namespace kivo
