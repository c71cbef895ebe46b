#pragma once

#include "engine/scene/component.h"

namespace kivo {

class AudioSource;
class Squash;
class TouchInputParser;

/// Presses a thing in while it is touched, and plays its sound when it is let go.
class SquishOnTap : public Component {
 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void OnPick();
  void OnRelease();

  Ref<TouchInputParser> touchParser;
  Ref<Squash> squash;
  Ref<AudioSource> audioSource;
};

}  // namespace kivo
