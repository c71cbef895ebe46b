#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class NineSliceSVGMesh;

/// Stretches a nine-slice graphic to its layout rectangle.
class SVGNineSliceFitter : public Behaviour {
 public:
  Ref<NineSliceSVGMesh> nineSlicer;

  // TODO(RectTransform): call this with the rectangle's size whenever that changes.
  void OnRectangleResized(Vector2 size);
};

}  // namespace kivo
