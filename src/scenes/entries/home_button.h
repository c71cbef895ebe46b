#pragma once

#include <functional>

#include "uikit/widgets/base_button.h"

namespace kivo {

/// The button, and the first press of the back key, that go back to the start screen.
class HomeButton : public BaseButton {
 public:
  static constexpr const char* kStartScene = "Start";

  /// Called after the button's own action.
  std::function<void()> ActionDelegate;

  void ManagedUpdate() override;

 protected:
  void Action() override;

 private:
  static Routine GoHome();

  bool leaving = false;
};

}  // namespace kivo
