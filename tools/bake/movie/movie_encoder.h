#pragma once

#include <filesystem>

#include "bake/movie/animated_svg.h"

namespace kivo::bake {

/// Writes an .mp4 file, on white where the drawing is transparent.
void EncodeMovie(const AnimatedSvg& movie, const AnimatedSvg::Size& size, const std::filesystem::path& target);

}  // namespace kivo::bake
