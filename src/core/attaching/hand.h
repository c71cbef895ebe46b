#pragma once

#include "core/objects/component_container.h"

namespace kivo {

class Character;
class CollisionArea;
class FollowLimb;
class Item;
class PlaysetObject;

/// A hand of a character, or the grip of a prop, that holds one thing.
class Hand : public ComponentContainer {
 public:
  enum class Orientation { Right, Left };

  static inline List<Ref<Hand>> AllHands;

  Event<Ref<ComponentContainer>> OnRecieveObject;
  Event<Ref<ComponentContainer>> OnRemoveObject;
  Orientation HandOrientation = Orientation::Right;
  Ref<CollisionArea> HandArea;
  Ref<ComponentContainer> Owner;
  bool Sleeping = false;
  Ref<PlaysetObject> CurrentObject;
  bool IsCharactersHand = false;
  bool IsBabysHand = false;

  void TakeItem(Ref<ComponentContainer> object);
  void PreRemove(Ref<ComponentContainer> object);
  void RemoveItem(Ref<ComponentContainer> object);
  /// Turns and moves the object until its holding pivot lies on the hand.
  void PlaceObject(Ref<ComponentContainer> object);
  void SetMirroringForHeldObject(Ref<Item> item, Orientation orientation);
  void SetForceItemToSortBack(bool force_item_to_sort_back);
  void OnMove();

  bool HoldingSomething() const { return static_cast<bool>(CurrentObject); }
  bool IsVacant() const { return GetObject()->ChildCount() == 0; }
  /// The arm of a character's hand, else none.
  Ref<FollowLimb> GetFollowLimb() const;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Hold(Ref<Item> item);
  void Hold(Ref<Character> character);
  void RefreshOwnerKind();
  void TellSurroundings();
  Ref<GameObject> PivotAtBottomOfStack(Ref<Item> item, Ref<GameObject> pivot);

  Ref<GameObject> tmpStackTransform;
};

}  // namespace kivo
