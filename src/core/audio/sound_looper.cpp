/*
 * Ties a sound to the on and off events of the EffectObject beside it. Switching on starts a
 * routine that plays the clip SoundLoops times, and switching off cuts it short. For the first
 * frames after each enabling, switching on makes no sound.
 */
#include "core/audio/sound_looper.h"

#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"

namespace kivo {

namespace {

// A loading world switches its props on within these.
constexpr int kSilentFrames = 3;

}  // namespace

REGISTER_COMPONENT(SoundLooper, Behaviour, Sound, SoundLoops);

void SoundLooper::OnEnable() {
  eo = GetComponent<EffectObject>();
  if (!eo) return Log::Warning("{} loops a sound when switched but has no EffectObject beside it", Name());
  Subscribed.To(eo->Tappable.OnTurnedOn, this, &SoundLooper::StartLooping);
  Subscribed.To(eo->Tappable.OnTurnedOff, this, &SoundLooper::StopLooping);
  StartRoutine(AllowSoundSoon());
}

void SoundLooper::OnDisable() { soundAllowed = false; }

Routine SoundLooper::AllowSoundSoon() {
  for (int frame = 0; frame < kSilentFrames; ++frame) co_await NextFrame();
  soundAllowed = true;
}

void SoundLooper::StartLooping() {
  if (!soundLoop && soundAllowed) soundLoop = StartRoutine(LoopSound());
}

void SoundLooper::StopLooping() {
  if (!soundLoop) return;
  std::exchange(soundLoop, nullptr).Stop();
  // A routine stopped in its wait never reaches its own Stop, so the sound is ended here.
  Sound.Stop();
}

Routine SoundLooper::LoopSound() {
  if (Sound.IsPlaying) co_return;
  for (int i = 0; i < SoundLoops; ++i) {
    Sound.Play();
    // Waits out the whole clip: three rounds of a two-second clip take about six seconds.
    co_await Seconds(Sound.Parameters.Clip->Length());
    Sound.Stop();
  }
}

}  // namespace kivo
