/*
 * Connects a mesh to the renderer beside it: the filter holds the mesh, and the renderer looks the
 * filter up when first needed, then takes bounds and one draw call per submesh from its mesh.
 * Changing the mesh through `SetSharedMesh` also tells the renderers that their bounds changed.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/data/register.h"
#include "engine/graphics/mesh.h"

namespace kivo {

REGISTER_COMPONENT(MeshFilter, Component, SharedMesh);
REGISTER_COMPONENT(MeshRenderer, Renderer);

Ref<Mesh> MeshFilter::OwnMesh() {
  // Once another mesh is set, it differs from `own_mesh_` and is cloned in turn. A filter without
  // a mesh gets an empty one.
  if (!SharedMesh || SharedMesh != own_mesh_)
    SetSharedMesh(own_mesh_ = SharedMesh ? SharedMesh->Clone() : MakeAsset<Mesh>());
  return SharedMesh;
}

void MeshFilter::SetSharedMesh(Ref<Mesh> mesh) {
  SharedMesh = std::move(mesh);
  for (const Ref<Renderer>& renderer : GetComponents<Renderer>()) renderer->BoundsChanged();
}

Mesh* MeshRenderer::ShownMesh() const {
  // A search that finds no filter is repeated at the next call.
  if (!filter_) filter_ = GetComponent<MeshFilter>();
  return filter_ ? filter_->SharedMesh.Get() : nullptr;
}

Bounds MeshRenderer::LocalBounds() const {
  const Mesh* mesh = ShownMesh();
  return mesh ? mesh->GetBounds() : Bounds();
}

void MeshRenderer::ReadAheadCall(int stage) const {
  Renderer::ReadAheadCall(stage);
  // The filter's life, then the filter, then the mesh's life.
  if (stage == 0) {
    __builtin_prefetch(filter_.Identity());
  } else if (stage < 3) {
    if (const MeshFilter* filter = filter_.Get())
      __builtin_prefetch(stage == 1 ? static_cast<const void*>(&filter->SharedMesh) : filter->SharedMesh.Identity());
  }
}

void MeshRenderer::Submit(DrawList& list) {
  Mesh* mesh = ShownMesh();
  if (!mesh) return;
  for (int submesh = 0; submesh < mesh->SubmeshCount(); ++submesh) list.Add(MakeCall(*mesh, submesh));
}

}  // namespace kivo
