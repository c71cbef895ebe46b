/*
 * Keeps the untouched vertices of a graphic and works out every resize from them, so repeated
 * resizes do not add up. A change of the graphic takes new vertices and new slices; if none is
 * there on waking, enabling tries again. World boxes are first brought into the object's own
 * space, then each vertex is moved separately along x and y.
 */
#include "render/mesh/nine_slice_svg_mesh.h"

#include "engine/data/register.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "render/mesh/svg_mesh_component.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(NineSliceSVGMesh, Behaviour, sliceRectArea);

float NineSliceSVGMesh::NineSlice::Remap(float srcMin, float srcMax, float dstMin, float dstMax, float value) {
  return Lerp(dstMin, dstMax, InverseLerp(srcMin, srcMax, value));
}

// The borders keep their size and only the middle stretches. With outer 0 to 10, inner 2 to 8 and
// a destination of 0 to 20, the middle becomes 2 to 18: a point at 1 stays at 1, 5 goes to 10, and
// 9 goes to 19.
Vector2 NineSliceSVGMesh::NineSlice::Resize(Vector2 point, Rect dstOuter) const {
  const Rect target(dstOuter.Min() + inner.Min() - outer.Min(), dstOuter.Size() - outer.Size() + inner.Size());
  const auto along = [](float value, float low, float high, float target_low, float target_high) {
    if (value < low) return value - low + target_low;
    if (value > high) return value - high + target_high;
    return Remap(low, high, target_low, target_high, value);
  };
  return {along(point.x, inner.XMin(), inner.XMax(), target.XMin(), target.XMax()),
          along(point.y, inner.YMin(), inner.YMax(), target.YMin(), target.YMax())};
}

void NineSliceSVGMesh::Awake() {
  svgMeshComponent = GetComponent<SVGMeshComponent>();
  HandleMeshChange();
}

void NineSliceSVGMesh::OnEnable() {
  if (svgMeshComponent) Subscribed.To(svgMeshComponent->OnMeshChange, this, &NineSliceSVGMesh::HandleMeshChange);
  // The graphic may have arrived between waking and now.
  if (originalVerts.empty()) HandleMeshChange();
}

void NineSliceSVGMesh::HandleMeshChange() {
  if (!meshFilter) meshFilter = GetComponent<MeshFilter>();
  // Leaving early keeps the vertices empty, which is what OnEnable and ResizeMeshLocal test for.
  if (!meshFilter || !meshFilter->SharedMesh) return;
  scaledVerts = originalVerts = meshFilter->SharedMesh->Vertices();
  const Bounds& bounds = meshFilter->SharedMesh->GetBounds();
  slices = {Rect(bounds.Min(), bounds.size), Rect(sliceRectArea->GetLocalBottomLeft(), sliceRectArea->GetLocalSize())};
}

void NineSliceSVGMesh::ResizeMeshLocal(Rect dstLocalBounds) {
  if (originalVerts.empty()) return Log::Warning("Trying to resize an uninitialized NineSliceSVGMesh");
  for (int i = 0; i < originalVerts.Count(); ++i) {
    scaledVerts[i] = {slices.Resize(originalVerts[i], dstLocalBounds), originalVerts[i].z};
  }
  meshFilter->OwnMesh()->SetVertices(scaledVerts);
}

void NineSliceSVGMesh::ResizeMesh(const Bounds& toBounds) {
  // The corner is converted as a point and the size as a vector, so the object's position shifts
  // the corner but not the size.
  ResizeMeshLocal(
      Rect(GetObject()->InverseTransformPoint(toBounds.Min()), GetObject()->InverseTransformVector(toBounds.size)));
}

}  // namespace kivo
