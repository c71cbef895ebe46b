#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"

namespace kivo::bake {

/// A PNG file's bytes, from pixels with the bottom row first.
std::string EncodePng(int width, int height, std::vector<Color32> pixels);

}  // namespace kivo::bake
