#pragma once

#include "engine/scene/component.h"

namespace kivo {

class MeshAnimator;
class TouchInputParser;
struct VTouch;

/// The electric eel: it crackles when it is picked up, and without pause while it swims in its tank.
class ElectricEel : public Component {
 public:
  Ref<MeshAnimator> electricityAnimator;
  Ref<TouchInputParser> touchParser;

  void ToggleElectricityState(bool on, int loop);
  void WasPickedUp(const VTouch& touch, bool insideTouchArea);
  void AddedToTank() { ToggleElectricityState(true, -1); }
  void RemovedFromTank() { ToggleElectricityState(false, 0); }

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace kivo
