#pragma once

#include "core/util/range_float.h"
#include "engine/scene/component.h"

namespace kivo {

/// Brings parts of a place in one by one, each after a little while of its own.
class DelayEnablingObjectsActiveState : public Component {
 public:
  struct ActiveStateDelayer {
    Ref<GameObject> Target;
    /// Seconds after enabling.
    RangeFloat DelayRange;
    float TimeToSetActive = 0;
  };

  List<ActiveStateDelayer> objectsToDelay;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Update() override;
};

/// Lets a part work only by day.
class DisableAtNight : public Component {
 public:
  Ref<Component> targetComponent;

 private:
  void Update() override;
};

/// Hides some things while anything is put below it, and shows them again when it is empty.
class DisableObjectsWhenChildPresent : public Component {
 public:
  List<Ref<GameObject>> objectsToDisable;

 private:
  void LateUpdate() override;

  bool hasChild = false;
};

}  // namespace kivo
