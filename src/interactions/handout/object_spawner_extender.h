#pragma once

#include "core/update/counted_behaviour.h"

namespace kivo {

class Container;
class Item;
class NumberAnimationController;
class ShakeBehaviour;
class WorldSurface;

/// Gives the spawner of one placed item what its template cannot know: where things go, and what shows the stock.
class ObjectSpawnerExtender : public CountedBehaviour {
 public:
  Ref<Item> itemExtendee;
  bool OrderedSpawning = false;
  Ref<Container> AttachToContainer;
  Ref<WorldSurface> AttachToSurface;
  Ref<NumberAnimationController> NumberOfObjectsAnimator;
  List<Ref<ShakeBehaviour>> shakeBehaviours;
  List<Ref<GameObject>> dummySpawnables;

 protected:
  void Awake() override;
};

}  // namespace kivo
