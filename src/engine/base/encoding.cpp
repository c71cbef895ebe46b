/*
 * Turns bytes into text that can travel where raw bytes cannot, and Base64 back into bytes. Both
 * Base64 directions work on groups of 24 bits, three bytes against four characters, and rest on
 * the same alphabet, from which the decoding table is derived. The functions keep no state between
 * calls.
 */
#include "engine/base/encoding.h"

#include <array>

namespace kivo {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> DecodingTable() {
  std::array<int, 256> table{};
  // The value -1 marks characters outside the alphabet, which Base64Decode refuses. The padding
  // sign is among them, so it must be handled before the lookup.
  table.fill(-1);
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t at = 0; at < bytes.size(); at += 3) {
    const size_t left = bytes.size() - at;
    uint32_t group = static_cast<unsigned char>(bytes[at]) << 16;
    if (left > 1) group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[at + 2]);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    // Bytes that are lacking count as zero bits in the group and show as padding: "M" alone gives
    // "TQ==", two bytes give one padding sign.
    text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    text += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  static constexpr std::array<int, 256> kTable = DecodingTable();
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t at = 0; at < text.size(); at += 4) {
    const bool last = at + 4 == text.size();
    int padding = 0;
    uint32_t group = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text[at + i];
      if (c == '=') {
        // Only the last one or two characters of the text may be padding.
        if (!last || i < 2) return std::nullopt;
        ++padding;
        // The shift keeps the earlier characters at their places in the 24 bits, so "TQ==" becomes
        // 0x4D0000 and yields its single byte from the top.
        group <<= 6;
        continue;
      }
      // Refuses a character that follows padding, as in "TQ=A".
      if (padding > 0) return std::nullopt;
      const int value = kTable[static_cast<unsigned char>(c)];
      if (value < 0) return std::nullopt;
      group = (group << 6) | static_cast<uint32_t>(value);
    }
    bytes += static_cast<char>((group >> 16) & 255);
    if (padding < 2) bytes += static_cast<char>((group >> 8) & 255);
    if (padding < 1) bytes += static_cast<char>(group & 255);
  }
  return bytes;
}

std::string PercentEncodePathSegment(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  // A segment of dots alone would climb the path.
  if (text == "." || text == "..") return text.size() == 1 ? "%2E" : "%2E%2E";
  std::string encoded;
  for (const char c : text) {
    // Unsigned, because a negative char would give a wrong index into the digits for bytes above
    // 127.
    const unsigned char byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

}  // namespace kivo
