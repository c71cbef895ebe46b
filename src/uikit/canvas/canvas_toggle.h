#pragma once

#include <string>

#include "uikit/canvas/canvas_button.h"

namespace kivo {

class CanvasLabel;

/// A button that is on or off: each click flips it, and its check mark shows while it is on.
class CanvasToggle : public CanvasButton {
 public:
  bool isOn = false;
  Ref<GameObject> graphic;
  /// Methods called by name after each change.
  List<PointerBinding> onValueChanged;
  Event<bool> OnValueChanged;

  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void OnEnable() override;
};

/// A button that shows the option chosen and, pressed, a list of all of them in columns to choose another from.
class CanvasDropdown : public CanvasButton {
 public:
  List<std::string> options;
  int value = 0;
  Ref<CanvasLabel> captionText;
  int columns = 3;
  /// Of one option in the list, in units.
  float itemWidth = 4;
  float itemHeight = 0.8f;
  Event<int> OnValueChanged;

  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void RefreshShownValue();
  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  /// The list's option buttons while it is shown.
  const List<Ref<CanvasButton>>& Items() const { return items_; }

  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<GameObject> list_;
  List<Ref<CanvasButton>> items_;
};

}  // namespace kivo
