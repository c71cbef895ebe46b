#pragma once

#include "core/objects/component_container.h"
#include "interactions/tappables/stateless_tappable_object.h"

namespace kivo {

/// A switch that counts its taps; the world remembers the count.
class CountingSwitch : public ComponentContainer {
 public:
  StatelessTappableObject Switch;
  int Taps = 0;

 protected:
  void OnEnable() override;
  void Released(const VTouch& touch, bool insideTouchArea);
};

}  // namespace kivo
