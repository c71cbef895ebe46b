#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kivo {

/// Standard Base64, with padding.
std::string Base64Encode(std::string_view bytes);
/// None for text that is not standard Base64: a character outside the alphabet, a length that is no multiple of four,
/// or padding anywhere but at the end.
std::optional<std::string> Base64Decode(std::string_view text);

/// The text as one segment of a URL's path: every byte but letters, digits and "-._~" as %XX, and a segment of dots
/// alone too, so that "/", "?", "#" and ".." stay inside the segment.
std::string PercentEncodePathSegment(std::string_view text);

}  // namespace kivo
