/*
 * Turns the text of SVG attributes into numbers, lengths, transforms and colours. Scanner keeps a
 * view of the text not yet read and shortens it from the front as numbers and letters are taken,
 * so the text must outlive the scanner. The list, length and rgb() parsers read through it, while
 * the transform parser uses it to step over the separators between functions.
 */
#include "engine/vector/svg/values.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/base/strings.h"
#include "engine/vector/svg/color_names.h"
#include "engine/vector/svg/document.h"

namespace kivo::svg {

namespace {

// A comma counts as just another blank, so "1,,2" reads as two numbers.
constexpr std::string_view kSeparators = " \t\r\n,";
constexpr size_t kQuotedLength = 20;
// Names match exactly, in lower case, and the empty one serves plain numbers. 12pt gives 12 * 96 /
// 72 = 16 pixels.
constexpr std::pair<std::string_view, float> kPixelsPerUnit[] = {
    {"", 1}, {"px", 1}, {"pt", 96.0f / 72}, {"pc", 16}, {"in", 96}, {"mm", 96 / 25.4f}, {"cm", 96 / 2.54f}};

// The count of numbers is part of each match, so no index below can pass the end of v; a known
// name with the wrong count falls through to the throw.
Affine MakeTransform(std::string_view name, const std::vector<float>& v) {
  const size_t count = v.size();
  if (name == "matrix" && count == 6) return {v[0], v[1], v[2], v[3], v[4], v[5]};
  if (name == "translate" && (count == 1 || count == 2)) return Affine::Translation(v[0], count == 2 ? v[1] : 0);
  if (name == "scale" && (count == 1 || count == 2)) return Affine::Scale(v[0], v.back());
  if (name == "rotate" && count == 1) return Affine::Rotation(v[0] * kDegToRad);
  if (name == "rotate" && count == 3) {
    // The rightmost factor acts first: the centre moves to the origin, the turn happens there, and
    // the centre moves back.
    return Affine::Translation(v[1], v[2]) * Affine::Rotation(v[0] * kDegToRad) * Affine::Translation(-v[1], -v[2]);
  }
  if (name == "skewX" && count == 1) return {1, 0, std::tan(v[0] * kDegToRad), 1, 0, 0};
  if (name == "skewY" && count == 1) return {1, std::tan(v[0] * kDegToRad), 0, 1, 0, 0};
  throw SvgError(fmt::format("\"{}\" with {} numbers is no transform", name, count));
}

// Takes three or four values; the fourth is alpha, a share of 1 where the others run to 255. An
// alpha of 0.5 becomes 127.5 and is rounded to 128.
std::optional<Color32> RgbColor(std::string_view arguments) {
  std::vector<uint8_t> channels;
  for (Scanner scanner(arguments); !scanner.AtEnd();) {
    float value = scanner.Number();
    if (scanner.Rest().starts_with('%')) {
      scanner.Letter();
      value *= 2.55f;
    } else if (channels.size() == 3) {
      value *= 255;
    }
    channels.push_back(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
  }
  if (channels.size() == 3) channels.push_back(255);
  if (channels.size() != 4) return {};
  return Color32{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

// With nothing but separators left the search gives npos, and the minimum turns that into the
// whole remaining length.
std::string_view Scanner::Rest() {
  rest_.remove_prefix(std::min(rest_.find_first_not_of(kSeparators), rest_.size()));
  return rest_;
}

// AtEnd skips the separators first, so rest_[0] exists and is the next real character. Only that
// character is looked at: "-x" passes here and fails in Number.
bool Scanner::AtNumber() { return !AtEnd() && std::string_view("+-.0123456789").find(rest_[0]) != std::string::npos; }

float Scanner::Number() {
  if (AtNumber()) {
    // A double, because generators write such things as 1e-50 for zero.
    double value = 0;
    // from_chars accepts no leading plus, so it is stepped over.
    const auto [end, error] = std::from_chars(rest_.data() + (rest_[0] == '+'), rest_.data() + rest_.size(), value);
    // The range test also turns away infinities, and keeps the cast to float within what a float
    // can hold.
    if (error == std::errc() && std::abs(value) < std::numeric_limits<float>::max()) {
      // Stops where the number stops, with no separator needed: "10-5" gives 10 and then -5.
      rest_.remove_prefix(end - rest_.data());
      return static_cast<float>(value);
    }
  }
  throw SvgError(fmt::format("expected a number at \"{}\"", rest_.substr(0, kQuotedLength)));
}

// Braces fix the order of the two reads, x before y; plain call arguments would not.
Vector2 Scanner::Point() { return {Number(), Number()}; }

char Scanner::Letter() {
  if (AtEnd()) throw SvgError("the value ends too early");
  const char letter = rest_[0];
  rest_.remove_prefix(1);
  return letter;
}

std::vector<float> ParseNumbers(std::string_view text) {
  std::vector<float> numbers;
  for (Scanner scanner(text); !scanner.AtEnd();) numbers.push_back(scanner.Number());
  return numbers;
}

// 50% of a whole of 200 gives 100. Anything left after the unit becomes part of its name and so
// matches nothing.
float ParseLength(std::string_view text, float whole) {
  Scanner scanner(text);
  const float value = scanner.Number();
  const std::string_view unit = Trim(scanner.Rest());
  if (unit == "%") return value * whole / 100;
  for (const auto& [name, pixels] : kPixelsPerUnit) {
    if (unit == name) return value * pixels;
  }
  throw SvgError(fmt::format("the unit \"{}\" is not supported", unit));
}

float ParseShare(std::string_view text) { return std::clamp(ParseLength(text, 1), 0.0f, 1.0f); }

// Each function is multiplied on the right, so the last one written acts first: "translate(10)
// scale(2)" takes x = 1 to 12.
Affine ParseTransform(std::string_view text) {
  Affine transform;
  while (!(text = Scanner(text).Rest()).empty() && text != "none") {
    const size_t open = text.find('(');
    // Without an opening bracket this search starts at npos and finds nothing, so one test covers
    // either bracket missing.
    const size_t close = text.find(')', open);
    if (close == std::string_view::npos) throw SvgError(fmt::format("\"{}\" is no transform", text));
    transform =
        transform * MakeTransform(Trim(text.substr(0, open)), ParseNumbers(text.substr(open + 1, close - open - 1)));
    text.remove_prefix(close + 1);
  }
  return transform;
}

Color32 ParseColor(std::string_view text) {
  std::string name = ToLower(Trim(text));
  std::optional<Color32> color;
  if (name.starts_with('#')) {
    color = Color::FromHex(name.substr(1));
  } else if ((name.starts_with("rgb(") || name.starts_with("rgba(")) && name.ends_with(')')) {
    name.pop_back();
    color = RgbColor(name.substr(name.find('(') + 1));
  } else {
    color = Color::FromHex(HexOfColorName(name));
  }
  if (!color) throw SvgError(fmt::format("\"{}\" is no colour", text));
  return *color;
}

}  // namespace kivo::svg
