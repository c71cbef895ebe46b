#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class CollisionArea;
class MeshFilter;
class SVGMeshComponent;

/// Stretches its object's graphic without distorting the corners.
class NineSliceSVGMesh : public Behaviour {
 public:
  struct NineSlice {
    Rect outer;
    Rect inner;

    Vector2 Resize(Vector2 point, Rect dstOuter) const;
    static float Remap(float srcMin, float srcMax, float dstMin, float dstMax, float value);
  };

  /// The part that stretches.
  Ref<CollisionArea> sliceRectArea;

  Ref<CollisionArea> GetSliceRectArea() const { return sliceRectArea; }
  /// To a box in the world.
  void ResizeMesh(const Bounds& toBounds);
  void ResizeMeshLocal(Rect dstLocalBounds);
  void HandleMeshChange();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Ref<MeshFilter> meshFilter;
  Ref<SVGMeshComponent> svgMeshComponent;
  List<Vector3> originalVerts;
  List<Vector3> scaledVerts;
  NineSlice slices;
};

}  // namespace kivo
