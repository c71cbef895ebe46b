#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/data/node.h"

namespace kivo::bake {

/// The content's templates, assets and scenes with all inheritance worked out: `bake.Shared<ComposedData>()`.
/// It is filled at order 600, written at 700 and loaded as a check at 800; steps in between may change it.
struct ComposedData {
  struct Scene {
    /// Where it lies in the content folder, without extension.
    std::string source;
    Node data;
  };

  /// By resource path.
  std::map<std::string, Node> resources;
  /// By scene path, such as "Locations/Home".
  std::map<std::string, Scene> scenes;
};

}  // namespace kivo::bake
