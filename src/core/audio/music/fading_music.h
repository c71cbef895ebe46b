#pragma once

#include "engine/scene/component.h"

namespace kivo {

class AudioSource;
class StartScreenCharacters;

/// Music that swells in when its scene opens, and fades out on request.
class FadingMusic : public Component {
 public:
  float MaxVolume = 1;
  /// Volume per second.
  float FadeSpeed = 0.5f;
  /// Of the start screen's parade, which fades along.
  float PoofVolume = 0.4f;

  void FadeIn(float fadeSpeed);
  void FadeOut(float fadeSpeed);
  void FadeOut() { isFadingOut = true; }

 protected:
  void Awake() override;

 private:
  void Update() override;
  float Faded(float volume, float top) const;

  bool isFadingOut = false;
  Ref<AudioSource> audioSource;
  Ref<StartScreenCharacters> parade;
};

}  // namespace kivo
