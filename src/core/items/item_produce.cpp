// What an item that something made remembers of its maker, and where its record goes when it is gone.

#include "core/items/serializable_item.h"
#include "interactions/handout/dispenser.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

// Later sources win: the recorded ID stands until a live spawner with an owner replaces it, and a
// live dispenser replaces either.
std::optional<IDcomponent> Item::SerializableItem::ProducerOf(const Item& item) const {
  std::optional<IDcomponent> producer = SpawnedFrom;
  if (item.SpawnedFrom && item.SpawnedFrom->Owner) producer = item.SpawnedFrom->Owner->ID();
  if (const Ref<Dispenser> dispenser = item.DispensedComponent.DispensedFrom) producer = dispenser->ID();
  return producer;
}

// The reverse of ProducerOf. The ID is copied even when the producer is not in play; the live link
// is then left as it was.
void Item::SerializableItem::LinkToProducer(Item& item) const {
  if (!SpawnedFrom) return;
  item.MySaveState.SpawnedFrom = *SpawnedFrom;
  const Ref<ComponentContainer> producer =
      ZellSerialization::Instance()->ComponentContainersInPlay.GetOrDefault(*SpawnedFrom);
  if (const Ref<Item> spawner_item = producer.As<Item>()) {
    item.SpawnedFrom = &spawner_item->SpawnerComponent;
  } else if (const Ref<Dispenser> dispenser = producer.As<Dispenser>()) {
    item.DispensedComponent.DispensedFrom = dispenser;
  }
}

bool Item::SerializableItem::IsSpawnedFromOther() const {
  // A live item answers for itself; the record's own fields count only when there is none.
  if (const Ref<Item> item = Live<Item>()) return item->WasProduced();
  return GrownFromSeed_ID || SpawnedFrom;
}

// Produce counts as being somewhere while its ID is absent from the cache scene. With three hashes
// and two of them cached the answer is true; with no hashes it is false.
bool Item::SerializableItem::HasProduceSomewhere() const {
  if (!IsSeed) return false;
  const StateDict& cache = PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict();
  for (const IDcomponent& produce : SerializableSeed.ProduceHashes) {
    if (!cache.Contains(produce)) return true;
  }
  return false;
}

void Item::SerializableItem::MoveToCacheScene() {
  ForceUpdateSceneAndSideWalkCategoryOnSICC(PlaysetPlugin::CACHE_SCENE, CategoryID::None);
  if (MyCC) Save();
  // After the save, which would note the parent again.
  NullifyParentIDs();
  // Filed there and in no other scene.
  SelectSaveDict(shared_from_this(), PlaysetScene::CacheScene(), false, false);
}

void Item::SerializableItem::Reset() {
  HasUsedStartWrapping = false;
  // A produced item's record moves to the cache scene, so HasProduceSomewhere stops counting it
  // for the seed it grew from.
  if (IsSpawnedFromOther()) MoveToCacheScene();
  SerializablePlaysetObject::Reset();
}

}  // namespace kivo
