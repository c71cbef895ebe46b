#include "core/audio/looping_audio_intensity_container.h"

#include "core/audio/audio_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_STRUCT(LoopingAudioIntensityContainer, transform, source, intensityToVolumeEvaluator,
                intensityToPitchEvaluator);

void LoopingAudioIntensityContainer::SetIntensity(float intensity) {
  if (!audio) audio = AudioParams::Create(transform, source);
  if (!audio) return;
  audio->Volume = intensityToVolumeEvaluator.Evaluate(intensity);
  audio->Pitch = intensityToPitchEvaluator.Evaluate(intensity);
  if (!audio->Source) return AudioManager::Play(audio);
  audio->Source->Volume = audio->Volume;
  audio->Source->Pitch = audio->Pitch;
}

}  // namespace kivo
