#pragma once

#include <string>
#include <string_view>

#include "engine/base/error.h"
#include "engine/text/utf8.h"

namespace kivo {

/// How a translated text is capitalised where it is shown.
enum class CaseModifier { Normal, ToUpper, ToLower };

inline std::string Apply(CaseModifier modifier, std::string_view text) {
  switch (modifier) {
    case CaseModifier::Normal: return std::string(text);
    case CaseModifier::ToUpper: return ToUpperUtf8(text);
    case CaseModifier::ToLower: return ToLowerUtf8(text);
  }
  Raise("The argument modifier is out of range: {}", static_cast<int>(modifier));
}

}  // namespace kivo
