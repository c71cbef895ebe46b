/*
 * Applies a set colour when an object starts. Three of the components go through SvgMeshInterface
 * and so colour materials, while VertexTint writes into the mesh's vertex colours, at the start
 * only if ApplyOnStart is set.
 */
#include "render/mesh/tints.h"

#include "engine/data/register.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"

namespace kivo {

REGISTER_COMPONENT(ColorTint, Behaviour, color, SVGs);
REGISTER_COMPONENT(SvgMeshTint, Behaviour, TintColor);
REGISTER_COMPONENT(SetBodyMeshColor, Behaviour, Tag, Color);
REGISTER_COMPONENT(VertexTint, Behaviour, tint, ApplyOnStart);

void ColorTint::ApplyColor() {
  for (const Ref<SvgMeshInterface>& svg : SVGs) svg->SetColor(color);
}

void SvgMeshTint::Start() {
  const Ref<SvgMeshInterface> svg = GetComponent<SvgMeshInterface>();
  if (!svg) return Log::Warning("{} could not find SVG Mesh Interface to tint", GetObject()->HierarchyName());
  svg->SetColor(TintColor);
}

// Cached, so the colour is applied again when the shaders are updated for another graphic.
void SetBodyMeshColor::Start() { GetComponent<SvgMeshInterface>()->SetAlternateColor(Color, Tag, true); }

void VertexTint::Start() {
  if (ApplyOnStart) ApplyTint(tint);
}

void VertexTint::ApplyTint(Color32 color) {
  const Ref<Mesh> mesh = GetComponent<MeshFilter>()->OwnMesh();
  // One equal entry for each vertex.
  mesh->SetColors(std::vector(mesh->VertexCount(), color));
}

}  // namespace kivo
