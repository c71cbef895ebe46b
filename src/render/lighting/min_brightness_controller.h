#pragma once

#include "core/objects/component_container.h"

namespace kivo {

class TappableObject;

/// Makes one thing brighter with every light switch that is on.
class MinBrightnessController : public ComponentContainer {
 public:
  struct LightSwitch {
    Ref<ComponentContainer> LightObject;
    Ref<TappableObject> tappableCached;

    Ref<TappableObject> Tappable();
  };

  List<LightSwitch> lightSwitches;
  Ref<ComponentContainer> LitUpObject;
  float lightLevelForOneLight = 0.6f;
  float maxLightLevel = 0.9f;

  void UpdateNumberOfLitSwitches();
  void HandleSwitchToggle(bool silently, bool remotely);

 protected:
  void Start() override;

 private:
  float lightStep = 0.1f;
};

}  // namespace kivo
