/*
 * Keeps a mesh's vertex streams and index lists in ordinary memory. The setters replace or extend
 * them and raise `changed_`, which `Upload` reads to decide whether the GL buffers must be filled
 * again. Changes to the vertices also drop the cached bounds, which `GetBounds` works out anew
 * when asked. Indices are checked against the vertices present at that moment, so vertices have to
 * be set before triangles.
 */
#include "engine/graphics/mesh.h"

#include <algorithm>
#include <tuple>

#include "engine/data/field_pairs.h"
#include "engine/data/register.h"

namespace kivo {
namespace {

/// Assigns into the memory that the list has.
template <class T>
void Refill(std::vector<T>& list, const std::vector<T>& values) {
  list = values;
}

}  // namespace

REGISTER_ASSET(Mesh, Asset, vertices_, colors_, uv_, uv2_, submeshes_, quad_);

const Ref<Mesh>& Mesh::Quad() {
  static const Ref<Mesh> quad = [] {
    auto mesh = MakeAsset<Mesh>();
    mesh->SetName("Quad");
    mesh->AddQuad({-0.5f, -0.5f, 1, 1});
    return mesh;
  }();
  return quad;
}

Ref<Mesh> Mesh::Clone() const {
  const Ref<Mesh> copy = MakeAsset<Mesh>();
  copy->SetName(Name());
  // Every stream and the bounds; the copy is an asset of its own, to be uploaded afresh.
  static constexpr std::tuple kCopied{&Mesh::vertices_, &Mesh::colors_,    &Mesh::uv_,
                                      &Mesh::uv2_,      &Mesh::submeshes_, &Mesh::bounds_};
  CopyInto(*copy, *this, kCopied);
  return copy;
}

void Mesh::OnValidate() {
  if (quad_) AddQuad(*quad_);
  // The quad's vertices are in by now, so indices may refer to them. Passing a copy keeps
  // `SetTriangles` from reading the list it assigns to.
  for (int submesh = 0; submesh < SubmeshCount(); ++submesh) SetTriangles(List<int>(submeshes_[submesh]), submesh);
}

void Mesh::OnDestroy() {
  ++destroyed_;
  // Assigning new lists gives their memory back, which `clear()` would not.
  vertices_ = List<Vector3>();
  colors_ = List<Color32>();
  uv_ = List<Vector2>();
  uv2_ = List<Vector2>();
  submeshes_.clear();
  for (gl::Name* name : {&vertex_array_, &vertex_buffer_, &index_buffer_}) name->Release();
}

const List<int>& Mesh::Triangles(int submesh) const {
  static const List<int> none;
  // A mesh without submeshes answers for submesh 0 with an empty list; other missing submeshes
  // raise.
  if (submesh == 0 && submeshes_.empty()) return none;
  if (submesh < 0 || submesh >= SubmeshCount()) RaiseOutOfRange(submesh, submeshes_.size());
  return submeshes_[submesh];
}

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
  // Triangles set earlier are not checked again. If they now point past the end, `UploadIndices`
  // leaves their submesh out.
  Refill(vertices_, vertices);
  ForgetBounds();
  changed_ = true;
}

void Mesh::SetColors(const std::vector<Color32>& colors) {
  // Equal colours leave `changed_` alone, which spares an upload.
  if (colors == colors_) return;
  Refill(colors_, colors);
  changed_ = true;
}

void Mesh::SetFloatColors(const std::vector<Color>& colors) {
  colors_.assign(colors.begin(), colors.end());
  changed_ = true;
}

void Mesh::SetUv(const std::vector<Vector2>& uv) {
  Refill(uv_, uv);
  changed_ = true;
}

void Mesh::SetUv2(const std::vector<Vector2>& uv) {
  Refill(uv2_, uv);
  changed_ = true;
}

void Mesh::SetTriangles(const std::vector<int>& indices, int submesh) {
  if (submesh < 0) RaiseOutOfRange(submesh, submeshes_.size());
  // The whole list is checked before anything is resized or stored, so a bad index leaves the mesh
  // as it was.
  for (const int index : indices) {
    if (index < 0 || index >= VertexCount()) RaiseOutOfRange(index, vertices_.size());
  }
  // Setting submesh 2 of a mesh that has none makes three lists, the first two empty.
  if (submesh >= SubmeshCount()) submeshes_.resize(submesh + 1);
  Refill(submeshes_[submesh], indices);
  changed_ = true;
}

void Mesh::SetSubmeshCount(int count) {
  submeshes_.resize(std::max(count, 0));
  changed_ = true;
}

void Mesh::AddQuad(const Rect& area, const Rect& uv, Color32 color, float z) {
  const int first = VertexCount();
  // Colours may be fewer or more than the vertices. With 4 vertices and 1 colour, three whites are
  // added, so that the new colours land at 4 to 7 beside their vertices.
  colors_.resize(first, Color::White());
  uv_.resize(first);
  for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
    vertices_.emplace_back(area.x + corner.x * area.width, area.y + corner.y * area.height, z);
    uv_.emplace_back(uv.x + corner.x * uv.width, uv.y + corner.y * uv.height);
    colors_.push_back(color);
  }
  if (submeshes_.empty()) submeshes_.emplace_back();
  for (const int corner : {0, 1, 2, 0, 2, 3}) submeshes_[0].push_back(first + corner);
  ForgetBounds();
  changed_ = true;
}

void Mesh::Clear() {
  vertices_.clear();
  colors_.clear();
  uv_.clear();
  uv2_.clear();
  // The first submesh stays, empty, for the sake of its memory.
  if (!submeshes_.empty()) {
    submeshes_.resize(1);
    submeshes_[0].clear();
  }
  ForgetBounds();
  changed_ = true;
}

const Bounds& Mesh::GetBounds() const {
  if (bounds_) return *bounds_;
  // Starting from a vertex keeps the origin out of the box unless the mesh reaches it.
  Vector3 low = vertices_.empty() ? Vector3() : vertices_.front();
  Vector3 high = low;
  for (const Vector3& v : vertices_) {
    low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
    high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
  }
  return bounds_.emplace(Bounds::FromMinMax(low, high));
}

}  // namespace kivo
