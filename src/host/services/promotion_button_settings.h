#pragma once

#include <string>
#include <tuple>
#include <utility>

namespace kivo {

/// What the cross-promotion service says of the start screen's promotion button, at its path, under its keys in their
/// order: the address of the button's picture and its size ("small", "medium" or "large"). The local services write
/// it; the start screen reads it.
struct PromotionButtonSettings {
  static constexpr const char* kPath = "/api/settings";

  std::string icon_image;
  std::string icon_size;

  static constexpr std::tuple kKeys{std::pair{"icon_image", &PromotionButtonSettings::icon_image},
                                    std::pair{"icon_size", &PromotionButtonSettings::icon_size}};
};

}  // namespace kivo
