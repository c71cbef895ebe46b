#pragma once

#include "engine/base/event.h"

namespace kivo {

/// Wipes the saved world from the start screen, so that play begins again with the shipped one.
class ResetController : public Tracked {
 public:
  // TODO(StartScreenState): take the state in the constructor; ShowPrompt and DismissPrompt set its PopupState to
  // ResetConfirmation and None, and HandlePopupStateChange raises OnPromptActiveStateChanged. Then add ResetPopupView.
  void ResetWorld();

  /// Whether the confirmation is the open popup.
  Event<bool> OnPromptActiveStateChanged;
  Event<> OnWorldReset;
};

}  // namespace kivo
