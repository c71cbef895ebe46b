#pragma once

#include "core/objects/component_container.h"
#include "interactions/tappables/tappable_object.h"

namespace kivo {

/// A prop that is on while any of several switches is: a porch light that any of the room's switches lights.
class RemoteSwitchOr : public ComponentContainer {
 public:
  struct TapSwitch {
    Ref<ComponentContainer> SwitchObject;
    Ref<TappableObject> tappableCached;

    /// The first two-state switch among the object's sub-components.
    Ref<TappableObject> GetTappable();
  };

  List<TapSwitch> tapSwitches;
  Ref<ComponentContainer> TappableToTrigger;
  /// The state of a switch that counts.
  TappableObject::StateEnum stateToCheckFor = TappableObject::StateEnum::On;

  void UpdateOnOffState();
  void HandleSwitchToggle(bool silently, bool remotely) { UpdateOnOffState(); }

 protected:
  void Start() override;
};

}  // namespace kivo
