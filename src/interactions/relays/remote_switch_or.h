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

/// A prop that follows the props it watches: on with the first of them, off with the last.
class MultiTapReciever : public Component {
 public:
  bool isRequiringAllToBeOnToTurnOn = false;
  bool isRequiringAllToBeOffToTurnOff = true;
  List<Ref<class EffectObject>> effectObjects;
  List<Ref<class SceneObject>> sceneObjects;
  Ref<EffectObject> tapTarget;

  void OnTurnedOn(bool silently, bool remotely);
  void OnTurnedOff(bool silently, bool remotely);
  bool IsAnyTappableSetToState(TappableObject::StateEnum state) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  List<Ref<TappableObject>> tappables;
};

}  // namespace kivo
