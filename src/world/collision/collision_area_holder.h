#pragma once

#include "core/objects/component_container.h"

namespace kivo {

class CollisionArea;

/// A thing that offers one area for others to notice, such as a hurdle to jump.
class CollisionAreaHolder : public ComponentContainer {
 public:
  Ref<CollisionArea> Area;
  static inline List<Ref<CollisionAreaHolder>> AllAreaHolders;

 protected:
  void OnEnable() override;
};

}  // namespace kivo
