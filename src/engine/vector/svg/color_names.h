#pragma once

#include <string_view>

namespace kivo::svg {

/// The hexadecimal digits of one of SVG's named colours, given in lower case; empty for any other word.
std::string_view HexOfColorName(std::string_view name);

}  // namespace kivo::svg
