/*
 * Forwards the view toolkit's requests for wrapping, measuring and the current language to Locale
 * and keeps no state of its own, so both kinds of text follow the same line breaking rules.
 */
#include "uikit/localisation/zell_locale_service.h"

#include "uikit/localisation/locale_service.h"

namespace kivo {

std::string ZellLocaleService::GetStringConstrainedToWidth(std::string_view text, const Font& font, float fontSize,
                                                           float width) {
  return Locale::GetStringConstrainedToWidth(text, font, fontSize, width);
}

std::string ZellLocaleService::GetLanguage() { return Locale::GetLanguage(); }

Vector2 ZellLocaleService::CalculateTextDimensions(std::string_view text, const Font& font, float fontSize) {
  return Locale::CalculateTextDimensions(text, font, fontSize);
}

}  // namespace kivo
