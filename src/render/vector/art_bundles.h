#pragma once

#include <string_view>

namespace kivo {

inline constexpr const char* kSharedBundle = "Zadoziz";
inline constexpr const char* kAppBundle = "Dollhouse";
/// The names of all graphics, one to a line, for suggesting the nearest to a mistyped one.
inline constexpr const char* kArtNamesResource = "art_names";

/// The bundle that holds the graphic of this name.
inline const char* BundleOfArt(std::string_view name) {
  for (const std::string_view theme : {"ui/", "system/", "characters/", "effects/"}) {
    if (name.starts_with(theme)) return kSharedBundle;
  }
  return kAppBundle;
}

}  // namespace kivo
