#pragma once

#include "uikit/canvas/pointer_events.h"

namespace kivo {

/// A pressable element of the interface layer, with the four looks of a button.
class CanvasButton : public Component, public IPointerHandler {
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  /// Methods called by name on release over the button.
  List<PointerBinding> onClick;
  Event<> OnClick;

  void SetInteractable(bool value);

  bool WantsPointer(Vector2 worldPoint) override;
  bool Contains(Vector2 worldPoint) override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void OnEnable() override;
  /// Each change of look, and once when enabled.
  virtual void DoStateTransition(SelectionState state, bool instant) { state_ = state; }
  void Update() override;

 private:
  void Evaluate(bool instant);

  SelectionState state_ = SelectionState::Normal;
  bool down_ = false;
  bool inside_ = false;
};

}  // namespace kivo
