/*
 * Acquires a graphic from the shared mesh resource and gives its mesh and first material to a
 * particle system renderer. GetMesh loads what Svg names when no mesh is held, SetMesh swaps the
 * held resource, and SetupParticleSystem passes it on. Each acquired resource is given back
 * through ReleaseMesh, on a swap or on destruction.
 */
#include "render/mesh/svg_particle_system_component.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "render/vector/svg_mesh.h"

namespace kivo {

REGISTER_COMPONENT(SVGParticleSystemComponent, Component, Svg);

// Most systems play by themselves, so the graphic cannot wait for Play.
void SVGParticleSystemComponent::OnEnable() { GetMesh(); }

void SVGParticleSystemComponent::OnDestroy() {
  ReleaseMesh();
  _particleSystem = nullptr;
}

bool SVGParticleSystemComponent::ReleaseMesh() {
  if (!std::exchange(_svgMesh, nullptr)) return false;
  // The resource goes back under the id it was acquired with, so this must run before _meshID is
  // overwritten.
  SVGMeshResource::Instance().ReleaseResource(*_meshID);
  return true;
}

bool SVGParticleSystemComponent::SetMesh(const std::optional<ResourceID>& newResourceID, bool forceReload,
                                         bool autoCreateRenderer) {
  if (_svgMesh && newResourceID == _meshID && !forceReload) return false;
  // ReleaseMesh stands first so that it runs in any case. Clearing an already empty component
  // counts as no change.
  const bool changed = ReleaseMesh() || newResourceID;
  _meshID = newResourceID;
  if (_meshID) _svgMesh = SVGMeshResource::Instance().AcquireResource(*_meshID);
  if (changed && autoCreateRenderer) SetupParticleSystem();
  return changed;
}

Ref<Mesh> SVGParticleSystemComponent::GetMesh() {
  // Forced, because a held resource without a mesh under the same id would otherwise make SetMesh
  // return early.
  if (!(_svgMesh && _svgMesh->Mesh()) && Svg.IsValid()) SetMesh(Svg.ToResourceID(), true);
  return _svgMesh ? _svgMesh->Mesh() : nullptr;
}

void SVGParticleSystemComponent::SetupParticleSystem() {
  if (!_particleSystem) _particleSystem = GetObject()->GetOrAddComponent<ParticleSystem>();
  if (!_svgMesh) return;
  if (_svgMesh->Mesh()) GetRenderer()->Mesh = _svgMesh->Mesh();
  if (!_svgMesh->Materials().empty()) GetRenderer()->SetSharedMaterial(_svgMesh->Materials()[0]);
}

void SVGParticleSystemComponent::Play(bool withChildren) {
  GetMesh();
  if (!GetRenderer()->Mesh) SetupParticleSystem();
  // Only this system starts here; the loop below starts the children through their own Play, which
  // fetches their meshes first.
  GetParticleSystem()->Play(WithChildren::No);
  if (!withChildren) return;
  // Passing false keeps each child from walking its own children again.
  for (const auto& system : GetComponentsInChildren<SVGParticleSystemComponent>()) system->Play(false);
}

Ref<ParticleSystem> SVGParticleSystemComponent::GetParticleSystem() {
  if (!_particleSystem) SetupParticleSystem();
  return _particleSystem;
}

Ref<ParticleSystemRenderer> SVGParticleSystemComponent::GetRenderer() {
  if (!_particleSystemRenderer) _particleSystemRenderer = GetObject()->GetOrAddComponent<ParticleSystemRenderer>();
  return _particleSystemRenderer;
}

}  // namespace kivo
