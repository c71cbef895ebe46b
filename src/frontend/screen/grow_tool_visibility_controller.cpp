/*
 * Shows the grow tool's tiles a short while after Initialize, and from then on hides them when a
 * popup opens and shows them when it closes. Hiding and showing both end the delayed first show,
 * so the latest popup change decides.
 */
#include "frontend/screen/grow_tool_visibility_controller.h"

#include "analytics/growtool/facade.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(GrowToolVisibilityController, Behaviour);

void GrowToolVisibilityController::Initialize(const std::shared_ptr<StartScreenState>& state) {
  state_ = state;
  StartRoutine(ShowDelayed());
  state->OnPopupStateChanged.Add(this, &GrowToolVisibilityController::HandlePopupStateChange);
}

Routine GrowToolVisibilityController::ShowDelayed() {
  co_await Seconds(kShowDelay);
  KivoGrowTool::Facade::ShowGUI(true, false);
}

void GrowToolVisibilityController::HandlePopupStateChange(StartScreenPopup popup) {
  if (popup == StartScreenPopup::None) {
    ShowGrowTool();
  } else {
    HideGrowTool();
  }
}

void GrowToolVisibilityController::HideGrowTool() {
  // A show that is still waiting never comes.
  StopAllRoutines();
  KivoGrowTool::Facade::HideGUI(true);
}

void GrowToolVisibilityController::ShowGrowTool() {
  // Without this, the delayed show would call ShowGUI a second time.
  StopAllRoutines();
  KivoGrowTool::Facade::ShowGUI(true, false);
}

}  // namespace kivo
