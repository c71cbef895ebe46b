/*
 * Looks headers up with a linear search that ignores case.
 */
#include "engine/web/http.h"

#include <algorithm>
#include <cctype>

namespace kivo {

std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name) {
  // Takes an unsigned char, since `std::tolower` is undefined for negative values.
  const auto lower = [](unsigned char letter) { return std::tolower(letter); };
  for (const auto& [key, value] : headers) {
    if (std::ranges::equal(key, name, {}, lower, lower)) return value;
  }
  return std::nullopt;
}

}  // namespace kivo
