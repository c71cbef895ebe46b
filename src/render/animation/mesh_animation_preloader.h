#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class MeshAnimationAsset;

/// Builds all frames of some animations at the start, so that playing them never stutters.
class MeshAnimationPreloader : public Behaviour {
 public:
  List<Ref<MeshAnimationAsset>> animations;

 protected:
  void Start() override;
};

}  // namespace kivo
