#pragma once

#include <optional>

#include "core/identity/id_component.h"

namespace kivo {

/// Finds the id behind a hash, which is all that files up to version 19 kept of some references.
class IDComponentHashesMigrationHelper {
 public:
  static std::optional<IDcomponent> ReverseIDHash(int32_t hash);
  /// The hash of the scene's id 0.
  static int32_t ComputeSceneHash(std::string_view sceneTitle);
};

}  // namespace kivo
