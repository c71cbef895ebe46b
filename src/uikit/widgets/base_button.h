#pragma once

#include "core/objects/component_container.h"

namespace kivo {

class Animation;
class AudioClip;

/// A button that stands in the world, on a map or in a place: it swells under a finger and acts when let go.
class BaseButton : public ComponentContainer {
 public:
  static constexpr float BIG_SCALE = 1.2f;
  static constexpr float DEFAULT_SCALE = 1.0f;

  /// Played on release in place of the map's back-button sound.
  Ref<AudioClip> overrideTapAudio;
  Ref<Animation> buttonAnimation;

  // Bound to the finger's events on the button.
  void OnPress() { hasTouch = true; }
  void OnExit() { hasTouch = false; }
  void OnRelease();
  bool HasTouch() const { return hasTouch; }

  void ManagedUpdate() override;

 protected:
  /// What the button does.
  virtual void Action() = 0;
  void Awake() override;
  void OnEnable() override;

 private:
  bool hasTouch = false;
};

}  // namespace kivo
