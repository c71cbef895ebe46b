#pragma once

// The small grammars inside SVG attributes. Whatever is malformed throws SvgError.

#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/vector/affine.h"

namespace kivo::svg {

/// Reads through a list of numbers and letters, skipping the blanks and commas between them.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  bool AtEnd() { return Rest().empty(); }
  bool AtNumber();
  float Number();
  Vector2 Point();
  char Letter();
  std::string_view Rest();

 private:
  std::string_view rest_;
};

std::vector<float> ParseNumbers(std::string_view text);
/// A number with an optional unit. A percentage is taken of `whole`.
float ParseLength(std::string_view text, float whole);
/// A number or percentage, held to 0..1.
float ParseShare(std::string_view text);
Affine ParseTransform(std::string_view text);
Color32 ParseColor(std::string_view text);

}  // namespace kivo::svg
