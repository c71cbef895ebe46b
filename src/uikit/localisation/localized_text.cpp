/*
 * Looks up a localization key through Locale once, in Start, and writes the result into the text
 * that the component refers to or, for LocalizedTextView, into itself. Components with a missing
 * reference do nothing. No code here follows a later change of language.
 */
#include "uikit/localisation/localized_text.h"

#include <stdexcept>

#include "engine/data/register.h"
#include "engine/text/text_mesh.h"
#include "engine/text/utf8.h"
#include "uikit/localisation/locale_service.h"

namespace kivo {

REGISTER_COMPONENT(LocalizeTextMesh, Component, localizationKey, textMesh, wrapWidth);
REGISTER_COMPONENT(LocalizeTextView, Component, localizationKey, textView);
REGISTER_COMPONENT(LocalizeUIText, Component, localizationKey, caseModifier, textView);
REGISTER_COMPONENT(LocalizedTextView, KivoTextView);

void LocalizeTextMesh::Start() {
  if (!textMesh) return;
  textMesh->Text = wrapWidth > 0
                       ? Locale::GetLocalizedStringConstrainedToWidth(
                             localizationKey, localizationKey, textMesh->Style.font, textMesh->FontSize, kWrapWidth)
                       : Locale::GetLocalizedString(localizationKey);
}

void LocalizeTextView::Start() {
  if (textView) textView->SetText(Locale::GetLocalizedString(localizationKey));
}

// Fills only an empty reference, so a label that was assigned by hand is kept.
void LocalizeUIText::OnValidate() {
  if (!textView) textView = GetComponent<TextMesh>();
}

void LocalizeUIText::Start() {
  if (textView)
    textView->Text = CaseModifierExtensions::Apply(caseModifier, Locale::GetLocalizedString(localizationKey));
}

std::string CaseModifierExtensions::Apply(LocalizeUIText::CaseModifier modifier, std::string_view text) {
  switch (modifier) {
    case LocalizeUIText::CaseModifier::Normal: return std::string(text);
    case LocalizeUIText::CaseModifier::ToUpper: return ToUpperUtf8(text, Locale::GetLanguage());
    case LocalizeUIText::CaseModifier::ToLower: return ToLowerUtf8(text, Locale::GetLanguage());
  }
  // Reached only by a value outside the three cases, such as a number cast to the enum, since each
  // case returns.
  throw std::out_of_range("modifier");
}

void LocalizedTextView::Start() {
  KivoTextView::Start();
  // `text` holds the key before this line and the translation after it, so a second run would look
  // up the translation as a key.
  SetText(Locale::GetLocalizedString(text));
}

}  // namespace kivo
