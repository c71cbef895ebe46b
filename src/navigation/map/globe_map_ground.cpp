/*
 * Swaps the materials of a ground mesh for the map's skewed ones. Awake makes the ground the
 * listener of its SVG art and runs the first swap itself; OverrideShaderUpdate then turns each
 * material's shader name and the unlit flag into a key for a table that all grounds share. The
 * table is built at first use and lasts until ResetGlobalSettings. A ground is swapped once, and
 * later calls change nothing.
 */
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/scene/application.h"
#include "navigation/map/map_materials.h"
#include "navigation/map/skewable_map_object.h"
#include "render/mesh/svg_mesh_component.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

namespace {

// The attribute leaves out the destructor at exit, so the materials aren't released during
// shutdown.
std::optional<GlobeMapGround::Settings>& Shared() {
  [[clang::no_destroy]] static std::optional<GlobeMapGround::Settings> globalSettings;
  return globalSettings;
}

}  // namespace

REGISTER_COMPONENT(GlobeMapGround, Behaviour);

// References from GlobalSettings end here, and the next call builds the table anew. Grounds
// already set up keep their materials.
void GlobeMapGround::ResetGlobalSettings() { Shared().reset(); }

GlobeMapGround::Settings& GlobeMapGround::GlobalSettings() {
  if (Shared()) return *Shared();
  Settings& settings = Shared().emplace();
  const Ref<Material> opaque = LoadMapMaterial("Materials/MapSkewedGroundOpaque");
  const Ref<Material> transparent = LoadMapMaterial("Materials/MapSkewedGroundTransparent");
  auto& lookup = settings.MaterialLookup;
  // A key is a sum: 2 for transparent, 4 for gradient, 8 for lit. All eight sums are filled in.
  lookup.Add(0, opaque);
  lookup.Add(4, MapMaterialVariant(opaque, {"GRADIENT"}));
  lookup.Add(8, MapMaterialVariant(opaque, {"LIT"}));
  lookup.Add(12, MapMaterialVariant(opaque, {"GRADIENT", "LIT"}));
  lookup.Add(2, transparent);
  lookup.Add(14, MapMaterialVariant(transparent, {"GRADIENT", "LIT"}));
  lookup.Add(6, MapMaterialVariant(transparent, {"GRADIENT"}));
  lookup.Add(10, MapMaterialVariant(transparent, {"LIT"}));
  return settings;
}

void GlobeMapGround::Awake() {
  const Ref<SvgMeshInterface> svg = GetComponent<SvgMeshInterface>();
  if (!svg) return;
  svg->ShaderOverrideListener = this;
  // The art may have chosen its materials before this became its listener.
  OverrideShaderUpdate(svg->isUnlit, svg->isInWater, false);
}

void GlobeMapGround::OverrideShaderUpdate(bool unlit, bool /*inWater*/, bool /*tryForceUpdate*/) {
  // A second pass would read the shader names of the replacements instead of the art's own.
  if (!Application::IsPlaying() || isSetup) return;
  Settings& settings = GlobalSettings();
  if (!meshRenderer) {
    if (const Ref<SvgMeshInterface> svg = GetComponent<SvgMeshInterface>()) {
      if (const Ref<SVGMeshComponent> component = svg->MeshComponent()) meshRenderer = component->GetMeshRenderer();
    }
    if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
  }
  // isSetup stays false here, so a later call can try again once there is a renderer.
  if (!meshRenderer) return;
  List<Ref<Material>> materials = meshRenderer->SharedMaterials;
  for (Ref<Material>& material : materials) {
    if (!material) continue;
    const std::string& name = material->GetShader()->Name;
    // A lit material whose shader name holds "_transparent" and "_gradient" gets 2 + 8 + 4 = 14.
    int flags =
        (name.find("_transparent") != std::string::npos) || (name.find("Transparent") != std::string::npos) ? 2 : 0;
    if (!unlit) flags += 8;
    if ((name.find("_gradient") != std::string::npos) || (name.find("Gradient") != std::string::npos)) flags += 4;
    const Ref<Material>* replacement = settings.MaterialLookup.Find(flags);
    material = replacement ? *replacement : nullptr;
  }
  meshRenderer->SetSharedMaterials(materials);
  isSetup = true;
}

const List<Ref<Material>>& GlobeMapGround::GetOrMakeOverriddenMaterials() {
  // Static, so that the returned reference stays valid when there is no renderer.
  static const List<Ref<Material>> none;
  return meshRenderer ? meshRenderer->SharedMaterials : none;
}

}  // namespace kivo
