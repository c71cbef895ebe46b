#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "render/vector/svg_mesh_resource.h"

namespace kivo {

class Mesh;
class MeshFilter;
class MeshRenderer;

/// Shows one cached graphic through its object's mesh filter and renderer, which it adds when they are missing.
class SVGMeshComponent : public Component {
 public:
  using ResourceID = SVGMeshResource::ResourceID;

  Event<> OnMeshChange;

  /// Returns whether the mesh changed.
  bool SetMesh(const std::optional<ResourceID>& newResourceID, bool forceReload = false,
               bool autoCreateRenderer = true);
  /// Names the graphic that is shown on waking, without building it.
  void Store(const SVGMeshResource::Reference& graphic);
  Ref<Mesh> GetMesh();
  bool IsRenderable() const { return m_meshFilter && m_meshRenderer && m_svgMesh; }

  List<Ref<Material>> CloneMaterials() const;
  void AssignMaterials(const List<Ref<Material>>& materials);
  void ResetToDefaultSharedMaterials();
  void SetupRenderer(bool updateMaterials = true);
  Ref<MeshRenderer> GetMeshRenderer();
  Ref<MeshFilter> GetMeshFilter();

  const std::string& SVGBundle() const { return m_svgBundle; }
  uint32_t SVGFilename32() const { return m_svgFilename32; }
  const std::optional<ResourceID>& SVGResourceID() const { return m_meshID; }
  /// One for each submesh; empty without a mesh.
  const List<uint8_t>& UserTypes() const;

 protected:
  void OnDestroy() override;

 private:
  void ReleaseMesh();

  std::string m_svgBundle;
  uint32_t m_svgFilename32 = 0;
  Ref<MeshFilter> m_meshFilter;
  Ref<MeshRenderer> m_meshRenderer;
  std::shared_ptr<SVGMesh> m_svgMesh;
  std::optional<ResourceID> m_meshID;
};

}  // namespace kivo
