#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class NineSliceSVGMesh;

/// Stretches a nine-slice graphic to its layout rectangle.
class SVGNineSliceFitter : public Behaviour {
 public:
  Ref<NineSliceSVGMesh> nineSlicer;

  void OnRectangleResized(Vector2 size);

 protected:
  /// Follows the size of the interface rectangle on the same object.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kivo
