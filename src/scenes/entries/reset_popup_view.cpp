/*
 * Shows the reset button with its confirmation popup and animates both. Presses go to the
 * ResetController and do not move the popup themselves; the controller's events come back to
 * OnPromptStateChanged and OnWorldReset, which do. Initialize must run first, because it takes the
 * controller and records the position and opacity that the popup and overlay return to when shown.
 */
#include "scenes/entries/reset_popup_view.h"

#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "engine/storage/settings.h"
#include "engine/text/text_mesh.h"
#include "frontend/buttons/start_screen_button.h"
#include "scenes/entries/reset_controller.h"
#include "scenes/registry/playset_plugin.h"
#include "uikit/canvas/canvas_image.h"
#include "uikit/canvas/rect_transform.h"
#include "uikit/localisation/locale_service.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {

REGISTER_COMPONENT(ResetPopupView, Behaviour, resetButton, overlay, popup, titleText, messageText, buttonLabel);
REGISTER_METHODS(ResetPopupView, OnConfirm, OnCancel);

namespace {

void SetLocalY(const Ref<GameObject>& object, float y) {
  const Vector3 position = object->LocalPosition();
  object->SetLocalPosition({position.x, y, position.z});
}

}  // namespace

void ResetPopupView::Initialize(std::shared_ptr<ResetController> resetController) {
  controller = std::move(resetController);
  // Both values must be read before the lines below hide the popup and overlay, or showing them
  // would lead back to the hidden state.
  popupBasePosition = popup->GetObject()->LocalPosition().y;
  overlayBaseAlpha = overlay->color.a;
  SetLocalY(popup->GetObject(), kHiddenPopupY);
  overlay->SetColor(overlay->color.WithAlpha(0));

  controller->OnPromptActiveStateChanged.Add(this, &ResetPopupView::OnPromptStateChanged);
  controller->OnWorldReset.Add(this, &ResetPopupView::OnWorldReset);
  if (Settings::GetInt(PlaysetPlugin::kShowResetButtonKey) == 1) {
    resetButton->OnButtonPressed.Add(this, &ResetPopupView::OnResetButtonPressed);
  } else {
    // Until a place has been visited there is nothing to reset.
    Destroy(resetButton->GetObject());
  }

  titleText->Text = Locale::GetLocalizedString(kTitleKey);
  // A text mesh's font size counts in tenths of its character size.
  const float units_per_size = messageText->CharacterSize / 10;
  // The width is passed in font size units: with a CharacterSize of 1, units_per_size is 0.1 and
  // 12.5 world units become 125.
  messageText->Text = Locale::GetLocalizedStringConstrainedToWidth(
      kMessageKey, kMessageKey, messageText->Style.font, messageText->FontSize, kMessageWidth / units_per_size);
  buttonLabel->Text = Locale::GetLocalizedString(kButtonLabelKey);
}

void ResetPopupView::OnConfirm() {
  // The reset comes first, so OnWorldReset already sends the button away while the popup is still
  // open; the dismissal then hides the popup.
  controller->ResetWorld();
  controller->DismissPrompt();
}

void ResetPopupView::OnCancel() { controller->DismissPrompt(); }

void ResetPopupView::OnResetButtonPressed(Ref<StartScreenButton> /*button*/) { controller->ShowPrompt(); }

void ResetPopupView::OnPromptStateChanged(bool active) {
  if (active) {
    ShowPopup();
  } else {
    HidePopup();
  }
}

void ResetPopupView::ShowPopup() {
  // HidePopup leaves the object inactive, so it has to be switched on again before it can be seen
  // moving.
  GetObject()->SetActive(true);
  // The world behind the popup takes no touches.
  TouchParserManager::Instance()->BlockAllInputs = true;
  FadeOverlay(overlayBaseAlpha, kShowSeconds, Ease::OutCubic);
  Tweens::LocalMoveY(popup->GetObject(), popupBasePosition, kShowSeconds).SetEase(Ease::OutBack, kBackOvershoot);
}

void ResetPopupView::HidePopup() {
  FadeOverlay(0, kHideSeconds, Ease::InCubic);
  // The object stays active and touches stay blocked until the slide ends, 0.2 seconds later.
  // Switching it off at once would cut the animation short.
  Tweens::LocalMoveY(popup->GetObject(), kHiddenPopupY, kHideSeconds)
      .SetEase(Ease::InBack, kBackOvershoot)
      .OnComplete(this, [this] {
        GetObject()->SetActive(false);
        TouchParserManager::Instance()->BlockAllInputs = false;
      });
}

void ResetPopupView::FadeOverlay(float alpha, float seconds, Ease ease) {
  // The lambdas hold their own reference to the image, so they do not reach through this view
  // while the tween runs.
  const Ref<CanvasImage> image = overlay;
  Tweens::Fade(
      image, [image] { return image->color; }, [image](Color color) { image->SetColor(color); }, alpha, seconds)
      .SetEase(ease);
}

void ResetPopupView::OnWorldReset() {
  // The button stays until the next start screen, which the stored setting, now 0, leaves without one.
  if (resetButton)
    Tweens::LocalMoveY(resetButton->GetObject(), kResetButtonYAfterReset, kShowSeconds).SetEase(Ease::InBack);
}

}  // namespace kivo
