/*
 * Enabled listeners join a shared list whose last entry is the current one, and the overall volume
 * is passed to the mixer.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/mixer.h"
#include "engine/data/register.h"

namespace kivo {
namespace {

List<Ref<AudioListener>> listeners;
float overall_volume = 1;

}  // namespace

REGISTER_COMPONENT(AudioListener, Component);

Ref<AudioListener> AudioListener::Current() { return listeners.empty() ? nullptr : listeners.back(); }

float AudioListener::Volume() { return overall_volume; }

void AudioListener::SetVolume(float volume) {
  // Volume() reports the clamped value: 1.5 reads back as 1.
  overall_volume = Clamp01(volume);
  Mixer::Get().SetVolume(overall_volume);
}

void AudioListener::OnEnable() { Subscribed.Join(listeners, this); }

}  // namespace kivo
