#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "core/audio/play_random_clip.h"
#include "core/identity/id_component.h"
#include "core/objects/component_container.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

class CollisionArea;
class Container;
class Item;
class MeshAnimator;

/// A fixed prop that presents one item at a time until its stock is used up; what is thrown away comes back.
class Dispenser : public ComponentContainer {
 public:
  class SerializableDispenser;

  static constexpr float COOL_DOWN_TIME = 1;
  /// The enabled ones that have an `AutoDispenseArea`.
  static inline List<Ref<Dispenser>> AllDispensers;

  bool isOrderedDispenser = false;
  int NumberOfDispenseObjects = 4;
  List<KivoPrefabReference> DispensePrefabReferences;
  /// Where the waiting item sits; it needs a container, and defaults to the dispenser itself.
  Ref<GameObject> DispenseTransform;
  Vector3 dispenseRotation;
  Ref<GameObject> DispenseParticles;
  /// A waiting item shows its frame 1.
  bool dispenseObjectHasCustomFrame = false;
  PlayRandomClip OnDispenseSound;
  Ref<GameObject> LastItemDispenseTransform;
  Ref<GameObject> HideThisOnLastItem;
  Ref<MeshAnimator> numberOfObjectsAnimator;
  /// A container that is moved in here receives the waiting item.
  Ref<CollisionArea> AutoDispenseArea;

  /// The items that are out in the world.
  List<IDcomponent> spawnedIDs;
  /// The particles of the last dispense, and the item dispensed last.
  Ref<ComponentContainer> spawnedParticlesCC;
  Ref<Item> newDispensible;

  /// Presents the next item, if there is one.
  virtual Ref<Item> Dispense(bool silently);
  void DispenseAndRelease(const Ref<Container>& target);
  void DispenseRemotely(Vector2 spawnPosition, const Ref<Container>& container);
  void Restock(const Ref<Item>& item);
  /// For a load: what was thrown away while this scene was not loaded waits in the cache scene, and comes back into
  /// stock; the rest stays out.
  void RestoreSpawnedIDs(const List<IDcomponent>& savedIDs);
  bool CanDispense() const { return NumberOfDispenseObjects > 0; }
  bool DoesDispenseObjectsHaveCustomAnimFrame() const { return dispenseObjectHasCustomFrame; }
  /// A waiting item takes no taps, no liquid and nothing into its containers.
  void SetAsleep(const Ref<Item>& item, bool asleep) const;

  /// Whether the shared cool-down of a release into a container is running.
  static bool IsCoolingDown() { return Time::Now() < cool_down_ends_; }

 protected:
  void OnValidate() override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 protected:
  /// The item that waits at the dispense point or at the last item's place.
  Ref<Item> WaitingItem() const;
  Ref<GameObject> DispensePoint() const { return DispenseTransform ? DispenseTransform : GetObject(); }

 private:
  Ref<Item> GetNewDispensible(Vector2 spawnPosition);
  void PlayDispenseEffects(const Ref<Item>& item);
  void TryUpdateNumberOfObjectsAnimator();
  static void StartCoolDown() { cool_down_ends_ = Time::Now() + COOL_DOWN_TIME; }

  /// Shared, so that a container dragged along a row of dispensers is not flooded. It ends by the clock, whatever
  /// becomes of the dispenser that started it.
  static inline float cool_down_ends_ = -COOL_DOWN_TIME;
};

/// How many things the dispenser holds, and which of its things are out in the world.
class Dispenser::SerializableDispenser : public kivo::SerializableInternalCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();

  int NumberOfDispenseObjects = 0;
  List<IDcomponent> SpawnedIDs;
};

}  // namespace kivo
