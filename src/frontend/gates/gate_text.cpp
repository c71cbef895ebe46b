/*
 * Gives a text mesh a field of fixed size: callers fit and break a text against RectInFontUnits,
 * then write font size and text back, and without a mesh the setters do nothing and Text is empty.
 */
#include "frontend/gates/gate_text.h"

#include "engine/data/register.h"
#include "engine/scene/game_object.h"
#include "engine/text/text_mesh.h"

namespace kivo {

REGISTER_COMPONENT(GateText, Component, text, size, resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize);

void GateText::OnValidate() {
  if (!text) text = GetObject()->GetComponent<TextMesh>();
}

Vector2 GateText::RectInFontUnits() const {
  // A text mesh is FontSize x CharacterSize / 10 units tall per em.
  const float unitsPerSize = text ? text->CharacterSize / 10 : 0.1f;
  // With a CharacterSize of 1, a field of 4 by 1 becomes 40 by 10.
  return size / unitsPerSize;
}

void GateText::SetText(const std::string& value) {
  if (text) text->Text = value;
}

const std::string& GateText::Text() const {
  static const std::string kNone;
  return text ? text->Text : kNone;
}

void GateText::SetFontSize(int fontSize) {
  if (text) text->FontSize = fontSize;
}

}  // namespace kivo
