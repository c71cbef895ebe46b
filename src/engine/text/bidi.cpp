#include "engine/text/bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "engine/text/utf8.h"

namespace kivo {
namespace {

/// A neutral character that holds a placeholder's place while the line is reordered.
constexpr FriBidiChar kStandIn = 0xFFFC;

bool IsPathLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'~' || c == U'/' ||
         c == U'.' || c == U'_' || c == U'-';
}

bool IsLatinLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

/// A folder, a file or a setting named in a right-to-left text, such as ~/.local/share/kivo, services.conf or
/// XDG_DATA_HOME: a run of plain letters that holds a slash, an underscore, or a dot between two letters. Its leading
/// tilde and dots would otherwise go with the Arabic around it, to the far end of the path. A dot that ends a
/// sentence is not part of it.
size_t PathLength(std::u32string_view text) {
  size_t length = 0;
  while (length < text.size() && IsPathLetter(text[length])) ++length;
  while (length > 0 && text[length - 1] == U'.') --length;
  bool named = false;
  for (size_t i = 0; i < length; ++i) {
    const char32_t c = text[i];
    named = named || c == U'/' || c == U'_' ||
            (c == U'.' && i > 0 && i + 1 < length && IsLatinLetter(text[i - 1]) && IsLatinLetter(text[i + 1]));
  }
  return named ? length : 0;
}

size_t PlaceholderLength(std::u32string_view text) {
  if (text.size() >= 3 && text[0] == U'{' && text[1] >= U'0' && text[1] <= U'9') {
    const size_t close = text.find(U'}');
    if (close != text.npos) return close + 1;
  }
  return PathLength(text);
}

std::u32string ReorderLine(std::u32string_view line) {
  std::vector<FriBidiChar> logical;
  std::vector<std::u32string_view> placeholders;
  while (!line.empty()) {
    const size_t length = PlaceholderLength(line);
    logical.push_back(length > 0 ? kStandIn : FriBidiChar{line[0]});
    placeholders.push_back(line.substr(0, length));
    line.remove_prefix(std::max<size_t>(length, 1));
  }
  std::vector<FriBidiChar> visual(logical.size());
  std::vector<FriBidiStrIndex> source(logical.size());
  FriBidiParType direction = FRIBIDI_PAR_WRTL;
  if (!fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()), &direction, visual.data(), nullptr,
                       source.data(), nullptr)) {
    return {logical.begin(), logical.end()};
  }
  std::u32string result;
  for (size_t i = 0; i < visual.size(); ++i) {
    if (const std::u32string_view placeholder = placeholders[source[i]]; !placeholder.empty()) {
      result += placeholder;
    } else if (visual[i] != FRIBIDI_CHAR_FILL) {  // A ligature leaves a filler where its second letter stood.
      result += static_cast<char32_t>(visual[i]);
    }
  }
  return result;
}

}  // namespace

std::string ToVisualOrder(std::string_view logical) {
  const std::u32string text = DecodeUtf8(logical);
  std::u32string visual;
  for (const std::u32string_view line : SplitLines(text)) {
    visual += HasRightToLeftLetters(line) ? ReorderLine(line) : std::u32string(line);
    visual += U'\n';
  }
  visual.pop_back();
  return EncodeUtf8(visual);
}

bool HasRightToLeftLetters(std::u32string_view text) {
  return std::ranges::any_of(text, [](char32_t c) {
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    return type == FRIBIDI_TYPE_AL || type == FRIBIDI_TYPE_RTL;
  });
}

}  // namespace kivo
