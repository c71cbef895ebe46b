#pragma once

#include <filesystem>

#include "engine/graphics/image.h"

namespace kivo::test {

/// What the independent renderer makes of an SVG file at this size, on white.
Image RsvgPicture(const std::filesystem::path& file, int width, int height);

/// The share of pixels where some channel differs by more than `tolerance` (0 to 1). Raises for pictures of two sizes.
float ShareDiffering(const Image& a, const Image& b, float tolerance);

}  // namespace kivo::test
