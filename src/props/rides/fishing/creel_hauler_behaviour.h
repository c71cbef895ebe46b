#pragma once

#include "interactions/tappables/tappable_object.h"
#include "props/rides/fishing/fishing_behaviour.h"

namespace kivo {

class Item;
class MeshAnimator;

/// The creel on its rope at the quay's edge: a press of its button lowers it into the sea, after a while something is
/// caught in it, and the next press hauls it up with a splash.
class CreelHaulerBehaviour : public FishingBehaviour {
 public:
  static constexpr int kEmptyButtonFrame = 2;

  Ref<Item> spawner;
  Ref<MeshAnimator> ropeAnimator;
  Ref<MeshAnimator> buttonAnimator;
  Ref<MeshAnimator> splashAnimator;
  Ref<MeshAnimator> rippleAnimator;
  PlayRandomClip buttonSound;
  float biteCounter = 0;

  void CatchFish();
  void ToggleButton(TappableObject::StateEnum look);
  void Tapped() override;

 protected:
  void Start() override;

 private:
  void Update() override;
  bool HasCatchLeft() const;
  float RopeSeconds() const;
};

}  // namespace kivo
