#include "render/mesh/svg_nine_slice_fitter.h"

#include "engine/data/register.h"
#include "engine/graphics/mesh_renderer.h"
#include "render/mesh/nine_slice_svg_mesh.h"
#include "render/mesh/svg_mesh_component.h"

namespace kivo {

REGISTER_COMPONENT(SVGNineSliceFitter, Behaviour, nineSlicer);

void SVGNineSliceFitter::OnRectangleResized(Vector2 size) {
  Bounds box = nineSlicer->GetComponent<SVGMeshComponent>()->GetMeshRenderer()->GetBounds();
  box.size = GetObject()->TransformVector(size);
  nineSlicer->ResizeMesh(box);
}

}  // namespace kivo
