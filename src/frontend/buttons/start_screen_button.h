#pragma once

#include "engine/scene/behaviour.h"
#include "frontend/buttons/start_screen_press.h"

namespace kivo {

class TouchInputParser;
class ViewportAnchor;
struct VTouch;

/// A plain button of the start screen, such as the one that offers to begin the world anew.
class StartScreenButton : public Behaviour {
 public:
  using ButtonActionDelegate = Event<Ref<StartScreenButton>>;

  ButtonActionDelegate OnButtonPressed;
  /// From the anchored point of the screen.
  Vector2 androidScreenAnchor;
  Vector2 iosScreenAnchor;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void OnPick(const VTouch& touch, bool insideTouchArea);
  void OnMove(const VTouch& touch, bool insideTouchArea);
  void OnRelease(const VTouch& touch, bool insideTouchArea);

  Ref<TouchInputParser> touchParser;
  Ref<ViewportAnchor> viewportAnchor;
  StartScreenPress press;
};

/// The bubble on the play button that says a gift waits; a tap on it is a tap on the play button.
class StartScreenGiftIcon : public Behaviour {
 public:
  static constexpr float kPopInSeconds = 0.35f;

  Ref<class CollisionArea> _touchArea;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FitText();
  void OnTapped(const VTouch& touch, bool insideTouchArea);
};

}  // namespace kivo
