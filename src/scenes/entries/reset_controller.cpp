/*
 * Opens and closes the reset question through StartScreenState and carries out the reset itself.
 * The popup state alone records whether the question is open, and its change event is passed on as
 * a yes or no.
 */
#include "scenes/entries/reset_controller.h"

#include "analytics/growtool/facade.h"
#include "engine/storage/settings.h"
#include "frontend/screen/start_screen_state.h"
#include "render/daynight/sun.h"
#include "scenes/files/save_commit.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

ResetController::ResetController(std::shared_ptr<StartScreenState> startScreenState)
    : _startScreenState(std::move(startScreenState)) {
  _startScreenState->OnPopupStateChanged.Add(this, &ResetController::HandlePopupStateChange);
}

void ResetController::ShowPrompt() { _startScreenState->SetPopupState(StartScreenPopup::ResetConfirmation); }

void ResetController::DismissPrompt() { _startScreenState->SetPopupState(StartScreenPopup::None); }

void ResetController::HandlePopupStateChange(StartScreenPopup popupState) {
  // A change to some other popup also counts as a no.
  OnPromptActiveStateChanged(popupState == StartScreenPopup::ResetConfirmation);
}

void ResetController::ResetWorld() {
  {
    // Lives as long as this block, so both deletions fall within it and it has ended before
    // OnWorldReset is raised.
    const SaveCommit commit;
    PlaysetPlugin::DestroyWorldData();
    ZellSerialization::ResetData();
  }
  Sun::SetIsDay(true);
  Settings::Save();
  OnWorldReset();
  KivoGrowTool::Facade::TrackEvent("Reset", false);
}

}  // namespace kivo
