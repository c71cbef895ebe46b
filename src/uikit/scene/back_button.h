#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class Animation;

/// The arrow in a place's corner, and the device's back key: both save the place and go back to the map.
class BackButton : public Behaviour {
 public:
  static constexpr float BIG_SCALE = 1.2f;
  static constexpr float DEFAULT_SCALE = 1.0f;
  static constexpr const char* kMapScene = "GlobalMap";

  Event<> BackButtonPressed;
  static inline Event<> StaticBackButtonPressed;
  Ref<Animation> buttonAnimation;

  // Bound to the finger's events on the button.
  void OnEnter() { hasTouch = true; }
  void OnExit() { hasTouch = false; }
  void OnRelease();

  bool HasTouch() const { return hasTouch; }
  bool WasPressed() const { return backButtonPressed; }

 protected:
  void Awake() override;

 private:
  void Update() override;
  void Leave();
  static Routine LeaveRoutine();

  bool hasTouch = false;
  bool backButtonPressed = false;
};

}  // namespace kivo
