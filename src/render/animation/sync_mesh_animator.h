#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class MeshAnimator;

/// Makes its object's animator show the same frame as another.
class SyncMeshAnimator : public Behaviour {
 public:
  Ref<MeshAnimator> AnimatorToSyncWith;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Follow(int frame);

  Ref<MeshAnimator> thisAnimator;
};

}  // namespace kivo
