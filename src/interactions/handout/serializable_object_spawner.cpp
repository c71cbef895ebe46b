#include "core/items/serializable_item.h"
#include "interactions/handout/object_spawner.h"
#include "scenes/records/record_fields.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_scene.h"

namespace kivo {

RECORD_FIELDS(ObjectSpawner::SerializableObjectSpawner, &_::ForcedSpawnIndex, &_::NumberOfObjects,
              &_::SpawnedItemIndices,
              records::With<records::IdsOrLegacyHashesCodec<records::Missing::Dropped>>(&_::SpawnedItemIDs));

void ObjectSpawner::SerializableObjectSpawner::Save(const ObjectSpawner& spawner) {
  ForcedSpawnIndex = spawner.forcedSpawnIndex;
  if (spawner.UseInstances) {
    NumberOfObjects = spawner.SpawnObjectInstances.Count();
  } else {
    NumberOfObjects = spawner.NumberOfObjects;
    SpawnedItemIndices = spawner.SpawnedItemIndices;
  }
  SpawnedItemIDs = spawner.SpawnedItemIDs;
}

void ObjectSpawner::SerializableObjectSpawner::Load(ObjectSpawner& spawner) const {
  spawner.forcedSpawnIndex = ForcedSpawnIndex;
  if (spawner.IdleAnimationType == IdleAnimationTypeEnum::FollowsForcedSpawnIndex) spawner.TryAnimate();
  if (!spawner.UseInstances) {
    spawner.NumberOfObjects = NumberOfObjects;
    spawner.SpawnedItemIndices = SpawnedItemIndices;
  }

  // What was eaten or thrown away while the spawner's scene was not loaded waits in the cache scene.
  spawner.SpawnedItemIDs.clear();
  PlaysetScene* cache = PlaysetScene::CacheScene();
  for (const IDcomponent& id : SpawnedItemIDs) {
    const RecordPtr record = cache ? cache->GetOrPopulateActiveStateDict().GetOrDefault(id) : nullptr;
    if (!record) {
      spawner.SpawnedItemIDs.Add(id);
      continue;
    }
    const auto item = std::dynamic_pointer_cast<Item::SerializableItem>(record);
    if (item && item->HasProduceSomewhere()) {
      spawner.SpawnedItemIDs.Add(id);
      continue;
    }
    if (item) {
      if (item->IsSeed) {
        for (const IDcomponent& produce : item->SerializableSeed.ProduceHashes) {
          if (!cache->RemoveFromActiveDict(produce)) Log::Error("was unable to remove seed produce {}", produce);
        }
      }
      if (item->SpawnedFromIndex >= 0) {
        spawner.SpawnedItemIndices.Remove(item->SpawnedFromIndex);
      } else {
        ++spawner.NumberOfObjects;
      }
    } else {
      ++spawner.NumberOfObjects;
    }
    if (!cache->RemoveFromActiveDict(id)) Log::Error("was unable to remove the thrown away spawned item! {}", id);
  }
  spawner.OnLoadedObjectSpawner();
}

}  // namespace kivo
