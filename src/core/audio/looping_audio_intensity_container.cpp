#include "core/audio/looping_audio_intensity_container.h"

#include "core/audio/audio_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"

namespace kivo {
namespace {

// What the intensity sets of a loop, which its playing source takes as they are: the pitch too, without the variation
// of a new play.
constexpr auto kFollowsIntensity = SAME_NAMED_FIELDS(AudioSource, AudioParams, Volume, Pitch);

}  // namespace

REGISTER_STRUCT(LoopingAudioIntensityContainer, transform, source, intensityToVolumeEvaluator,
                intensityToPitchEvaluator);

void LoopAtIntensity(const Ref<AudioParams>& audio, const AnimationCurve& toVolume, const AnimationCurve& toPitch,
                     float intensity) {
  audio->Volume = toVolume.Evaluate(intensity);
  audio->Pitch = toPitch.Evaluate(intensity);
  if (!audio->Source) return AudioManager::Play(audio);
  CopyInto(*audio->Source, *audio, kFollowsIntensity);
}

void LoopingAudioIntensityContainer::SetIntensity(float intensity) {
  if (!audio) audio = AudioParams::Create(transform, source);
  if (audio) LoopAtIntensity(audio, intensityToVolumeEvaluator, intensityToPitchEvaluator, intensity);
}

}  // namespace kivo
