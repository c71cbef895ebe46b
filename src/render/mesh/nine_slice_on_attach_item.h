#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class CollisionArea;
class ComponentContainer;
class Item;
class NineSliceSVGMesh;

/// Grows an item around what is put on it, and keeps a flat copy of that thing's looks.
class NineSliceOnAttachItem : public Behaviour {
 public:
  Ref<Item> owner;
  List<Ref<NineSliceSVGMesh>> slicersToScale;
  Ref<GameObject> visualCopyParent;
  Ref<CollisionArea> dynamicCollisionArea;
  float margin = 0;

  void OnAttachPost(Ref<ComponentContainer> attached);

 protected:
  void OnEnable() override;
};

}  // namespace kivo
