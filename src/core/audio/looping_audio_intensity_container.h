#pragma once

#include "core/audio/audio_parameters.h"
#include "engine/animation/animation_curve.h"

namespace kivo {

class AudioParams;
class GameObject;

/// Sets a looping sound's volume and pitch to what the curves give for `intensity`, on the sound that plays or else by
/// starting it.
void LoopAtIntensity(const Ref<AudioParams>& audio, const AnimationCurve& toVolume, const AnimationCurve& toPitch,
                     float intensity);

/// A loop that gets louder and higher the harder something works, made from its own settings when it first sounds.
struct LoopingAudioIntensityContainer {
  Ref<GameObject> transform;
  AudioParameters source;
  AnimationCurve intensityToVolumeEvaluator;
  AnimationCurve intensityToPitchEvaluator;
  Ref<AudioParams> audio;

  void SetIntensity(float intensity);
};

}  // namespace kivo
