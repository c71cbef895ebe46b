/*
 * Starts the music on waking if the setting allows it, and disables the source once the setting is
 * turned off. OnUpdate, which the base reaches only while music is allowed, switches it on again
 * and drives the sway.
 */
#include "core/audio/music/map_music.h"

#include "core/audio/audio_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "interactions/motion/squash.h"
#include "interactions/motion/sway.h"

namespace kivo {

REGISTER_COMPONENT(MapMusic, MusicBeats, MaxVolume, Squashes);

void MapMusic::Awake() {
  audioSource = GetComponent<AudioSource>();
  audioSource->Volume = MaxVolume;
  if (AudioManager::AllowedToPlayMusic()) return audioSource->Play();
  audioSource->Stop();
  audioSource->SetEnabled(false);
}

void MapMusic::LateUpdate() { ObeyMusicSetting(*audioSource); }

void MapMusic::ObeyMusicSetting(AudioSource& source) {
  if (source.IsPlaying() && !AudioManager::AllowedToPlayMusic()) source.SetEnabled(false);
}

void MapMusic::Beat(int beat) {
  if (Squashes.empty() || !AudioManager::AllowedToPlayMusic()) return;
  Squashes[currentSquashIndex]->DoSquash(false);
  // The turn is counted apart from the beat number, so three squashes keep rotating evenly across
  // an eight-beat loop.
  currentSquashIndex = (currentSquashIndex + 1) % Squashes.Count();
}

void MapMusic::OnUpdate() {
  if (!audioSource->IsPlaying() && !tempDisabled) {
    audioSource->SetEnabled(true);
    audioSource->Play();
  }
  // Rises from 0 to 1 over two beats: at sample 30000 with a double beat of 40000 it is 0.75.
  Sway::GlobalSwayAlpha = std::fmod(static_cast<float>(Time), DoubleBeatLength) / DoubleBeatLength;
}

}  // namespace kivo
