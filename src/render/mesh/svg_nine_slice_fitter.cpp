/*
 * Passes the size of the layout rectangle on to the nine-slicer, at the start, on later enabling
 * and whenever the rectangle is resized.
 */
#include "render/mesh/svg_nine_slice_fitter.h"

#include "engine/data/register.h"
#include "engine/graphics/mesh_renderer.h"
#include "render/mesh/nine_slice_svg_mesh.h"
#include "render/mesh/svg_mesh_component.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {

REGISTER_COMPONENT(SVGNineSliceFitter, Behaviour, nineSlicer);

void SVGNineSliceFitter::OnEnable() {
  if (const Ref<RectTransform> rect = GetComponent<RectTransform>())
    Subscribed.To(rect->OnResized, this, &SVGNineSliceFitter::OnRectangleResized);
  // On the first enabling started_ is still false and Start does the fitting; later enablings fit
  // here at once.
  if (started_) Fit();
}

void SVGNineSliceFitter::Start() {
  started_ = true;
  Fit();
}

void SVGNineSliceFitter::Fit() {
  if (const Ref<RectTransform> rect = GetComponent<RectTransform>()) OnRectangleResized(rect->GetSize());
}

Ref<MeshRenderer> SVGNineSliceFitter::targetRenderer() {
  if (_targetRenderer || !nineSlicer) return _targetRenderer;
  if (const Ref<SVGMeshComponent> graphic = nineSlicer->GetComponent<SVGMeshComponent>()) {
    _targetRenderer = graphic->GetMeshRenderer();
  }
  return _targetRenderer;
}

void SVGNineSliceFitter::OnRectangleResized(Vector2 size) {
  const Ref<MeshRenderer> renderer = targetRenderer();
  if (!renderer) return;
  Bounds box = renderer->GetBounds();
  // The rectangle's size is in the object's own units, so its transform is applied first. The rest
  // of the box stays as the renderer reports it.
  box.size = GetObject()->TransformVector(size);
  nineSlicer->ResizeMesh(box);
}

}  // namespace kivo
