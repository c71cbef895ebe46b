#pragma once

#include "core/objects/component_container.h"
#include "frontend/buttons/start_screen_press.h"

namespace kivo {

class Animation;
class GrowToolVisibilityController;
class ParentalLockKeypad;
class StartScreenCharacters;
class StartScreenUIManager;
class TouchInputParser;
struct VTouch;

/// The big squashy button into the world: it leads to the globe map. On the start screen the back key quits.
class PlayButton : public ComponentContainer {
 public:
  static Ref<PlayButton> GetInstance();

  /// The parade, whose characters go back to the pool as the start screen is left; may be empty.
  Ref<StartScreenCharacters> StartScreenCharacterController;
  Ref<GameObject> giftNotification;
  Ref<GrowToolVisibilityController> growToolVisibilityController;
  /// Bound in the scene; raised by the press.
  Event<> OnReleased;

  bool HasBeenPressed() const { return hasBeenPressed; }
  void SetAsPressed() { hasBeenPressed = true; }
  void OnRelease(const VTouch& touch, bool insideTouchArea);

  void ManagedUpdate() override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void OnPick(const VTouch& touch, bool insideTouchArea);
  void OnMove(const VTouch& touch, bool insideTouchArea);
  /// Run by the loading manager behind the overlay.
  Routine LoadMap();

  static inline Ref<PlayButton> instance;

  Ref<TouchInputParser> touchParser;
  Ref<Animation> buttonAnimation;
  StartScreenPress press;
  bool hasBeenPressed = false;
  Ref<ParentalLockKeypad> parentalLock;
  Ref<StartScreenUIManager> uiManager;
};

}  // namespace kivo
