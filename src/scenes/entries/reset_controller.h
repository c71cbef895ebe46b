#pragma once

#include <memory>

#include "engine/base/event.h"

namespace kivo {

class StartScreenState;
enum class StartScreenPopup : int32_t;

/// Wipes the saved world from the start screen, so that play begins again with the shipped one.
class ResetController : public Tracked {
 public:
  explicit ResetController(std::shared_ptr<StartScreenState> startScreenState);

  void ShowPrompt();
  void DismissPrompt();
  void HandlePopupStateChange(StartScreenPopup popupState);
  void ResetWorld();

  /// Whether the confirmation is the open popup.
  Event<bool> OnPromptActiveStateChanged;
  Event<> OnWorldReset;

 private:
  std::shared_ptr<StartScreenState> _startScreenState;
};

}  // namespace kivo
