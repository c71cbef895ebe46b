/*
 * Lays down what a spawner saves: its forced index, its count and which items are out. Loading the
 * index also refreshes an idle animation that follows it.
 */
#include "interactions/handout/object_spawner.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

namespace {

void FollowForcedIndex(ObjectSpawner& spawner) {
  if (spawner.IdleAnimationType == ObjectSpawner::IdleAnimationTypeEnum::FollowsForcedSpawnIndex) spawner.TryAnimate();
}

// A spawner of instances keeps neither its count nor which of its items are out: its instances say so.
bool CountsItsOwn(const ObjectSpawner& spawner) { return !spawner.UseInstances; }

}  // namespace

// The count is read as what remains but written to NumberOfObjects, so with 3 of 10 left, a
// spawner that counts its own loads with 3 as its number. The indices carry the CountsItsOwn
// condition on both sides, the count on one.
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
    records::OnLoad(&_::TakeBackWhatWasGone));

}  // namespace kivo
