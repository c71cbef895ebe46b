#pragma once

#include "engine/graphics/renderer.h"
#include "engine/particles/particle_model.h"

namespace kivo {

class Mesh;
class ParticleSystem;
class Sprite;

/// Draws the particles of the system beside it: as its mesh, else as its sprite, else as a plain shape.
class ParticleSystemRenderer : public Renderer {
 public:
  Ref<kivo::Mesh> Mesh;
  Ref<kivo::Sprite> Sprite;
  ParticleLook Look = ParticleLook::Dot;
  /// Turns each particle's top against the way it flies, like a drop's.
  bool AlignToVelocity = false;

  Bounds GetBounds() const override;

 protected:
  void Submit(DrawList& list) override;
  Ref<Material> DefaultMaterial() const override;
  /// Without particles its bounds are a point at its object, which culling keeps until the object moves or the
  /// system emits.
  bool KeepsBounds() const override;

 private:
  ParticleSystem* System() const;
  const ParticleModel& Model() const;

  mutable Ref<ParticleSystem> system_;
  mutable Ref<kivo::Mesh> modelled_mesh_;
  mutable ParticleModel own_model_;
  Ref<kivo::Mesh> batch_;
  /// Each sparkle drawn, in the order of the batch: a change is described by the sparkles that moved, came or went.
  std::vector<DrawnPart> sparkles_;
};

}  // namespace kivo
