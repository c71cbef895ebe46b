#pragma once

#include "engine/math/geometry.h"
#include "interactions/handout/dispenser.h"

namespace kivo {

class ParticleSystem;

/// A pile of things, such as logs or apples: the waiting one can be taken from anywhere on the pile, and the pile
/// sinks as it empties.
class AreaDispenser : public Dispenser {
 public:
  /// The stock of a full pile.
  int maxObjects = 10;
  Ref<GameObject> pileTransform;
  /// Where the pile has sunk to when it is empty.
  Vector3 maxOffset;
  Ref<ParticleSystem> particlesOnDispense;
  /// Below this lies the waiting item's touch parser.
  Ref<GameObject> dispenseTransform;

  Ref<Item> Dispense(bool silently) override;

 protected:
  void Start() override;

 private:
  void Update() override;
  void MovePile();
  /// Lets the whole pile pick up the item, and keeps its own area for when it is taken.
  void Present(const Ref<Item>& item);
  void GiveBackOwnArea();

  Bounds originalTouchAreaBounds;
  Bounds dragAreaBounds;
  Ref<Item> lastDispensedItem;
  int numberOfDispenseObjectsLastFrame = 0;
  Vector3 startPosition;
  Ref<CollisionArea> dragArea;
  Vector3 stepOffset;
  bool isLastItem = false;
};

}  // namespace kivo
