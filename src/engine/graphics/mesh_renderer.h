#pragma once

#include "engine/graphics/renderer.h"

namespace kivo {

/// Holds the mesh that the mesh renderer beside it shows.
class MeshFilter : public Component {
 public:
  /// Shared: changing it changes it for all who use it.
  Ref<Mesh> SharedMesh;

  /// The first call after the filter got a mesh replaces that by a copy which only this filter uses.
  Ref<Mesh> OwnMesh();
  /// Sets the mesh, which culling reads.
  void SetSharedMesh(Ref<Mesh> mesh);

 private:
  Ref<Mesh> own_mesh_;
};

/// Shows the mesh of the filter beside it, each submesh with its material.
class MeshRenderer : public Renderer {
 public:
  Bounds LocalBounds() const override;

 protected:
  void Submit(DrawList& list) override;
  const Mesh* BoundsMesh() const override { return ShownMesh(); }
  void ReadAheadCall(int stage) const override;
  bool KeepsBounds() const override { return true; }

 private:
  Mesh* ShownMesh() const;

  mutable Ref<MeshFilter> filter_;
};

}  // namespace kivo
