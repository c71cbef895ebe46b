#include "render/vector/svg_mesh_resource.h"

#include "engine/data/resources.h"
#include "engine/graphics/material.h"
#include "render/mesh/svg_mesh_component.h"
#include "render/mesh/svg_particle_system_component.h"
#include "render/vector/svg_mesh.h"
#include "render/vector/svg_runtime.h"

namespace kivo {

bool SVGMeshResource::ResourceID::operator==(const ResourceID& other) const {
  if (Filename32 != other.Filename32 || IsMasked != other.IsMasked || ToleranceLevel != other.ToleranceLevel)
    return false;
  if (SVGRuntime::SlotOf(BundleName) != SVGRuntime::SlotOf(other.BundleName)) return false;
  if (!OverrideMaterial || !other.OverrideMaterial) return !OverrideMaterial && !other.OverrideMaterial;
  return OverrideMaterial->Name() == other.OverrideMaterial->Name();
}

size_t SVGMeshResource::ResourceID::Hash::operator()(const ResourceID& id) const {
  const size_t material = id.OverrideMaterial ? std::hash<std::string>()(id.OverrideMaterial->Name()) : 0;
  return id.Filename32 ^ material ^ id.IsMasked ^ SVGRuntime::SlotOf(id.BundleName) ^
         static_cast<int>(id.ToleranceLevel);
}

SVGMeshResource::Resource::Resource(const ResourceID& id)
    : m_Mesh(std::make_shared<SVGMesh>(id.BundleName, id.Filename32, id.ToleranceLevel, id.IsMasked,
                                       id.OverrideMaterial)) {}

std::shared_ptr<SVGMesh> SVGMeshResource::Resource::Acquire() {
  ++m_UseCount;
  return m_Mesh;
}

void SVGMeshResource::Resource::Release(bool unload) {
  if (IsInUse()) --m_UseCount;
  if (unload && !IsInUse()) ForceReleaseAll();
}

void SVGMeshResource::Resource::ForceReleaseAll() {
  m_UseCount = 0;
  if (m_Mesh) std::exchange(m_Mesh, nullptr)->Unload();
}

SVGMeshResource& SVGMeshResource::Instance() {
  [[clang::no_destroy]] static SVGMeshResource cache;
  return cache;
}

std::shared_ptr<SVGMesh> SVGMeshResource::AcquireResource(const ResourceID& id) {
  return id.IsValid() ? m_Cache.try_emplace(id, id).first->second.Acquire() : nullptr;
}

void SVGMeshResource::ReleaseResource(const ResourceID& id, bool unload) {
  const auto found = m_Cache.find(id);
  if (found == m_Cache.end()) return;
  found->second.Release(unload);
  if (unload && !found->second.IsInUse()) m_Cache.erase(found);
}

List<SVGMeshResource::ResourceID> SVGMeshResource::BuiltIDs() const {
  List<ResourceID> built;
  for (const auto& [id, resource] : m_Cache) built.Add(id);
  return built;
}

void SVGMeshResource::SubmitMeshCacheRequest(MeshCacheRequest request) {
  m_ToBeCachedList.push_back(std::move(request));
}

bool SVGMeshResource::ProcessRequest() {
  if (m_ToBeCachedList.empty()) return false;
  const MeshCacheRequest request = std::move(m_ToBeCachedList.front());
  m_ToBeCachedList.pop_front();
  if (const auto found = m_Cache.find(request.ResourceID); request.Force && found != m_Cache.end()) {
    found->second.ForceReleaseAll();
    m_Cache.erase(found);
  }
  m_Cache.try_emplace(request.ResourceID, request.ResourceID);
  return !m_ToBeCachedList.empty();
}

void SVGMeshResource::FlushCache(bool forceAll, int onlyBundleSlot) {
  m_ToBeCachedList.clear();
  for (auto entry = m_Cache.begin(); entry != m_Cache.end();) {
    auto& [id, resource] = *entry;
    const bool chosen =
        forceAll || (onlyBundleSlot == -1 ? !resource.IsInUse() : SVGRuntime::SlotOf(id.BundleName) == onlyBundleSlot);
    if (chosen) resource.ForceReleaseAll();
    entry = chosen ? m_Cache.erase(entry) : std::next(entry);
  }
  Resources::UnloadUnused();
}

void SVGMeshResource::NullSVGsOnObjectHierarchy(const Ref<GameObject>& object) {
  for (const auto& mesh : object->GetComponentsInChildren<SVGMeshComponent>(Inactive::Include))
    mesh->SetMesh(std::nullopt);
  for (const auto& particles : object->GetComponentsInChildren<SVGParticleSystemComponent>(Inactive::Include)) {
    particles->SetMesh(std::nullopt);
  }
}

}  // namespace kivo
