#pragma once

#include <memory>

#include "engine/scene/behaviour.h"
#include "frontend/screen/start_screen_state.h"

namespace kivo {

/// Keeps the grown-ups' tiles over the start screen out of the way while a popup is open.
class GrowToolVisibilityController : public Behaviour {
 public:
  /// How long after the start screen opens its tiles appear.
  static constexpr float kShowDelay = 0.8f;

  void Initialize(const std::shared_ptr<StartScreenState>& state);
  void HandlePopupStateChange(StartScreenPopup popup);
  void HideGrowTool();
  void ShowGrowTool();

 private:
  Routine ShowDelayed();

  std::shared_ptr<StartScreenState> state_;
};

}  // namespace kivo
