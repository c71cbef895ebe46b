#pragma once

#include "core/audio/audio_parameters.h"
#include "engine/animation/animation_curve.h"

namespace kivo {

class AudioParams;
class GameObject;

/// A loop that gets louder and higher the harder something works.
struct LoopingAudioIntensityContainer {
  Ref<GameObject> transform;
  AudioParameters source;
  AnimationCurve intensityToVolumeEvaluator;
  AnimationCurve intensityToPitchEvaluator;
  Ref<AudioParams> audio;

  void SetIntensity(float intensity);
};

}  // namespace kivo
