#pragma once

#include <memory>

#include "engine/animation/ease.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class CanvasImage;
class RectTransform;
class ResetController;
class StartScreenButton;
class TextMesh;

/// The start screen's button that offers to begin the world anew, and the question that it asks first.
class ResetPopupView : public Behaviour {
 public:
  static constexpr float kHiddenPopupY = -600;
  static constexpr float kShowSeconds = 0.4f;
  static constexpr float kHideSeconds = 0.2f;
  static constexpr float kBackOvershoot = 1.01f;
  /// Where the reset button slides to once the world has been reset.
  static constexpr float kResetButtonYAfterReset = 10;

  static constexpr const char* kTitleKey = "ZELL_RESET_CONFIRMATION_TITLE";
  static constexpr const char* kMessageKey = "ZELL_RESET_CONFIRMATION_MESSAGE_ALT_2";
  /// The message's lines are no wider than this, in world units, so that every language stays inside the panel.
  static constexpr float kMessageWidth = 12.5f;
  static constexpr const char* kButtonLabelKey = "ZELL_RESET_CONFIRMATION_BUTTON_LABEL";

  Ref<StartScreenButton> resetButton;
  /// Dims the start screen behind the popup.
  Ref<CanvasImage> overlay;
  Ref<RectTransform> popup;
  Ref<TextMesh> titleText;
  Ref<TextMesh> messageText;
  Ref<TextMesh> buttonLabel;

  void Initialize(std::shared_ptr<ResetController> controller);
  /// Bound to the popup's buttons.
  void OnConfirm();
  void OnCancel();

 private:
  void OnPromptStateChanged(bool active);
  void OnWorldReset();
  void OnResetButtonPressed(Ref<StartScreenButton> button);
  void ShowPopup();
  void HidePopup();
  void FadeOverlay(float alpha, float seconds, Ease ease);

  std::shared_ptr<ResetController> controller;
  /// As placed in the scene: shown.
  float popupBasePosition = 0;
  float overlayBaseAlpha = 0;
};

}  // namespace kivo
