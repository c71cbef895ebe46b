/*
 * Holds one counted use of a shared graphic and shows it through a mesh filter and renderer that
 * are created on demand. The bundle and filename fields are the stored key, while m_meshID is the
 * key now in use; GetMesh loads from the former when no mesh is there. SetMesh gives back the old
 * graphic, acquires the new one, updates the renderer and then tells the listeners.
 */
#include "render/mesh/svg_mesh_component.h"

#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "render/vector/svg_mesh.h"

namespace kivo {

REGISTER_COMPONENT(SVGMeshComponent, Component, m_svgBundle, m_svgFilename32);
REGISTER_MADE_BY_CODE(SVGMeshComponent);

// Records the key without loading anything; a graphic already held stays until SetMesh replaces
// it.
void SVGMeshComponent::Store(const SVGMeshResource::Reference& graphic) {
  m_svgBundle = graphic.BundleName;
  m_svgFilename32 = graphic.Filename32;
}

bool SVGMeshComponent::SetMesh(const std::optional<ResourceID>& newResourceID, bool forceReload,
                               bool autoCreateRenderer) {
  if (newResourceID && newResourceID == m_meshID && !forceReload) return false;
  // The caller may have passed our own key.
  std::optional<ResourceID> id = newResourceID;
  m_svgBundle = id ? id->BundleName : "";
  m_svgFilename32 = id ? id->Filename32 : 0;
  // Must be worked out before ReleaseMesh clears m_meshID, or removing a graphic would count as no
  // change and the filter would keep the old mesh.
  const bool changed = m_meshID || id;
  ReleaseMesh();
  m_meshID = std::move(id);
  try {
    if (m_meshID) m_svgMesh = SVGMeshResource::Instance().AcquireResource(*m_meshID);
  } catch (const std::exception&) {
    Log::Error("The following exception occured on {}", GetObject()->HierarchyName());
    throw;
  }
  // The filter gets its mesh before the listeners are called, since NineSliceSVGMesh reads the
  // vertices back from the filter.
  if (changed && autoCreateRenderer) SetupRenderer();
  OnMeshChange();
  return changed;
}

void SVGMeshComponent::ReleaseMesh() {
  // Both are tested because a failed acquire leaves the key set with no graphic, and then there is
  // nothing to give back.
  if (m_meshID && m_svgMesh) SVGMeshResource::Instance().ReleaseResource(*m_meshID);
  m_meshID.reset();
  m_svgMesh = nullptr;
}

void SVGMeshComponent::SetupRenderer(bool /*updateMaterials*/) {
  if (!m_meshFilter) m_meshFilter = GetObject()->GetOrAddComponent<MeshFilter>();
  m_meshFilter->SetSharedMesh(m_svgMesh ? m_svgMesh->Mesh() : nullptr);
  if (!m_meshRenderer) m_meshRenderer = GetObject()->GetOrAddComponent<MeshRenderer>();
  ResetToDefaultSharedMaterials();
}

Ref<Mesh> SVGMeshComponent::GetMesh() {
  const ResourceID stored{m_svgBundle, m_svgFilename32};
  if (!(m_svgMesh && m_svgMesh->Mesh()) && stored.IsValid()) SetMesh(stored);
  return m_svgMesh ? m_svgMesh->Mesh() : nullptr;
}

List<Ref<Material>> SVGMeshComponent::CloneMaterials() const {
  List<Ref<Material>> copies;
  if (!m_svgMesh) return copies;
  for (const Ref<Material>& material : m_svgMesh->Materials()) copies.Add(material->Clone());
  return copies;
}

void SVGMeshComponent::AssignMaterials(const List<Ref<Material>>& materials) {
  GetMeshRenderer()->SetSharedMaterials(materials);
}

void SVGMeshComponent::ResetToDefaultSharedMaterials() {
  // With no graphic, or one without materials, the renderer keeps the materials it has.
  if (m_meshRenderer && m_svgMesh && !m_svgMesh->Materials().empty()) AssignMaterials(m_svgMesh->Materials());
}

Ref<MeshRenderer> SVGMeshComponent::GetMeshRenderer() {
  if (!m_meshRenderer) SetupRenderer();
  return m_meshRenderer;
}

Ref<MeshFilter> SVGMeshComponent::GetMeshFilter() {
  if (!m_meshFilter) SetupRenderer();
  return m_meshFilter;
}

const List<uint8_t>& SVGMeshComponent::UserTypes() const {
  // The empty list is static so that the returned reference stays valid when there is no graphic.
  static const List<uint8_t> none;
  return m_svgMesh ? m_svgMesh->UserTypes() : none;
}

void SVGMeshComponent::OnDestroy() {
  ReleaseMesh();
  m_meshFilter = nullptr;
  m_meshRenderer = nullptr;
}

}  // namespace kivo
