#pragma once

#include <string>
#include <string_view>

namespace kivo {

/// How many bytes the UTF-8 sequence has that starts with this one. A stray byte stands for itself.
inline int Utf8SequenceLength(char first) {
  const auto byte = static_cast<unsigned char>(first);
  return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
}

/// Save files count, and once hashed, text in UTF-16 units.
inline std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  while (!text.empty()) {
    const std::string_view sequence = text.substr(0, Utf8SequenceLength(text[0]));
    text.remove_prefix(sequence.size());
    char32_t code = static_cast<unsigned char>(sequence[0]) & (sequence.size() == 1 ? 0xFF : 0x7F >> sequence.size());
    for (const char byte : sequence.substr(1)) code = code << 6 | (byte & 0x3F);
    if (sequence.size() == 4) {
      units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      code = 0xDC00 + (code & 0x3FF);
    }
    units += static_cast<char16_t>(code);
  }
  return units;
}

}  // namespace kivo
