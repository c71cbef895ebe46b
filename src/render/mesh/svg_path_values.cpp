#include "render/mesh/svg_path_values.h"

#include <tuple>
#include <utility>

#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "render/mesh/svg_mesh_component.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

REGISTER_STRUCT(SvgPathValues, BundleName, Filename32);

namespace {

// The graphic as the values name it and as the component answers it.
constexpr std::tuple kGraphic{std::pair{&SvgPathValues::BundleName, &SVGMeshComponent::SVGBundle},
                              std::pair{&SvgPathValues::Filename32, &SVGMeshComponent::SVGFilename32}};

}  // namespace

void SvgPathValues::SaveSVGPathValues(const Ref<SVGMeshComponent>& component) { CopyInto(*this, *component, kGraphic); }

void SvgPathValues::LoadSVGPathValues(const Ref<SvgMeshInterface>& svg) const { svg->SetMesh(BundleName, Filename32); }

}  // namespace kivo
