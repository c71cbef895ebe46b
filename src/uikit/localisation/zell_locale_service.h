#pragma once

#include "uikit/toolkit/ikivo_ui_locale_service.h"

namespace kivo {

/// Lets the view toolkit's texts break lines and measure themselves as every other text of the game does.
class ZellLocaleService : public IKivoUILocaleService {
 public:
  std::string GetStringConstrainedToWidth(std::string_view text, const Font& font, float fontSize,
                                          float width) override;
  std::string GetLanguage() override;
  Vector2 CalculateTextDimensions(std::string_view text, const Font& font, float fontSize) override;
};

}  // namespace kivo
