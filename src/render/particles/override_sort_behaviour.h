#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class ComponentContainer;

/// Has what lies on its owner's surface sorted under this object instead.
class OverrideSortBehaviour : public Behaviour {
 public:
  Ref<ComponentContainer> Owner;

 protected:
  void Awake() override;
};

}  // namespace kivo
