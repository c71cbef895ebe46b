/*
 * Works out an element's style from its parent's. Style::Of copies the inherited style and applies
 * the element's attributes and classes to the copy, so a caller that passes each result down the
 * tree never has to look upwards. Most attributes replace a value, while transform and opacity
 * combine with the inherited one.
 */
#include "engine/vector/svg/style.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <ranges>
#include <span>

#include "engine/vector/svg/document.h"
#include "engine/vector/svg/element.h"
#include "engine/vector/svg/values.h"

namespace kivo::svg {

namespace {

// Each list is in the order of the numbers that its words stand for.
constexpr std::string_view kUserTypes[] = {"default",       "skin",  "hair",      "freckle", "tattoo",
                                           "scar",          "blush", "wrinkle",   "nose",    "background",
                                           "glow-at-night", "glow",  "night-only"};
constexpr std::string_view kFillRules[] = {"nonzero", "evenodd"};
constexpr std::string_view kLineCaps[] = {"butt", "round", "square"};
constexpr std::string_view kLineJoins[] = {"miter", "round", "bevel"};

template <class T>
T Choose(std::string_view word, std::span<const std::string_view> words) {
  // The position in the list is the result, so "evenodd" gives 1. Reordering a list would change
  // the meaning of its words without an error.
  const auto found = std::ranges::find(words, word);
  if (found == words.end()) throw SvgError(fmt::format("\"{}\" is none of {}", word, fmt::join(words, ", ")));
  return static_cast<T>(found - words.begin());
}

}  // namespace

Style Style::Of(const Element& element, Vector2 viewport, const ParseOptions& options) const {
  Style style = *this;
  for (const auto& [name, value] : element.attributes) {
    // The parent's transform stands on the left, so the element's own applies first.
    if (name == "transform") style.transform = transform * ParseTransform(value);
    if (name == "fill") style.fill = value;
    if (name == "stroke") style.stroke = value;
    if (name == "color") style.color = value;
    // Multiplies, so 0.5 inside 0.5 gives 0.25, whereas the fill and stroke opacities below
    // replace the inherited value. Draw recognises a new fade by this number getting smaller.
    if (name == "opacity") style.opacity *= ParseShare(value);
    if (name == "fill-opacity") style.fill_opacity = ParseShare(value);
    if (name == "stroke-opacity") style.stroke_opacity = ParseShare(value);
    if (name == "fill-rule") style.fill_rule = Choose<FillRule>(value, kFillRules);
    if (name == "stroke-width") style.pen.width = ParseLength(value, DiagonalOf(viewport));
    if (name == "stroke-linecap") style.pen.cap = Choose<LineCap>(value, kLineCaps);
    if (name == "stroke-linejoin") style.pen.join = Choose<LineJoin>(value, kLineJoins);
    if (name == "stroke-miterlimit") style.pen.miter_limit = ParseLength(value, 1);
    // Any other word, "collapse" included, hides the element.
    if (name == "visibility") style.visible = value == "visible";
  }
  for (const auto piece : element.Text("class") | std::views::split(' ')) {
    const std::string_view word(piece.begin(), piece.end());
    const bool is_user_type = std::ranges::find(kUserTypes, word) != std::end(kUserTypes);
    // Normally unknown classes are ignored, so "big hair" selects "hair". With the option set,
    // "big" reaches Choose and throws. Two spaces in a row produce an empty word, which must not
    // count as unknown. If several words match, the last one stands.
    if (is_user_type || (options.only_user_type_classes && !word.empty())) {
      style.user_type = Choose<uint8_t>(word, kUserTypes);
    }
  }
  return style;
}

}  // namespace kivo::svg
