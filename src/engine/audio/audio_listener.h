#pragma once

#include "engine/scene/component.h"

namespace kivo {

/// The player's ears, usually on the main camera.
class AudioListener : public Component {
 public:
  /// The one that was enabled last; without any, every sound is heard as if it were 2D.
  static Ref<AudioListener> Current();

  /// Of all sound.
  static float Volume();
  static void SetVolume(float volume);

 protected:
  void OnEnable() override;
};

}  // namespace kivo
