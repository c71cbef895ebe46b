/*
 * Turns the playing position of a song into beats. Start derives the lengths in samples, Update
 * folds the position into one loop, and RaiseBeat calls the class's own Beat before the listeners.
 */
#include "core/audio/music/music_beats.h"

#include "core/audio/audio_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(MusicBeats, Behaviour, LoopsInSong, BeatsInLoop);

void MusicBeats::Start() {
  audioSource = GetComponent<AudioSource>();
  if (LoopsInSong <= 0 || BeatsInLoop <= 0) Raise("{} needs at least one loop and one beat", Name());
  // Whole-number division: 1600000 samples in 4 loops of 8 beats give loops of 400000 and beats of
  // 50000.
  loopLength = audioSource->Clip->Samples() / LoopsInSong;
  beatLength = loopLength / BeatsInLoop;
  DoubleBeatLength = static_cast<float>(beatLength * 2);
}

void MusicBeats::AddListener(IBeatListener* listener) {
  if (listener) listeners.Add(listener, &IBeatListener::Beat);
}

void MusicBeats::RemoveListener(IBeatListener* listener) {
  if (listener) listeners.RemoveFirst(listener, &IBeatListener::Beat);
}

void MusicBeats::Update() {
  if (loopLength == 0 || !AudioManager::AllowedToPlayMusic()) return;
  const int previous = std::exchange(Time, audioSource->TimeSamples() % loopLength);
  // After the last beat currentBeat equals BeatsInLoop, and the drop in Time at the loop's end
  // brings on beat 0.
  if (Time >= beatLength * currentBeat || (Time < previous && currentBeat == BeatsInLoop)) RaiseBeat();
  OnUpdate();
}

void MusicBeats::RaiseBeat() {
  currentBeat %= BeatsInLoop;
  Beat(currentBeat);
  listeners(currentBeat);
  ++currentBeat;
}

void MusicBeats::DoReset(float delay) {
  // Ends a reset that is still waiting, so that two never overlap.
  StopAllRoutines();
  StartRoutine(Reset(delay));
}

Routine MusicBeats::Reset(float delay) {
  audioSource->Stop();
  // Keeps MapMusic::OnUpdate from restarting the source during the silence.
  tempDisabled = true;
  co_await Seconds(delay);
  currentBeat = 0;
  audioSource->SetTimeSamples(0);
  audioSource->Play();
  tempDisabled = false;
}

void MusicBeats::Pause(bool pause) {
  if (pause != audioSource->IsPlaying()) return;
  tempDisabled = pause;
  pause ? audioSource->Pause() : audioSource->Play();
}

}  // namespace kivo
