/*
 * Plays a chosen or randomly drawn clip through a description made anew for each play. A call
 * while the last sound is still playing does nothing.
 */
#include "core/audio/play_random_clip.h"

#include "core/audio/audio_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/math/random.h"

namespace kivo {

REGISTER_SUBCOMPONENT(PlayRandomClip, KivoComponent, AudioClips, Parameters, Sync);

bool PlayRandomClip::IsPlaying() const { return AudioParams && AudioParams->IsPlaying(); }

void PlayRandomClip::Play(int clipIndex, bool allowDuplicates) {
  if (!Enabled || IsPlaying()) return;
  AudioManager::Stop(AudioParams);
  if (!AudioClips.empty()) {
    // Any negative index asks for a random draw.
    currentAudioClipIndex = clipIndex >= 0 ? clipIndex : Random::Range(0, AudioClips.Count());
    Parameters.Clip = AudioClips[currentAudioClipIndex];
  }
  AudioParams = AudioParams::Create(MyTransform, Parameters);
  // Create can give nothing, as for an unimportant sound named by path on a low-end device.
  if (!AudioParams) return;
  AudioManager::Play(AudioParams, allowDuplicates);
  // Must follow Play, which lends the source whose position Sync moves.
  Sync.OnAudioStart(AudioParams);
}

void PlayRandomClip::Stop() {
  if (!Enabled || !AudioParams) return;
  Sync.OnAudioStop();
  AudioManager::Stop(AudioParams);
}

}  // namespace kivo
