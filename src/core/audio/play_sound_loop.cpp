/*
 * Settles on a clip at wake-up and then runs it as a loop, with a new description for each Play.
 * IsPlaying records that a loop was started and not yet stopped here; it does not ask the source.
 */
#include "core/audio/play_sound_loop.h"

#include "core/audio/audio_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/math/random.h"

namespace kivo {

REGISTER_SUBCOMPONENT(PlaySoundLoop, KivoComponent, CanBeTurnedOffByMusicSetting, AudioClip, AudioClips, FollowOverride,
                      Parameters, Sync);
REGISTER_STATE(PlaySoundLoop, IsPlaying);

void PlaySoundLoop::OnWoken() {
  if (!Enabled) return;
  if (!AudioClips.empty()) {
    Parameters.Clip = Random::Pick(AudioClips);
  } else if (AudioClip) {
    // With neither a list nor a single clip, the one already in Parameters stays.
    Parameters.Clip = AudioClip;
  }
  Parameters.Loop = true;
  IsPlaying = false;
}

void PlaySoundLoop::Play(float delay) {
  if (!Enabled || (CanBeTurnedOffByMusicSetting && !AudioManager::AllowedToPlayMusic())) return;
  // Zero leaves the delay in Parameters as it is.
  if (delay != 0) Parameters.Delay = delay;
  AudioParams = AudioParams::Create(FollowOverride ? FollowOverride : MyTransform, Parameters);
  if (!AudioParams) return;
  AudioManager::Play(AudioParams);
  Sync.OnAudioStart(AudioParams);
  IsPlaying = true;
}

void PlaySoundLoop::Stop() {
  if (!Enabled) return;
  // Also when the sound was refused or stolen, and its description is gone.
  IsPlaying = false;
  if (!AudioParams) return;
  // Comes before the manager's Stop, because Sync rewinds the source that the sound still holds.
  Sync.OnAudioStop();
  AudioManager::Stop(AudioParams);
}

}  // namespace kivo
