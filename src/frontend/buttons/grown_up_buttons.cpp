/*
 * Puts a keypad gate between a tap on a start screen button and what that button does. A release
 * that counts shows the gate, makes the button its listener and shuts out world touches. The
 * gate's state changes come back through ParentalLockAfterStateChange, which allows another try or
 * slides the gate out. CloseGate then lifts the blocking and, on success, calls the subclass's
 * OpenFunction.
 */
#include "frontend/buttons/grown_up_buttons.h"

#include "analytics/growtool/facade.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "engine/storage/settings.h"
#include "frontend/gates/parental_lock.h"
#include "frontend/screen/grow_tool_visibility_controller.h"
#include "scenes/registry/playset_plugin.h"
#include "uikit/localisation/locale_service.h"
#include "uikit/widgets/interface_widgets.h"
#include "world/touch/touch_input_parser.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {

REGISTER_COMPONENT(GrownUpStartScreenButton, ComponentContainer);
REGISTER_COMPONENT(ForParentsStartScreenButton, GrownUpStartScreenButton, androidScreenAnchor, iosScreenAnchor);
REGISTER_COMPONENT(SettingsStartScreenButton, GrownUpStartScreenButton);
REGISTER_STATE(ForParentsStartScreenButton, disabled);

namespace {

// Does nothing when no manager exists. OnRelease blocks, and CloseGate is what unblocks again.
void BlockWorldInput(bool blocked) {
  if (TouchParserManager::Exists()) TouchParserManager::Instance()->BlockAllInputs = blocked;
}

}  // namespace

void GrownUpStartScreenButton::Awake() {
  ComponentContainer::Awake();
  touchParser = GetObject()->GetComponent<TouchInputParser>();
  // Inactive objects are searched too, since the gate may be switched off until it is shown. The
  // result may be empty; OnRelease then logs an error.
  parentalLock = FindInScene<ParentalLockKeypad>(Inactive::Include);
  if (parentalLock) parentalLock->SetInfoText(Locale::GetLocalizedString("ZELL_PARENTAL_LOCK_INFO_TEXT"));
}

void GrownUpStartScreenButton::Start() {
  growToolVisibilityController = FindInScene<GrowToolVisibilityController>(Inactive::Include);
}

void GrownUpStartScreenButton::OnEnable() {
  if (!touchParser) touchParser = GetObject()->GetComponent<TouchInputParser>();
  press.Bind(*GetObject());
  if (!touchParser) return;
  Subscribed.To(touchParser->OnPick, this, &GrownUpStartScreenButton::OnPick);
  Subscribed.To(touchParser->OnMove, this, &GrownUpStartScreenButton::OnMove);
  Subscribed.To(touchParser->OnRelease, this, &GrownUpStartScreenButton::OnRelease);
}

void GrownUpStartScreenButton::OnPick(const VTouch& /*touch*/, bool /*insideTouchArea*/) { press.SetPushed(); }

void GrownUpStartScreenButton::OnMove(const VTouch& /*touch*/, bool insideTouchArea) { press.Move(insideTouchArea); }

void GrownUpStartScreenButton::OnRelease(const VTouch& /*touch*/, bool insideTouchArea) {
  if (ParentalLock::visible) return;
  if (!press.Release(insideTouchArea)) {
    if (UnpushesOnMissedRelease()) press.SetUnpushed();
    return;
  }
  if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance()) {
    AudioManager::Play(AudioParams::Create(package->Sfx_GUIButtonBack), false, false);
  }
  press.SetUnpushed();
  if (!parentalLock) {
    Log::Error("{} finds no parental gate in the scene", GetObject()->HierarchyName());
    return;
  }
  parentalLock->SetTitle(Locale::GetLocalizedString("PARENTAL_LOCK_DEFAULT_TITLE", "Parental lock"));
  // Set on each press, because the other buttons look up a gate of the same type and the answer
  // must come to the button that was pressed.
  parentalLock->SetStateChangeListener(this);
  parentalLock->ResetDigits();
  parentalLock->Show();
  // Only the gate's own buttons and the back key work until it has gone.
  BlockWorldInput(true);
  parentalLock->TransitionInLandscape();
  if (growToolVisibilityController) growToolVisibilityController->HideGrowTool();
}

void GrownUpStartScreenButton::ParentalLockAfterStateChange(ParentalLockKeypad::State /*from*/,
                                                            ParentalLockKeypad::State to) {
  using State = ParentalLockKeypad::State;
  switch (to) {
    // A wrong entry shakes the gate, and the end of the shaking clears the digits and shows it
    // again. World touches stay blocked all the while.
    case State::Failure: parentalLock->Shake(); break;
    case State::ShakingFinished:
      parentalLock->ResetDigits();
      parentalLock->Show();
      break;
    case State::Cancelled:
    case State::Success: {
      const bool succeeded = to == State::Success;
      // The callback runs when the gate has slid out. The button may be gone by then, so the
      // callback holds a Ref and tests it instead of using a bare this.
      const Ref<GrownUpStartScreenButton> self = this;
      parentalLock->TransitionOutLandscape([self, succeeded] {
        if (self) self->CloseGate(succeeded);
      });
      break;
    }
    case State::Hidden:
    case State::Showing:
    case State::Shaking: break;
  }
}

// Runs after a cancel as well as a success, so touches come back either way. OpenFunction comes
// last, when the gate is hidden and input is free.
void GrownUpStartScreenButton::CloseGate(bool succeeded) {
  parentalLock->Hide();
  BlockWorldInput(false);
  if (growToolVisibilityController && MayShowGrowTool()) growToolVisibilityController->ShowGrowTool();
  if (succeeded) OpenFunction();
}

// For parents.

void ForParentsStartScreenButton::Awake() {
  // The base goes first: it finds touchParser, which EvaluateVisibility uses.
  GrownUpStartScreenButton::Awake();
  viewportAnchor = GetObject()->GetComponent<ViewportAnchor>();
  EvaluateVisibility();
  if (viewportAnchor) {
    viewportAnchor->Anchor = androidScreenAnchor;
    viewportAnchor->CorrectPosition();
  }
}

// Sets both directions, so it can run repeatedly: a stored 0 hides the children and sets
// TouchBusy, while 1 or no key shows them and clears it. Only the children are switched; the
// object that carries this component is left as it is.
void ForParentsStartScreenButton::EvaluateVisibility() {
  // A missing setting counts as on.
  disabled = Settings::HasKey(kParentsEnabledKey) && Settings::GetInt(kParentsEnabledKey) == 0;
  for (const Ref<GameObject>& child : GetObject()->Children()) child->SetActive(!disabled);
  if (touchParser) touchParser->TouchBusy = disabled;
}

void ForParentsStartScreenButton::OnPause(bool paused) {
  // The settings screen may have switched the button on or off meanwhile.
  if (!paused) EvaluateVisibility();
}

void ForParentsStartScreenButton::OpenFunction() {
  KivoGrowTool::Facade::OpenWebView(PlaysetPlugin::GetForParentsURL());
}

// Settings.

void SettingsStartScreenButton::OpenFunction() { KivoGrowTool::Facade::ShowSettings(); }

}  // namespace kivo
