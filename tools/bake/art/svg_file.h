#pragma once

#include <filesystem>
#include <string>

#include "engine/vector/svg/document.h"

namespace kivo::bake {

/// Throws BakeError with the file, the line and the reason.
svg::Document ReadSvg(const std::filesystem::path& file, const svg::ParseOptions& options = {});

/// A PNG file's bytes: the first frame on nothing, at the size that the SVG's width and height give.
std::string RenderPng(const std::filesystem::path& file);

/// A PNG file's bytes: the first frame, 512 pixels wide on white.
std::string RenderPreviewPng(const std::filesystem::path& file);

}  // namespace kivo::bake
