#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class FaceAnimator;
class Item;

/// Lets a pet flop happily onto its belly while it slides on ice.
class HazelNutPetBehaviour : public Behaviour {
 public:
  Ref<GameObject> bodyMesh;
  Ref<Item> owner;
  Ref<FaceAnimator> faceAnimator;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool isInSceneWithIce = false;
  float moveTimer = 0;
};

}  // namespace kivo
