#include "uikit/canvas/canvas_button.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(CanvasButton, Component, interactable, onClick);

void CanvasButton::OnEnable() {
  down_ = inside_ = false;
  Evaluate(true);
}

void CanvasButton::SetInteractable(bool value) {
  interactable = value;
  Evaluate(false);
}

void CanvasButton::Update() { Evaluate(false); }

void CanvasButton::Evaluate(bool instant) {
  const SelectionState wanted = !interactable      ? SelectionState::Disabled
                                : down_ && inside_ ? SelectionState::Pressed
                                                   : SelectionState::Normal;
  if (wanted != state_ || instant) DoStateTransition(wanted, instant);
}

bool CanvasButton::WantsPointer(Vector2 worldPoint) { return Contains(worldPoint); }
bool CanvasButton::Contains(Vector2 worldPoint) { return ElementContains(*this, worldPoint); }

void CanvasButton::OnPointerDown(const PointerEventData& event) {
  down_ = inside_ = true;
  Evaluate(false);
}

void CanvasButton::OnPointerUp(const PointerEventData& event) {
  down_ = false;
  Evaluate(false);
}

void CanvasButton::OnPointerEnter(const PointerEventData& event) {
  inside_ = true;
  Evaluate(false);
}

void CanvasButton::OnPointerExit(const PointerEventData& event) {
  inside_ = false;
  Evaluate(false);
}

void CanvasButton::OnPointerClick(const PointerEventData& event) {
  if (!interactable) return;
  OnClick();
  for (const PointerBinding& binding : onClick) {
    if (binding.target) binding.target->SendMessage(binding.method);
  }
}

}  // namespace kivo
