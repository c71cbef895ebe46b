#pragma once

#include <cstdint>

#include "engine/base/event.h"

namespace kivo {

enum class StartScreenPopup : int32_t { None = 0, ResetConfirmation = 1 };

/// Which popup of the start screen is open, so that everything around it can make room.
class StartScreenState : public Tracked {
 public:
  using PopupStateChanged = Event<StartScreenPopup>;

  StartScreenPopup PopupState() const { return _popupState; }
  /// Tells the handlers on every set, also when the popup stays the same.
  void SetPopupState(StartScreenPopup popup) {
    _popupState = popup;
    OnPopupStateChanged(popup);
  }

  PopupStateChanged OnPopupStateChanged;

 private:
  StartScreenPopup _popupState = StartScreenPopup::None;
};

}  // namespace kivo
