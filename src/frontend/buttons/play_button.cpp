/*
 * Turns one counted release into the trip from the start screen to the global map, and handles the
 * back key while the start screen is up. Touches go through the shared press helper; OnRelease
 * then plays the feedback, hands LoadMap to the loading manager and raises OnReleased. The
 * hasBeenPressed flag makes this happen once. ManagedUpdate looks for the back key and leaves it
 * alone while a parental gate is up.
 */
#include "frontend/buttons/play_button.h"

#include "analytics/metrics/local_app_metrics.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/update/behaviour_updater.h"
#include "engine/animation/animation.h"
#include "engine/data/register.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "frontend/gates/parental_lock.h"
#include "frontend/gates/parental_lock_keypad.h"
#include "frontend/parade/start_screen_characters.h"
#include "frontend/screen/grow_tool_visibility_controller.h"
#include "frontend/screen/start_screen_state.h"
#include "frontend/screen/start_screen_ui_manager.h"
#include "interactions/motion/squash.h"
#include "navigation/map/app_map.h"
#include "scenes/entries/reset_controller.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_plugin.h"
#include "uikit/localisation/locale_service.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(PlayButton, ComponentContainer, StartScreenCharacterController, giftNotification,
                   growToolVisibilityController);
REGISTER_STATE(PlayButton, hasBeenPressed);

// Keeps the button it found and searches again only when the kept Ref is empty. The result can be
// empty if the scene has no such button.
Ref<PlayButton> PlayButton::GetInstance() {
  if (!instance) instance = FindInScene<PlayButton>();
  return instance;
}

void PlayButton::OnEnable() {
  ComponentContainer::OnEnable();
  touchParser = GetObject()->GetComponent<TouchInputParser>();
  press.Bind(*GetObject());
  if (touchParser) {
    Subscribed.To(touchParser->OnPick, this, &PlayButton::OnPick);
    Subscribed.To(touchParser->OnMove, this, &PlayButton::OnMove);
    Subscribed.To(touchParser->OnRelease, this, &PlayButton::OnRelease);
  }
  buttonAnimation = GetObject()->GetComponent<Animation>();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);

  // The gift bubble waits until the player has come back from the world once.
  if (giftNotification && !LocalAppMetrics::HasReturnedToStartScreen()) giftNotification->SetActive(false);
}

void PlayButton::Start() {
  DepthSorting.OverrideAddToBaseDepthHandlers();
  parentalLock = FindInScene<ParentalLockKeypad>(Inactive::Include);
  uiManager = FindInScene<StartScreenUIManager>(Inactive::Include);
  if (parentalLock) parentalLock->SetInfoText(Locale::GetLocalizedString("ZELL_PARENTAL_LOCK_INFO_TEXT"));
}

// The order of the checks decides who gets the back key: the gate, then an open question, then
// quitting. With a question open, the first press dismisses it and a second one quits.
void PlayButton::ManagedUpdate() {
  if (parentalLock && parentalLock->CurrentState() != ParentalLockKeypad::State::Hidden) return;
  if (ParentalLock::visible || !Input::KeyWentDown(Key::Escape)) return;
  // Back closes an open question first, as its cancel button would; only then does it end the game.
  if (uiManager && uiManager->State() && uiManager->State()->PopupState() != StartScreenPopup::None) {
    uiManager->Controller()->DismissPrompt();
    return;
  }
  Application::Quit();
}

void PlayButton::OnPick(const VTouch& /*touch*/, bool /*insideTouchArea*/) { press.SetPushed(); }

void PlayButton::OnMove(const VTouch& /*touch*/, bool insideTouchArea) { press.Move(insideTouchArea); }

void PlayButton::OnRelease(const VTouch& /*touch*/, bool insideTouchArea) {
  // Stops a second release from starting a second load. SetAsPressed shuts the button in the same
  // way, and taps passed on by the gift bubble meet this check too.
  if (hasBeenPressed || ParentalLock::visible) return;
  if (!press.Release(insideTouchArea)) return;

  // From now on the button stays as the press left it, also on the music's beats.
  if (press.squash) press.squash->SetEnabled(false);
  if (buttonAnimation) buttonAnimation->Play();
  if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance()) {
    AudioManager::Play(AudioParams::Create(package->Sfx_GUIButtonBack), false, true);
  }
  LoadingManager::Transition(LoadMap(), false);
  hasBeenPressed = true;
  StopAllRoutines();
  OnReleased();
  // Tested last, so a scene without the controller still loads the map and only leaves the tiles
  // unhidden.
  if (!growToolVisibilityController) {
    Log::Error("GrowToolVisibilityController variable not set.");
    return;
  }
  growToolVisibilityController->HideGrowTool();
}

// The co_return makes this a coroutine although it waits for nothing, as the loading manager takes
// a Routine.
Routine PlayButton::LoadMap() {
  if (StartScreenCharacterController) StartScreenCharacterController->ReturnCharacters();
  // Set before the load, so that the map's camera finds it when it starts.
  MapCamera::ZoomOnNextStart = true;
  LoadingManager::Load(PlaysetPlugin::GLOBAL_MAP);
  co_return;
}

}  // namespace kivo
