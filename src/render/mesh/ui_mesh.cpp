/*
 * Draws a graphic's mesh, or a plain quad without one, as part of the canvas. A size change runs
 * FitRectangle, which computes the mesh scale and may correct the rectangle; OnPopulateMesh later
 * uses that stored scale for the vertices.
 */
#include "render/mesh/ui_mesh.h"

#include "engine/data/register.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "render/mesh/svg_mesh_component.h"
#include "render/vector/svg_mesh.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {

REGISTER_COMPONENT(UIMesh, CanvasGraphic, Mesh, m_ResizeMode, m_MeshScaleX, m_MeshScaleY, m_Texture);

Ref<Texture> UIMesh::mainTexture() {
  if (!m_Texture) m_Texture = Texture::White();
  return m_Texture;
}

void UIMesh::SetTexture(const Ref<Texture>& texture) {
  if (texture == m_Texture) return;
  m_Texture = texture;
  SetMaterialDirty();
}

void UIMesh::SetResizeMode(ResizeMode newMode, float overrideScaleX, float overrideScaleY) {
  m_ResizeMode = newMode;
  m_MeshScaleX = overrideScaleX;
  m_MeshScaleY = overrideScaleY;
  // Computes the scales for the new mode, so it has to come before Rebuild.
  OnRectTransformDimensionsChange();
  Rebuild();
}

void UIMesh::OnRectTransformDimensionsChange() {
  const Ref<RectTransform> rect = GetComponent<RectTransform>();
  if (rect) {
    const Vector2 size = rect->GetSize();
    const Vector2 fitted = FitRectangle(size);
    // A rectangle already fitted gives back its own size, so a repeated call changes nothing.
    if (Mesh && fitted != size) {
      // The anchors stay; only the size that is added to their span changes.
      rect->sizeDelta += fitted - size;
      rect->Apply();
    }
  }
  CanvasGraphic::OnRectTransformDimensionsChange();
}

void UIMesh::ConfigureMesh() {
  const Ref<SVGMeshComponent> svg = GetComponent<SVGMeshComponent>();
  if (!svg) return;
  if (!svg->IsRenderable())
    svg->SetMesh(SVGMeshResource::ResourceID{svg->SVGBundle(), svg->SVGFilename32()}, true, false);
  // Never released: the interface's few graphics stay for the whole run.
  if (const auto held = SVGMeshResource::Instance().AcquireResource(*svg->SVGResourceID())) Mesh = held->Mesh();
}

Vector2 UIMesh::FitRectangle(Vector2 size) {
  ConfigureMesh();
  if (!Mesh) return size;
  // With FitToGUI, a 4 by 2 mesh in a 200 by 50 rectangle gets scales 50 and 25. The other modes
  // count the mesh as one unit wide and high: keeping the width there makes both scales 200 and
  // the rectangle 200 by 200.
  const Vector2 extent = m_ResizeMode == ResizeMode::FitToGUI ? Mesh->GetBounds().size.XY() : Vector2::One();
  if (m_ResizeMode != ResizeMode::OverrideScale) {
    m_MeshScaleX = size.x / extent.x;
    m_MeshScaleY = size.y / extent.y;
  }
  if (m_ResizeMode == ResizeMode::MaintainAspectKeepGUIWidth) m_MeshScaleY = m_MeshScaleX;
  if (m_ResizeMode == ResizeMode::MaintainAspectKeepGUIHeight) m_MeshScaleX = m_MeshScaleY;
  return {extent.x * m_MeshScaleX, extent.y * m_MeshScaleY};
}

void UIMesh::OnPopulateMesh(kivo::Mesh& geometry) {
  const Color32 tint = color;
  geometry.Clear();
  ConfigureMesh();
  if (!Mesh) return geometry.AddQuad(GetPixelAdjustedRect(), {0, 1, 1, -1}, tint);

  List<Vector3> vertices = Mesh->Vertices();
  for (Vector3& vertex : vertices) vertex = {vertex.x * m_MeshScaleX, vertex.y * m_MeshScaleY, vertex.z};
  List<Color32> colors = Mesh->Colors();
  // Vertices that have a colour keep it; the tint only fills in for missing ones.
  colors.resize(vertices.size(), tint);
  List<Vector2> uv = Mesh->Uv();
  uv.resize(vertices.size());
  List<int> triangles;
  // The submeshes index the same vertex list, so their triangles can be joined without an offset.
  // The result is one list for the single canvas material.
  for (int submesh = 0; submesh < Mesh->SubmeshCount(); ++submesh) triangles.AddAll(Mesh->Triangles(submesh));
  geometry.SetVertices(vertices);
  geometry.SetColors(colors);
  geometry.SetUv(uv);
  geometry.SetTriangles(triangles);
}

}  // namespace kivo
