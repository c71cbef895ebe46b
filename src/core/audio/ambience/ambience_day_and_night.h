#pragma once

#include "engine/scene/component.h"

namespace kivo {

class AudioClip;
class AudioParams;

/// A day loop and a night loop that cross-fade as the sky turns. The description on its object says how they sound.
class AmbienceDayAndNight : public Component {
 public:
  Ref<AudioClip> DayAmbienceClip;
  Ref<AudioClip> NightAmbienceClip;
  /// Each is named for the turn that fades it out: DayParams is the night loop.
  Ref<AudioParams> DayParams;
  Ref<AudioParams> NightParams;

  // The sun calls these.
  void Init(bool isDay);
  void CrossFade(bool isDay, float rotationTime = 0);

  Ref<AudioParams> GetAudioParams(bool isDay);
};

}  // namespace kivo
