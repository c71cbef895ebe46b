#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class Material;

/// Replaces its renderer's material by a simpler one.
class AndroidShaderExcluder : public Behaviour {
 public:
  Ref<Material> FallbackMaterial;

 protected:
  void Awake() override;
};

}  // namespace kivo
