/*
 * Declares the component that holds one acquired graphic and feeds it to a particle system.
 */
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "render/vector/svg_mesh_resource.h"

namespace kivo {

class Mesh;
class ParticleSystem;
class ParticleSystemRenderer;

/// Makes a graphic the particle of its object's particle system.
class SVGParticleSystemComponent : public Component {
 public:
  using ResourceID = SVGMeshResource::ResourceID;

  // The graphic GetMesh loads when no mesh is held; SetMesh does not change it.
  SVGMeshResource::Reference Svg;

  // Returns whether the held graphic was replaced, loaded or cleared. With autoCreateRenderer, a
  // change also sets up the particle system.
  bool SetMesh(const std::optional<ResourceID>& newResourceID, bool forceReload = false,
               bool autoCreateRenderer = true);
  Ref<Mesh> GetMesh();
  void Play(bool withChildren = true);
  Ref<ParticleSystem> GetParticleSystem();
  Ref<ParticleSystemRenderer> GetRenderer();
  void SetupParticleSystem();

  const std::string& SVGBundle() const { return Svg.BundleName; }
  uint32_t SVGFilename32() const { return Svg.Filename32; }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool ReleaseMesh();

  Ref<ParticleSystem> _particleSystem;
  Ref<ParticleSystemRenderer> _particleSystemRenderer;
  std::shared_ptr<SVGMesh> _svgMesh;
  // The id _svgMesh was acquired under, needed to release it.
  std::optional<ResourceID> _meshID;
};

}  // namespace kivo
