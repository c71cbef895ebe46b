/*
 * Turns UTF-8 into code points and back, with line splitting and case mapping on top. Malformed
 * input raises nothing: both directions put U+FFFD where there is no valid code point. The case
 * functions decode, map each code point to exactly one other and encode again.
 */
#include "engine/text/utf8.h"

#include <locale.h>
#include <wctype.h>

#include <bit>

namespace kivo {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Indexed by length in bytes: the smallest code point that needs that many. Decoding refuses
// longer spellings by it, and encoding picks the length, where the 0 for one byte ends the search.
constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

bool IsScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

/// `from` becomes `to` instead of what the map makes of it.
std::string MapCase(std::string_view text, wint_t (*map)(wint_t, locale_t), char32_t from = 0, char32_t to = 0) {
  // Made at the first call and kept for all later ones.
  static const locale_t unicode = [] {
    locale_t found = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return found ? found : newlocale(LC_CTYPE_MASK, "C", nullptr);
  }();
  std::u32string points = DecodeUtf8(text);
  for (char32_t& c : points) c = from && c == from ? to : static_cast<char32_t>(map(static_cast<wint_t>(c), unicode));
  return EncodeUtf8(points);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string points;
  points.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    // The leading ones give the length: none is ASCII, one is a continuation byte out of place,
    // and two to four begin a sequence.
    const int length = std::countl_one(lead);
    if (length == 0 || length == 1 || length > 4) {
      points += length == 0 ? char32_t{lead} : kReplacement;
      continue;
    }
    char32_t c = lead & (0x7F >> length);
    int read = 1;
    // For 0xC3 0xA9 the lead leaves 3, and 3 << 6 | 0x29 is U+00E9. A byte that does not continue
    // the sequence is left unread, so it is decoded afresh after the replacement.
    for (; read < length && at < text.size() && (text[at] & 0xC0) == 0x80; ++read) c = c << 6 | (text[at++] & 0x3F);
    points += read == length && c >= kSmallestOfLength[length] && IsScalar(c) ? c : kReplacement;
  }
  return points;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string bytes;
  for (char32_t c : text) {
    if (!IsScalar(c)) c = kReplacement;
    int length = 4;
    while (c < kSmallestOfLength[length]) --length;
    // For two bytes, 0xFF00 >> 2 is 0x3FC0, and the cast to char keeps its low byte, the marker
    // 0xC0.
    const unsigned lead = length == 1 ? 0 : 0xFF00U >> length;
    bytes += static_cast<char>(lead | c >> 6 * (length - 1));
    for (int rest = length - 2; rest >= 0; --rest) bytes += static_cast<char>(0x80 | (c >> 6 * rest & 0x3F));
  }
  return bytes;
}

std::vector<std::u32string_view> SplitLines(std::u32string_view text) {
  std::vector<std::u32string_view> lines;
  for (size_t end; (end = text.find(U'\n')) != text.npos; text.remove_prefix(end + 1)) {
    lines.push_back(text.substr(0, end));
  }
  // The rest is added even when empty: "a\n" gives "a" and "", and an empty text gives one empty
  // line. The views point into the caller's text.
  lines.push_back(text);
  return lines;
}

namespace {

/// Turkish and Azerbaijani pair dotted i with İ and dotless ı with I.
bool HasDottedI(std::string_view language) {
  const std::string_view base = language.substr(0, language.find_first_of("-_"));
  return base == "tr" || base == "az";
}

}  // namespace

std::string ToUpperUtf8(std::string_view text, std::string_view language) {
  // Passing 0 switches the exception off, and the map alone decides.
  return MapCase(text, towupper_l, HasDottedI(language) ? U'i' : 0, U'\u0130');
}

std::string ToLowerUtf8(std::string_view text, std::string_view language) {
  // Dotted İ is plain i in every language already; only I differs.
  return MapCase(text, towlower_l, HasDottedI(language) ? U'I' : 0, U'\u0131');
}

}  // namespace kivo
