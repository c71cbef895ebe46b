#pragma once

#include "core/objects/component_container.h"

namespace kivo {

/// A grey figure beyond the end of the street view that stands for a character further along; it glides to its
/// place.
class CharacterSilhouette : public ComponentContainer {
 public:
  static constexpr float VISIBILITY_OFFSET = 1.5f;

  /// The local x that it glides to.
  float SidewalkPosition = 0;

 protected:
  void OnEnable() override;
  void ManagedUpdate() override;
};

}  // namespace kivo
