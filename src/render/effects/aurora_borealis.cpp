/*
 * Builds a ribbon as a flat grid of vertices and hands its wave settings to the aurora shader.
 * Awake runs UpdateShaderVariables, which finds or adds the mesh filter and renderer that OnEnable
 * and GenerateMesh use without a check, so it must come first. Enabled ribbons share one static
 * list of renderers, through which they are shown or hidden together. A later change to the fields
 * shows once UpdateShaderVariables or GenerateMesh runs again; size matters to both.
 */
#include "render/effects/aurora_borealis.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"

namespace kivo {

REGISTER_STRUCT(AuroraBorealis::HorizontalEdge, PositionYMesh, Color);
REGISTER_COMPONENT(AuroraBorealis, Behaviour, material, size, alphaMod, edgeVerticalCount, edgesHorizontal, speed,
                   strength, frequency, noiseFactor, bendFactor, upwardPullTolerance, upwardPullStrength,
                   useGlobeMapCurvature);

void AuroraBorealis::OnEnable() { Subscribed.Join(auroraRenderers, meshRenderer.Get()); }

void AuroraBorealis::ToggleAuroraRenderers(bool enable) {
  for (const Ref<MeshRenderer>& renderer : auroraRenderers) renderer->SetEnabled(enable);
}

// As a global it reaches the auroras of every scene, whichever material each has.
void AuroraBorealis::SetGlobalAlphaMod(float newGlobalAlphaMod) {
  Shader::Globals().SetFloat("_GlobalAlphaMod", newGlobalAlphaMod);
}

void AuroraBorealis::UpdateShaderVariables() {
  if (!meshFilter) meshFilter = GetObject()->GetOrAddComponent<MeshFilter>();
  if (!meshRenderer) meshRenderer = GetObject()->GetOrAddComponent<MeshRenderer>();
  if (!material) material = Material::Create("Effects/Aurora");
  meshRenderer->SetSharedMaterial(material);

  // The values go into the renderer's property block and not into the shared material, so two
  // ribbons of one material can differ in speed or strength.
  PropertyBlock block = meshRenderer->GetPropertyBlock();
  block.SetFloat("_Speed", speed);
  block.SetFloat("_Strength", strength);
  block.SetFloat("_Frequency", frequency);
  block.SetFloat("_NoiseFactor", noiseFactor);
  block.SetFloat("_BendFactor", bendFactor);
  block.SetFloat("_SizeX", size.x * edgeVerticalCount);
  block.SetFloat("_UpwardPullTolerance", upwardPullTolerance);
  block.SetFloat("_UpwardPullStrength", upwardPullStrength);
  block.SetFloat("_UseGlobeMapCurvature", useGlobeMapCurvature ? 1 : 0);
  meshRenderer->SetPropertyBlock(block);
}

void AuroraBorealis::GenerateMesh() {
  const int rows = edgesHorizontal.Count();
  const int columns = edgeVerticalCount;
  // With nothing to build, the filter keeps the mesh it had. A single row or column passes, but
  // yields vertices without triangles.
  if (rows == 0 || columns < 1) return;
  List<Vector3> vertices;
  List<Color32> colors;
  List<int> triangles;
  for (int row = 0; row < rows; ++row) {
    const HorizontalEdge& edge = edgesHorizontal[row];
    Color32 color = edge.Color;
    // Clamped before the cast to eight bits, which would wrap: alpha 200 with an alphaMod of 1.5
    // gives 300 and is held at 255 instead of becoming 44.
    color.a = static_cast<uint8_t>(Clamp(ToInt(color.a * alphaMod), 0, 255));
    for (int column = 0; column < columns; ++column) {
      const int i = vertices.Count();
      vertices.Add({size.x * column, Lerp(0, -size.y * rows, edge.PositionYMesh)});
      colors.Add(color);
      // A vertex starts the quad to its right and below, so the last column and row start none.
      // With 3 columns, vertex 0 gives triangles 0, 1, 3 and 1, 4, 3.
      if (column == columns - 1 || row == rows - 1) continue;
      triangles.insert(triangles.end(), {i, i + 1, i + columns, i + 1, i + columns + 1, i + columns});
    }
  }
  const Ref<Mesh> mesh = MakeAsset<Mesh>();
  mesh->SetVertices(vertices);
  mesh->SetColors(colors);
  mesh->SetTriangles(triangles);
  meshFilter->SetSharedMesh(mesh);
}

// GenerateMesh multiplies by the row count again, so row i ends up size.y * i below the top: four
// rows get 0, 0.25, 0.5 and 0.75.
void AuroraBorealis::SpreadHorizontalEdgesEvenly() {
  for (int i = 0; i < edgesHorizontal.Count(); ++i)
    edgesHorizontal[i].PositionYMesh = static_cast<float>(i) / edgesHorizontal.Count();
}

}  // namespace kivo
