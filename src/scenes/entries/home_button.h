#pragma once

#include <functional>

#include "uikit/widgets/base_button.h"

namespace kivo {

/// The button, and the first press of the back key, that go back to the start screen.
/// It does not save, so it has no place in a location.
class HomeButton : public BaseButton {
 public:
  /// Called after the transition has been started.
  std::function<void()> ActionDelegate;

  void ManagedUpdate() override;
  void ActionInternal();
  /// For the transition: asks for the start scene.
  static Routine LoadLevel();

 protected:
  void Action() override { ActionInternal(); }

 private:
  /// The back key acts once for each button.
  bool backButtonPressed = false;
};

}  // namespace kivo
