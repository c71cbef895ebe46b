#include "render/mesh/svg_path_values.h"

#include "engine/data/register.h"
#include "render/mesh/svg_mesh_component.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

REGISTER_STRUCT(SvgPathValues, BundleName, Filename32);

void SvgPathValues::SaveSVGPathValues(const Ref<SVGMeshComponent>& component) {
  BundleName = component->SVGBundle();
  Filename32 = component->SVGFilename32();
}

void SvgPathValues::LoadSVGPathValues(const Ref<SvgMeshInterface>& svg) const { svg->SetMesh(BundleName, Filename32); }

}  // namespace kivo
