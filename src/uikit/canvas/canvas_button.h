#pragma once

#include "engine/math/color.h"
#include "uikit/canvas/pointer_events.h"

namespace kivo {

class CanvasGraphic;

/// The colours that a button tints its picture with in each of its looks.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;

  bool operator==(const ColorBlock&) const = default;
};

/// A pressable element of the interface layer, with the four looks of a button.
class CanvasButton : public Component, public IPointerHandler {
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  /// Methods called by name on release over the button.
  List<PointerBinding> onClick;
  Event<> OnClick;
  /// With a picture to tint, the button lights up under the mouse and takes the colours of its looks.
  Ref<CanvasGraphic> targetGraphic;
  ColorBlock colors;

  void SetInteractable(bool value);
  SelectionState CurrentState() const { return state_; }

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
  virtual void DoStateTransition(SelectionState state, bool instant);
  void Update() override;

 private:
  void Evaluate(bool instant);

  SelectionState state_ = SelectionState::Normal;
  bool down_ = false;
  bool inside_ = false;
};

}  // namespace kivo
