#pragma once

#include <string>

#include "uikit/canvas/canvas_button.h"

namespace kivo {

class CanvasLabel;

/// A box to type a line into: a click puts the caret in it, the keyboard writes, Enter or a touch beside it ends the
/// edit. Its placeholder shows while it is empty and not being edited.
class CanvasInputField : public CanvasButton {
 public:
  std::string text;
  Ref<CanvasLabel> textComponent;
  Ref<GameObject> placeholder;
  /// 0 for none; in characters.
  int characterLimit = 0;
  Event<const std::string&> OnValueChanged;
  Event<const std::string&> OnEndEdit;

  void SetText(std::string value);
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Show();

  bool focused_ = false;
  float caret_time_ = 0;
};

}  // namespace kivo
