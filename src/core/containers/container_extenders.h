#pragma once

#include "engine/scene/behaviour.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

class ComponentContainer;
class Container;
class Item;

/// Lets a prop's container put its particles elsewhere, and locks the prop's stepping while it holds something.
class ContainerExtender : public Behaviour {
 public:
  Ref<Container> thisContainer;
  WorldSurface::MoveParticlesEnum MoveParticlesTo = WorldSurface::MoveParticlesEnum::None;
  Ref<Item> stepTabbableToDisableWhenHasContent;

  void DisableStepTappable(Ref<ComponentContainer> arrival);
  void EnableStepTappable(Ref<ComponentContainer> leaver);

 protected:
  void Awake() override;
  void OnEnable() override;
};

/// Shrinks a lid or a view of the contents away when something lands in the container, and grows it back when
/// something is taken out.
class HideContainerContentsWithLid : public Behaviour {
 public:
  Ref<Container> activationContainer;
  Ref<GameObject> affectedObject;
  /// Seconds for one change of size.
  float time = 0.125f;
  Vector3 toScale;
  Vector3 fromScale;
  /// 1 while idle.
  float scaleTimer = 1;

  void OnAttach(Ref<ComponentContainer> arrival);
  void OnDetach(Ref<ComponentContainer> leaver);

 protected:
  void OnEnable() override;

 private:
  void Update() override;
};

/// Keeps a dispensed item's inner container shut until the item is first picked up, so that it does not fill while
/// it turns on its way out.
class RotatingDispensedContainerFix : public Behaviour {
 public:
  bool containerIsActive = false;
  Ref<Container> container;
  Ref<Item> item;
  float activationDelay = 0.25f;

 protected:
  void Start() override;

 private:
  void Update() override;
  Routine ActivateLater();
};

}  // namespace kivo
