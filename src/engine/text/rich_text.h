#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_style.h"

namespace kivo {

/// How one character is drawn.
struct CharacterLook {
  Color color;
  bool bold = false;
  bool italic = false;
};

/// A text with its tags taken out, and the look that they gave each character.
struct RichText {
  std::u32string characters;
  std::vector<CharacterLook> looks;
};

/// What is not a known tag stays in the text.
RichText ParseRichText(std::string_view text, const TextStyle& style);

}  // namespace kivo
