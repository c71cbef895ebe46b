/*
 * Creates the popup state and the reset controller that works on it, then hands them to the start
 * screen's parts.
 */
#include "frontend/screen/start_screen_ui_manager.h"

#include "engine/data/register.h"
#include "frontend/screen/grow_tool_visibility_controller.h"
#include "frontend/screen/start_screen_globe_view.h"
#include "frontend/screen/start_screen_state.h"
#include "scenes/entries/reset_controller.h"
#include "scenes/entries/reset_popup_view.h"

namespace kivo {

REGISTER_COMPONENT(StartScreenUIManager, Behaviour, resetPopupView, globeView, growToolViewController);

void StartScreenUIManager::Start() {
  state_ = std::make_shared<StartScreenState>();
  // The controller and the grow tool's controller must get the same state object, or popup changes
  // would not reach the tiles.
  resetController_ = std::make_shared<ResetController>(state_);
  if (resetPopupView) resetPopupView->Initialize(resetController_);
  if (globeView) globeView->Initialize(resetController_);
  growToolViewController->Initialize(state_);
}

}  // namespace kivo
