/*
 * Edits a line of text on top of a button: a click focuses the field, and while it is focused
 * Update gathers the frame's keys into a new text and hands it to SetText. SetText applies the
 * limit, redraws through Show and raises OnValueChanged. A touch outside, Enter or Escape ends the
 * edit through DeactivateInputField, which raises OnEndEdit.
 */
#include "uikit/canvas/canvas_input_field.h"

#include "engine/data/register.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "uikit/canvas/canvas_label.h"

namespace kivo {

REGISTER_COMPONENT(CanvasInputField, CanvasButton, text, textComponent, placeholder, characterLimit);

namespace {

// Counts the UTF-8 bytes that start a character: "é" is two bytes, the second a continuation byte,
// so it counts as 1.
int CountCharacters(const std::string& text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Removes continuation bytes up to and including the lead byte, so a character is never cut in
// half. Empty text stays empty.
void DropLastCharacter(std::string& text) {
  while (!text.empty()) {
    const bool continuation = (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80;
    text.pop_back();
    if (!continuation) break;
  }
}

}  // namespace

void CanvasInputField::OnEnable() {
  CanvasButton::OnEnable();
  Show();
}

void CanvasInputField::OnDisable() { focused_ = false; }

void CanvasInputField::SetText(std::string value) {
  // A limit of 0 or less means no limit.
  if (characterLimit > 0) {
    while (CountCharacters(value) > characterLimit) DropLastCharacter(value);
  }
  // Setting the same text redraws but does not raise OnValueChanged.
  if (value == text) return Show();
  text = std::move(value);
  Show();
  OnValueChanged(text);
}

void CanvasInputField::ActivateInputField() {
  focused_ = true;
  caret_time_ = 0;
  Show();
}

void CanvasInputField::DeactivateInputField() {
  // Keeps OnEndEdit to one call for each edit.
  if (!focused_) return;
  focused_ = false;
  Show();
  OnEndEdit(text);
}

void CanvasInputField::OnPointerClick(const PointerEventData& event) {
  if (!interactable) return;
  CanvasButton::OnPointerClick(event);
  ActivateInputField();
}

void CanvasInputField::Update() {
  CanvasButton::Update();
  if (!focused_) return;
  // A finger that lands anywhere else ends the edit.
  for (const List<Touch>* touches : {&Input::Touches(), &Input::ClaimedTouches()}) {
    for (const Touch& touch : *touches) {
      if (touch.Phase == TouchPhase::Began && !Contains(ElementWorldPoint(*this, touch.Position)))
        return DeactivateInputField();
    }
  }
  // Both keys keep the text as it is, and anything else typed in that frame is not added.
  if (Input::KeyWentDown(Key::Enter) || Input::KeyWentDown(Key::Escape)) return DeactivateInputField();
  std::string next = text;
  if (Input::KeyWentDown(Key::Backspace)) DropLastCharacter(next);
  if (Input::KeyWentDown(Key::Paste)) next += Input::Clipboard();
  for (const char c : Input::TypedText()) {
    if (c != '\n' && c != '\r') next += c;
  }
  if (next != text) {
    // Restarts the blink so that the caret shows right after a change.
    caret_time_ = 0;
    SetText(next);
  }
  // The caret shows in even half seconds: at 0.3 s, 0.6 truncates to 0 and it shows; at 0.7 s, 1.4
  // truncates to 1 and it is hidden. The label is redrawn only when this flips.
  const bool caret_was = static_cast<int>(caret_time_ * 2) % 2 == 0;
  caret_time_ += Time::UnscaledDelta();
  if ((static_cast<int>(caret_time_ * 2) % 2 == 0) != caret_was) Show();
}

void CanvasInputField::Show() {
  if (placeholder) placeholder->SetActive(text.empty() && !focused_);
  if (!textComponent) return;
  const bool caret = focused_ && static_cast<int>(caret_time_ * 2) % 2 == 0;
  textComponent->SetText(text + (caret ? "|" : focused_ ? " " : ""));
}

}  // namespace kivo
