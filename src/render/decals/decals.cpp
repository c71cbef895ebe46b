/*
 * Keeps a fixed number of quads in one mesh, four vertices to a slot. Init sizes the arrays and
 * must come first; Create, Remove and Reduce then rewrite only the entries of one slot and hand
 * the whole array to the mesh again. The index in a returned decal is what ties later calls to its
 * quad.
 */
#include "render/decals/decals.h"

#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"

namespace kivo {

REGISTER_STRUCT(Decals::Decal, position, color, size);
REGISTER_COMPONENT(Decals, Component);
REGISTER_MADE_BY_CODE(Decals);

namespace {

constexpr int kCorners = 4;

}  // namespace

std::string Decals::Decal::ToString() const {
  return fmt::format("index-> {}position-> ({:.1f}, {:.1f}, {:.1f})alpha-> {}", index, position.x, position.y,
                     position.z, color.a);
}

void Decals::Init(int maxAmount) {
  quadsAmount = maxAmount;
  const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>();
  if (!renderer->SharedMaterial()) renderer->SetSharedMaterial(Material::Create("Sprites/Lit"));
  sharedMaterial = renderer->OwnMaterial();
  mesh_ = MakeAsset<Mesh>();
  GetObject()->GetOrAddComponent<MeshFilter>()->SetSharedMesh(mesh_);

  const int count = kCorners * quadsAmount;
  // All corners lie on one point, so unused slots have no area and draw nothing.
  verts.assign(count, Vector3());
  uvs.clear();
  for (int first = 0; first < count; first += kCorners) uvs.AddAll(List<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  colors.assign(count, Color::Red());
  List<int> tris;
  for (int first = 0; first < count; first += kCorners) {
    // Two triangles that share the diagonal from corner 0 to corner 2; the second slot gets 4, 5,
    // 6, 4, 6, 7.
    for (const int corner : {0, 1, 2, 0, 2, 3}) tris.Add(first + corner);
  }
  mesh_->SetVertices(verts);
  mesh_->SetUv(uvs);
  mesh_->SetTriangles(tris);
}

Decals::Decal Decals::Create(Decal decal, float sizeMod) {
  decal.size.width *= sizeMod;
  decal.size.height *= sizeMod;
  // After the last slot the count begins again: with 50 slots, the 51st decal takes slot 0 and
  // overwrites what was there.
  if (quadIndex >= quadsAmount) quadIndex = 0;
  decal.index = quadIndex++;

  const int first = kCorners * decal.index;
  const Vector3 up = decal.up * decal.size.height / 2;
  const Vector3 right = decal.right * decal.size.width / 2;
  // The corners go bottom left, top left, top right, bottom right, and the texture coordinates
  // below must keep that order.
  verts[first] = decal.position - up - right;
  verts[first + 1] = decal.position + up - right;
  verts[first + 2] = decal.position + up + right;
  verts[first + 3] = decal.position - up + right;
  mesh_->SetVertices(verts);

  sharedMaterial->SetMainTexture(decal.sprite->GetTexture());
  const Rect region = decal.sprite->UvRect();
  // The bottom corners take the region's YMax and the top ones its minimum, so v grows downwards
  // on the decal.
  uvs[first] = {region.XMin(), region.YMax()};
  uvs[first + 1] = region.Min();
  uvs[first + 2] = {region.XMax(), region.YMin()};
  uvs[first + 3] = region.Max();
  mesh_->SetUv(uvs);

  Paint(decal);
  return decal;
}

void Decals::Remove(const Decal& decal) {
  // Folds the quad to a point to hide it. The slot is not handed out early; it comes round again
  // in its turn.
  for (int corner = 0; corner < kCorners; ++corner) verts[kCorners * decal.index + corner] = Vector3();
  mesh_->SetVertices(verts);
}

Decals::Decal Decals::Reduce(Decal decal, float amount) {
  // The mesh holds only the result, so repeated fading has to go on from the returned decal.
  decal.color.a -= amount;
  Paint(decal);
  return decal;
}

void Decals::Paint(const Decal& decal) {
  for (int corner = 0; corner < kCorners; ++corner) colors[kCorners * decal.index + corner] = decal.color;
  mesh_->SetFloatColors(colors);
}

}  // namespace kivo
