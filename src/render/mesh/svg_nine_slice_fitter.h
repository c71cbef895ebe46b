#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class MeshRenderer;
class NineSliceSVGMesh;

/// Stretches a nine-slice graphic to its layout rectangle.
class SVGNineSliceFitter : public Behaviour {
 public:
  Ref<NineSliceSVGMesh> nineSlicer;

  void OnRectangleResized(Vector2 size);

 protected:
  /// Follows the size of the interface rectangle on the same object.
  void OnEnable() override;
  /// The first fit waits for the graphic, which wakes after this when it lies below.
  void Start() override;

 private:
  void Fit();
  /// The renderer of the nine-slicer's graphic, looked up once; none while the nine-slicer has no graphic.
  Ref<MeshRenderer> targetRenderer();

  Ref<MeshRenderer> _targetRenderer;
  bool started_ = false;
};

}  // namespace kivo
