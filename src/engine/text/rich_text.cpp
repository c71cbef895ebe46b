/*
 * Takes the tags out of a text and gives each remaining character the look of the tags open around
 * it. ParseRichText walks the decoded text once and hands what lies between a '<' and the next '>'
 * to OpenTags, which either changes its state or refuses, and then the '<' is kept as a plain
 * character. Characters and looks are appended in pairs, so both lists share their indices.
 */
#include "engine/text/rich_text.h"

#include <charconv>
#include <optional>

#include "engine/text/utf8.h"

namespace kivo {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"black", "#000000"}, {"white", "#ffffff"},  {"grey", "#808080"},    {"red", "#ff0000"},
    {"green", "#008000"}, {"lime", "#00ff00"},   {"blue", "#0000ff"},    {"yellow", "#ffff00"},
    {"cyan", "#00ffff"},  {"orange", "#ffa500"}, {"magenta", "#ff00ff"}, {"purple", "#800080"},
};

std::optional<Color> ParseTagColor(std::string_view value) {
  for (const auto& [name, digits] : kNamedColors) {
    if (value == name) value = digits;
  }
  if (!value.starts_with('#') || (value.size() != 7 && value.size() != 9)) return std::nullopt;
  uint32_t rgba = 0;
  // The digits must be used up to the end, so "#12x456" is refused although its first two digits
  // can be read.
  if (std::from_chars(value.begin() + 1, value.end(), rgba, 16).ptr != value.end()) return std::nullopt;
  // Six digits get a full alpha, "#ffa500" becoming 0xFFA500FF, so the shifts below serve both
  // lengths.
  if (value.size() == 7) rgba = rgba << 8 | 0xFF;
  const auto channel = [&](int shift) { return static_cast<float>(rgba >> shift & 0xFF) / 255; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

/// The tags that are open at a place in the text.
struct OpenTags {
  std::vector<Color> colors;
  // Counts, not flags: in "<b><b>x</b>y</b>" the y is still bold.
  int bold = 0;
  int italic = 0;

  bool Apply(std::string_view tag) {
    constexpr std::string_view kColor = "color=";
    if (tag == "b" || (tag == "/b" && bold > 0)) {
      bold += tag == "b" ? 1 : -1;
    } else if (tag == "i" || (tag == "/i" && italic > 0)) {
      italic += tag == "i" ? 1 : -1;
    } else if (tag == "/color" && colors.size() > 1) {
      // The first entry is the style's own colour and stays, so back() and front() have something
      // to return.
      colors.pop_back();
    } else if (auto color = tag.starts_with(kColor) ? ParseTagColor(tag.substr(kColor.size())) : std::nullopt) {
      color->a *= colors.front().a;  // A fading text takes its coloured words along.
      colors.push_back(*color);
    } else {
      return false;
    }
    return true;
  }
};

}  // namespace

RichText ParseRichText(std::string_view text, const TextStyle& style) {
  const bool bold = style.fontStyle == FontStyle::Bold || style.fontStyle == FontStyle::BoldAndItalic;
  const bool italic = style.fontStyle == FontStyle::Italic || style.fontStyle == FontStyle::BoldAndItalic;
  const std::u32string source = DecodeUtf8(text);
  OpenTags open{.colors = {style.color}};
  RichText result;
  for (size_t at = 0; at < source.size(); ++at) {
    if (style.richText && source[at] == U'<') {
      const size_t close = source.find(U'>', at);
      if (close != source.npos && open.Apply(EncodeUtf8(source.substr(at + 1, close - at - 1)))) {
        // The loop's own step then moves past the '>'.
        at = close;
        continue;
      }
    }
    result.characters += source[at];
    result.looks.push_back({open.colors.back(), bold || open.bold > 0, italic || open.italic > 0});
  }
  return result;
}

}  // namespace kivo
