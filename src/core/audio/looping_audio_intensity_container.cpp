#include "core/audio/looping_audio_intensity_container.h"

#include "core/audio/audio_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_STRUCT(LoopingAudioIntensityContainer, transform, source, intensityToVolumeEvaluator,
                intensityToPitchEvaluator);

void LoopAtIntensity(const Ref<AudioParams>& audio, const AnimationCurve& toVolume, const AnimationCurve& toPitch,
                     float intensity) {
  audio->Volume = toVolume.Evaluate(intensity);
  audio->Pitch = toPitch.Evaluate(intensity);
  if (!audio->Source) return AudioManager::Play(audio);
  audio->Source->Volume = audio->Volume;
  audio->Source->Pitch = audio->Pitch;
}

void LoopingAudioIntensityContainer::SetIntensity(float intensity) {
  if (!audio) audio = AudioParams::Create(transform, source);
  if (audio) LoopAtIntensity(audio, intensityToVolumeEvaluator, intensityToPitchEvaluator, intensity);
}

}  // namespace kivo
