/*
 * Declares a component that objects attach to and detach from; a static list is shared by the
 * whole program, and whether a magnet is vacant can only be read from outside.
 */
#pragma once

#include "core/objects/component_container.h"

namespace kivo {

class CollisionArea;

/// A spot that one magnetic item sticks to.
class Magnet : public ComponentContainer {
 public:
  static inline List<Ref<Magnet>> AllMagnets;

  Ref<CollisionArea> MagnetArea;
  bool ForceRotation = false;
  float ForcedRotation = 0;

  void AttachObject(Ref<ComponentContainer> object);
  void DetachObject(Ref<ComponentContainer> object);
  void Magnetize(Ref<ComponentContainer> object);
  bool IsVacant() const { return vacant; }

 protected:
  void OnEnable() override;

 private:
  bool vacant = true;
};

}  // namespace kivo
