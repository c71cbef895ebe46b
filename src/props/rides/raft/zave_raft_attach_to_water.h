#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class CollisionArea;
class Container;
class Item;
class TouchInputParser;
class WorldSurface;

/// A raft that unfolds on water, and folds up again once it is ashore and empty.
class ZaveRaftAttachToWater : public Behaviour {
 public:
  void AttachedToWater();
  void DetachedFromWater();
  bool HasContent() const;
  Ref<CollisionArea> GetAltWorldCollisionArea() const { return alternateWorldCollisionArea; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine TakeShapeNextFrame();
  void DetachedThing();
  void SetShape(bool afloat);

  Ref<GameObject> inWaterObject;
  Ref<GameObject> onLandObject;
  Ref<CollisionArea> defaultWorldCollisionArea;
  Ref<CollisionArea> alternateWorldCollisionArea;

  Ref<Item> item;
  Ref<TouchInputParser> touchParser;
  Ref<Container> childContainer;
  List<Ref<WorldSurface>> childSurfaces;
  /// As authored; known once the item has been found.
  std::optional<bool> fits_in_hand_;
};

}  // namespace kivo
