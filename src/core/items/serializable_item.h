#pragma once

#include "core/items/item.h"
#include "core/playset_object/serializable_playset_object.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

/// What the world remembers of an item: the state of its abilities, where it came from, and whether it may travel.
class Item::SerializableItem : public kivo::SerializablePlaysetObject {
 public:
  LightSource::SerializableLightSource serializableLightSource;
  ObjectSpawner::SerializableObjectSpawner serializableObjectSpawner;
  TappableObject::SerializableTappableObject serializableTappable;
  StepTappableObject::SerializableStepTappableObject serializableStepTappableObject;
  Cookable::SerializableCookable serializableCookable;
  LiquidContainer::SerializableLiquidContainer serializableLiquidContainer;
  Combineable::SerializableCombineable serializableCombineable;
  RandomizeFrame::SerializableRandomizeFrame serializableRandomizeFrame;
  TrashableComponent::SerializableTrashableComponent serializableTrashableComponent;
  Scale::SerializableScale serializableScale;
  SeedComponent::SerializableSeed SerializableSeed;
  Clothing::SerializableClothing SerializableClothing;
  DispenseObject::SerializableDispenseObject serializableDispenseObject;

  /// Came back in the recycle container during this load; neither stored nor cloned.
  bool isTrashedCharacterItem = false;
  /// The spawner's item, or the dispenser.
  std::optional<IDcomponent> SpawnedFrom;
  int SpawnedFromIndex = 0;
  bool IsTransferableBetweenLocations = false;
  bool HasUsedStartWrapping = false;
  bool IsSeed = false;
  std::optional<IDcomponent> GrownFromSeed_ID;
  bool GoUpsideDown = false;

  /// Files of this version did not store whether an item lies upside down.
  static constexpr int kVersionWithoutUpsideDown = 0;

  DECLARE_KEPT_OBJECT_RECORD();
  void Migrate(int fromVersion, const RecordPtr& originalSICC, PlaysetScene& scene,
               StateDict& activeStateDict) override;
  void Reset() override;
  bool ShouldSpawn() override;
  Ref<GameObject> SpawnInstance() override;
  void UpdateSceneAndSideWalkCategory() override;

  bool IsSpawnedFromOther() const;
  /// Whether something that grew from this seed still lies in a location.
  bool HasProduceSomewhere() const;
  /// Files the record among those of produced things that no longer lie anywhere.
  void MoveToCacheScene();
  void LateAttachRecycleContainerItems();

 private:
  /// Whether a save takes what the item is now.
  bool IsCaptured(const Item& item) const;
  /// Whether the item travels between locations.
  bool KeepsTravelling(const Item& item) const;
  /// The spawner's item or the dispenser that the item came from; the one noted before while neither is there.
  std::optional<IDcomponent> ProducerOf(const Item& item) const;
  void LinkToProducer(Item& item) const;
  bool IsThrownAwayBelonging() const;
  void ReturnInRecycleContainer(Item& item);
  bool ShouldSpawnInOwnScene() const;
  bool ShouldSpawnFromOtherScene();

  /// Attaches a belonging that came back in the recycle container once everything is loaded; ends with the record.
  Subscriptions awaitingLoad_;
};

}  // namespace kivo
