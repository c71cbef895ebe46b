#pragma once

#include "engine/base/list.h"
#include "engine/base/ref.h"

namespace kivo {

class Material;

/// Takes over the choice of shaders and the own materials of an SvgMeshInterface.
class ISvgMeshShaderOverride {
 public:
  virtual ~ISvgMeshShaderOverride() = default;

  virtual void OverrideShaderUpdate(bool isUnlit, bool inWater, bool tryForceUpdate) = 0;
  virtual const List<Ref<Material>>& GetOrMakeOverriddenMaterials() = 0;
};

}  // namespace kivo
