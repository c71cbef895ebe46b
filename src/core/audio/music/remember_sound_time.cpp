/*
 * Saves the playing position on destruction and resumes from it when the same clip starts in the
 * same scene; clip Waltz in scene 2 has the key 2Waltz.
 */
#include "core/audio/music/remember_sound_time.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/scene/scenes.h"

namespace kivo {

REGISTER_COMPONENT(RememberSoundTime, Component);

void RememberSoundTime::Start() {
  audioSource = GetComponent<AudioSource>();
  id = std::to_string(Scenes::ActiveIndex()) + audioSource->Clip->Name();
  currentTime = SavedTimes[id];
  if (currentTime > 0) audioSource->SetPlayTime(currentTime);
}

void RememberSoundTime::Update() { currentTime = audioSource->PlayTime(); }

void RememberSoundTime::OnDestroy() {
  // An empty id means that Start never ran, so there is no position to save.
  if (!id.empty()) SavedTimes[id] = currentTime;
}

}  // namespace kivo
