#pragma once

#include <string_view>

namespace kivo {

inline constexpr const char* kSharedBundle = "Zadoziz";
inline constexpr const char* kAppBundle = "Dollhouse";

/// The bundle that holds the graphic of this name.
const char* BundleOfArt(std::string_view name);

}  // namespace kivo
