/*
 * Acts on the version check: one class slides an update button into view, the other shows a popup
 * that locks the app. Each asks the version manager in Start and handles the answer in a callback
 * that tests for an error and for its own object still being there. The two meet in
 * MayShowGrowTool, which keeps the growth tool's tiles hidden while the popup is blocking.
 */
#include "frontend/buttons/version_buttons.h"

#include "core/app/game_manager.h"
#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "engine/text/text_mesh.h"
#include "frontend/screen/grow_tool_visibility_controller.h"
#include "online/version/version_check.h"
#include "scenes/registry/playset_app.h"
#include "scenes/registry/playset_plugin.h"
#include "uikit/localisation/locale_service.h"

namespace kivo {

REGISTER_COMPONENT(UpdateAvailableStartScreenButton, GrownUpStartScreenButton, title, titleRenderer,
                   OtherButtonsToMove);
REGISTER_COMPONENT(AppLockedStartScreenPopup, Behaviour, popup);

void UpdateAvailableStartScreenButton::Start() {
  GrownUpStartScreenButton::Start();
  if (title) title->Text = Locale::GetLocalizedString("START_UPDATE_BUTTON_TITLE", "Update");
  const Ref<Renderer> measured = titleRenderer ? titleRenderer : Ref<Renderer>(title);
  // Measured after the title is set, as the width depends on the language. A title 3 units wide
  // gives -4, a shift to the left; with nothing to measure it is -1.
  activeStateXPositionDiff = -1 - (measured ? measured->GetBounds().size.x : 0);
  VersionStateManager* manager = GameManager::GetVersionStateManager();
  if (!manager) return;
  const Ref<UpdateAvailableStartScreenButton> self = this;
  manager->GetVersionCheckState([self](const std::optional<ZellServerAPI::VersionCheckState>& state,
                                       const std::optional<KivoServerAPI::Error>& error) {
    if (!error && self && state && state->updateExists) self->SlideIn();
  });
}

void UpdateAvailableStartScreenButton::SlideIn() {
  // The answer may arrive after the player has left the start scene, when there is nothing to
  // slide.
  if (!PlaysetPlugin::IsStartSceneCurrentScene()) return;
  const auto slide = [this](const Ref<GameObject>& object) {
    Tweens::MoveX(object, object->Position().x + activeStateXPositionDiff, kSlideSeconds).SetEase(Ease::OutBack);
  };
  slide(GetObject());
  for (const Ref<GameObject>& other : OtherButtonsToMove) {
    if (other) slide(other);
  }
}

void UpdateAvailableStartScreenButton::OpenFunction() {
  if (const PlaysetApp* app = PlaysetPlugin::GetCurrentApp()) app->OpenInStore();
}

bool UpdateAvailableStartScreenButton::MayShowGrowTool() const {
  const Ref<AppLockedStartScreenPopup> locked = FindInScene<AppLockedStartScreenPopup>(Inactive::Include);
  return !locked || !locked->IsBlockingApp();
}

// The cached answer applies at once, before the manager replies. A later answer without an error
// replaces it; after an error the cached one stands.
void AppLockedStartScreenPopup::Start() {
  LockApp(VersionStateManager::HasCachedLockApp());
  VersionStateManager* manager = GameManager::GetVersionStateManager();
  if (!manager) return;
  const Ref<AppLockedStartScreenPopup> self = this;
  manager->GetVersionCheckState([self](const std::optional<ZellServerAPI::VersionCheckState>& state,
                                       const std::optional<KivoServerAPI::Error>& error) {
    if (!error && self && state) self->LockApp(state->lockApp);
  });
}

void AppLockedStartScreenPopup::LockApp(bool lockApp) {
  if (popup) popup->SetActive(lockApp);
  // Unlocking only hides the popup; it does not bring the tiles back.
  if (!lockApp) return;
  if (const Ref<GrowToolVisibilityController> tiles = FindInScene<GrowToolVisibilityController>(Inactive::Include))
    tiles->HideGrowTool();
}

// The popup's own visibility is the lock state, so without a popup nothing counts as blocked.
bool AppLockedStartScreenPopup::IsBlockingApp() const { return popup && popup->ActiveInHierarchy(); }

}  // namespace kivo
