#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/vector/svg/document.h"

namespace kivo::bake {

class Bake;

/// One thing to draw: an SVG file as it stands, or recoloured by a line of its folder's variants.yaml.
struct ArtSource {
  std::string name;
  std::filesystem::path file;
  /// The file, or the variant's line.
  std::string origin;
  svg::ParseOptions options{.only_user_type_classes = true};
};

/// All of content/art. Faulty variants are reported and left out.
std::vector<ArtSource> FindArtSources(Bake& bake);

}  // namespace kivo::bake
