#pragma once

#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/text/font.h"

namespace kivo {

/// What the view toolkit asks of the application's texts: line breaks, the language and the size of a text.
class IKivoUILocaleService {
 public:
  virtual ~IKivoUILocaleService() = default;
  /// No line wider than `width` world units when set in `font` at `fontSize`.
  virtual std::string GetStringConstrainedToWidth(std::string_view text, const Font& font, float fontSize,
                                                  float width) = 0;
  /// As the table of texts names it, such as "en".
  virtual std::string GetLanguage() = 0;
  virtual Vector2 CalculateTextDimensions(std::string_view text, const Font& font, float fontSize) = 0;
};

/// Fields whose editing a tool may refuse, by the id that the field is tagged with.
class IOptionallyReadOnly {
 public:
  virtual ~IOptionallyReadOnly() = default;
  virtual bool IsReadOnly(int id) = 0;
};

}  // namespace kivo
