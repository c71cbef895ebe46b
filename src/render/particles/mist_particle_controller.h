/*
 * Declares a mist emitter with separate day and night settings, updated through the shared updater
 * instead of an Update of its own.
 */
#pragma once

#include "core/objects/component_container.h"
#include "core/util/range_float.h"

namespace kivo {

class Material;
class ParticleSystem;
class ParticleSystemRenderer;

/// Mist that is thicker at night.
class MistParticleController : public ComponentContainer {
 public:
  struct Settings {
    // Forced to 1 by OnValidate, for day and night alike, when several materials are listed.
    int MaxParticles = 0;
    RangeFloat SpawnDelayRange;
  };

  List<Ref<Material>> particleMaterials;
  Settings daytimeSettings;
  Settings nighttimeSettings;

  void ManagedUpdate() override;

 protected:
  void OnValidate() override;
  void Awake() override;
  void OnEnable() override;

 private:
  Ref<ParticleSystem> particleSystem;
  Ref<ParticleSystemRenderer> particleSystemRenderer;
};

}  // namespace kivo
