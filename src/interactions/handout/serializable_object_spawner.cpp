#include "core/items/serializable_item.h"
#include "interactions/handout/object_spawner.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_scene.h"

namespace kivo {

namespace {

using Record = ObjectSpawner::SerializableObjectSpawner;

void FollowForcedIndex(ObjectSpawner& spawner) {
  if (spawner.IdleAnimationType == ObjectSpawner::IdleAnimationTypeEnum::FollowsForcedSpawnIndex) spawner.TryAnimate();
}

// A spawner of instances keeps neither its count nor which of its items are out: its instances say so.
bool CountsItsOwn(const ObjectSpawner& spawner) { return !spawner.UseInstances; }

/// Takes back what was thrown away while the spawner was elsewhere.
void TakeBackWhatWasGone(const Record& saved, ObjectSpawner& spawner) {
  // What was eaten or thrown away while the spawner's scene was not loaded waits in the cache scene.
  spawner.SpawnedItemIDs.clear();
  PlaysetScene* cache = PlaysetScene::CacheScene();
  for (const IDcomponent& id : saved.SpawnedItemIDs) {
    const RecordPtr found = cache ? cache->GetOrPopulateActiveStateDict().GetOrDefault(id) : nullptr;
    if (!found) {
      spawner.SpawnedItemIDs.Add(id);
      continue;
    }
    const auto item = std::dynamic_pointer_cast<Item::SerializableItem>(found);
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

}  // namespace

KEPT_RECORD_FIELDS(
    ObjectSpawner::SerializableObjectSpawner, ObjectSpawner,
    records::Kept(&_::ForcedSpawnIndex, &ObjectSpawner::forcedSpawnIndex), records::OnLoad(&FollowForcedIndex),
    records::KeptIf(nullptr, &CountsItsOwn,
                    records::Kept(&_::NumberOfObjects, &ObjectSpawner::GetRemainingSpawnCount,
                                  &ObjectSpawner::NumberOfObjects)),
    records::KeptIf(&CountsItsOwn, &CountsItsOwn,
                    records::Kept(&_::SpawnedItemIndices, &ObjectSpawner::SpawnedItemIndices)),
    records::SavedFrom(records::With<records::IdsOrLegacyHashesCodec<records::Missing::Dropped>>(&_::SpawnedItemIDs),
                       &ObjectSpawner::SpawnedItemIDs),
    records::OnLoad(&TakeBackWhatWasGone));

}  // namespace kivo
