#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

class CollisionArea;
class Item;
class PlaysetObject;

/// A table that gift-wraps whatever lands on it.
class WrappingSpot : public WorldSurface {
 public:
  static inline List<Ref<WrappingSpot>> AllWrappingSpots;

  List<KivoPrefabReference> WrappingPrefabReferences;
  KivoPrefabReference PetSpecificWrappingPrefabReference;
  Ref<CollisionArea> WrappingArea;

  /// Wraps an item anywhere; when `delayed`, a frame later.
  static void CreateWrapper(Ref<PlaysetObject> object, KivoPrefabReference wrapper, bool delayed, bool useItemRotation,
                            bool playFx);
  /// Wraps what has landed on this spot.
  void CreateWrapper(Ref<PlaysetObject> object);
  /// Makes CreateWrapper the one thing that follows the object's next bounce.
  void WrapAfterBounce(Ref<PlaysetObject> object);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  static void Wrap(const KivoPrefabReference& wrapper, Ref<Item> item, Ref<WrappingSpot> spot, bool useItemRotation,
                   bool playFx);
  static Routine WrapNextFrame(KivoPrefabReference wrapper, Ref<Item> item, bool useItemRotation, bool playFx);
};

}  // namespace kivo
