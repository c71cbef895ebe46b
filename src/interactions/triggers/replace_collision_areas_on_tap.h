/*
 * Holds two sets of areas and angles for one item: the New ones are set up as data, the Default
 * ones are read from the item in Awake. The item's events choose the set through TurnOnOrOff,
 * which hands each area to its own Switch method.
 */
#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace kivo {

class CollisionArea;
class ComponentContainer;
class Container;
class Item;

/// For an item that changes shape when switched on, like an umbrella: swaps its areas and resting angles.
class ReplaceCollisionAreasOnTap : public Component {
 public:
  // Each flag guards the angle declared after it; while it is false, switching leaves that angle
  // of the item alone.
  bool UseOnGroundRotationNew = false;
  float OnGroundRotationNew = 0;
  bool UseOnShelfRotationNew = false;
  float OnShelfRotationNew = 0;
  bool UseTouchRotationNew = false;
  float touchRotationNew = 0;
  bool UseContainerRotationNew = false;
  float containerRotationNew = 0;
  bool UseStackRotationNew = false;
  float stackRotationNew = 0;
  // Any of the three may be null, and the item then keeps its own area when it turns on.
  Ref<CollisionArea> TouchAreaNew;
  Ref<CollisionArea> WorldCollisionAreaNew;
  Ref<CollisionArea> ContainerDetectionAreaNew;

  /// Taken from the item when it wakes.
  Ref<CollisionArea> TouchAreaDefault;
  Ref<CollisionArea> WorldCollisionAreaDefault;
  Ref<CollisionArea> ContainerDetectionAreaDefault;
  float onGroundRotationDefault = 0;
  float onShelfRotationDefault = 0;
  float touchRotationDefault = 0;
  float containerRotationDefault = 0;
  float stackRotationDefault = 0;

  void TurnOnOrOff(bool on, bool silently);
  void SwitchTouchArea(const Ref<CollisionArea>& newArea);
  // oldArea serves only to tell whether depth sorting used the outgoing area.
  void SwitchWorldCollisionArea(const Ref<CollisionArea>& newArea, const Ref<CollisionArea>& oldArea);
  void SwitchContainerDetectionArea(const Ref<CollisionArea>& newArea);
  Bounds GetNewWorldCollisionBounds() const;
  Bounds GetDefaultWorldCollisionBounds() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // The second argument is ignored, so a remote switch changes the areas just as a local one does.
  void OnTurnedOn(bool silently, bool /*remotely*/) { TurnOnOrOff(true, silently); }
  void OnTurnedOff(bool silently, bool /*remotely*/) { TurnOnOrOff(false, silently); }
  void AttachToContainer(Ref<ComponentContainer> container);
  void DetachFromContainer(Ref<ComponentContainer> container);

  // Null if the object is no item; the switching methods then return at once.
  Ref<Item> thisItem;
};

}  // namespace kivo
