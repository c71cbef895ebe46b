/*
 * Plays the start screen's tune in two chained routines, an intro clip and then a looping clip,
 * and turns the beats of MusicBeats into movement of the button and the logo. The music setting is
 * checked again at each step, since it can change between them; a disabled audio source is the
 * mark by which OnPause knows that the music must be started afresh.
 */
#include "frontend/music/title_music.h"

#include "core/audio/audio_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/scene/game_object.h"
#include "interactions/motion/simple_rotators.h"
#include "interactions/motion/squash.h"

namespace kivo {

REGISTER_COMPONENT(TitleMusic, MusicBeats, PlayGameButton, logo, IntroClip, LoopClip);

void TitleMusic::Awake() {
  if (AudioManager::AllowedToPlayMusic()) return;
  if (const Ref<AudioSource> source = GetObject()->GetComponent<AudioSource>()) {
    source->Stop();
    source->SetEnabled(false);
  }
}

void TitleMusic::Start() {
  MusicBeats::Start();
  StartRoutine(DelayedStart());
}

Routine TitleMusic::DelayedStart() {
  co_await Seconds(kStartDelay);
  if (audioSource && AudioManager::AllowedToPlayMusic()) {
    audioSource->Clip = IntroClip;
    audioSource->SetPlayTime(0);
    audioSource->Play();
  }
  StartRoutine(LoopRoutine());
}

Routine TitleMusic::LoopRoutine() {
  // Without an intro clip there is no intro to wait for; after OnPause starts this routine, the
  // intro's length is waited out in silence.
  co_await Seconds(IntroClip ? IntroClip->Length() : 0);
  if (!audioSource || !AudioManager::AllowedToPlayMusic()) co_return;
  audioSource->Clip = LoopClip;
  // The loop repeats by the source's own looping.
  DoReset(0);
}

void TitleMusic::OnPause(bool paused) {
  if (paused) return;
  // The player may have changed the music setting on the host's settings screen.
  if (AudioManager::AllowedToPlayMusic()) {
    if (audioSource && !audioSource->IsEnabled()) {
      audioSource->SetEnabled(true);
      StartRoutine(LoopRoutine());
    }
  } else if (audioSource) {
    audioSource->Stop();
    audioSource->SetEnabled(false);
  }
}

void TitleMusic::Beat(int beat) {
  if ((beat == 2 || beat == 6) && PlayGameButton) PlayGameButton->DoSquash(false);
  if (beat % 2 == 0 && logo) logo->Sway(beat % 4 == 0);
}

}  // namespace kivo
