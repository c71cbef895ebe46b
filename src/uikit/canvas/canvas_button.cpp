/*
 * Turns pointer events and the mouse position into one of four looks and tints the target graphic
 * to match. The pointer handlers only record whether the button is held and whether the pointer is
 * over it, then call Evaluate, which picks the look and calls DoStateTransition when it changes.
 * Update evaluates each frame as well, because the hover comes from the mouse position and not
 * from an event.
 */
#include "uikit/canvas/canvas_button.h"

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "uikit/canvas/canvas_graphic.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {

REGISTER_STRUCT(ColorBlock, normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier, fadeDuration);
REGISTER_COMPONENT(CanvasButton, Component, interactable, onClick, targetGraphic, colors);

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
  bool hovered = false;
  // While held, hover is not looked up: dragging off the button gives Normal, and dragging back on
  // gives Pressed again.
  if (targetGraphic && !down_) {
    if (const Ref<Camera> camera = RectTransform::CameraFor(*this))
      hovered = Contains(camera->ScreenToWorldPoint(Vector3(Input::MousePosition(), 0)).XY());
  }
  // The first match wins, so a button that is not interactable stays Disabled even while it is
  // held.
  const SelectionState wanted = !interactable      ? SelectionState::Disabled
                                : down_ && inside_ ? SelectionState::Pressed
                                : hovered          ? SelectionState::Highlighted
                                                   : SelectionState::Normal;
  if (wanted != state_ || instant) DoStateTransition(wanted, instant);
}

void CanvasButton::DoStateTransition(SelectionState state, bool instant) {
  state_ = state;
  if (!targetGraphic) return;
  // Indexed by SelectionState, so the order here must be that of the enum.
  const Color tints[] = {colors.normalColor, colors.highlightedColor, colors.pressedColor, colors.disabledColor};
  const Color tint = tints[static_cast<int>(state)];
  const float m = colors.colorMultiplier;
  // The multiplier scales alpha too: a disabled alpha of 0.5 with a multiplier of 2 gives 1.
  targetGraphic->SetTint({tint.r * m, tint.g * m, tint.b * m, tint.a * m});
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
  // OnClick's listeners run before the bindings; a binding without a target is skipped.
  for (const PointerBinding& binding : onClick) {
    if (binding.target) binding.target->SendMessage(binding.method, binding.argument);
  }
}

}  // namespace kivo
