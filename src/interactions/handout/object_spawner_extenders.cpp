/*
 * Steers the spawners of placed items from outside, by copying settings into one, moving the
 * forced index of a group on each tap, or keeping a group's stock equal in its changes. The fields
 * of SpawnerComponent are written directly and not through its setters, so the index and stock
 * code refreshes the display itself. For the index the first spawner in the list leads and the
 * rest follow; for the stock every listed spawner contributes its change.
 */
#include <tuple>
#include <utility>

#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "interactions/effects/number_animation_controller.h"
#include "interactions/handout/object_spawner_extender.h"
#include "interactions/handout/object_spawner_index_setter.h"
#include "interactions/handout/object_spawner_number_of_objects_sync.h"
#include "interactions/motion/shake_behaviour.h"
#include "interactions/tappables/effect_object.h"
#include "world/surfaces/world_surface.h"

namespace kivo {
namespace {

// Other idle types do not depend on the index, so they are not restarted.
void ShowIndex(ObjectSpawner& spawner) {
  if (spawner.IdleAnimationType == ObjectSpawner::IdleAnimationTypeEnum::FollowsForcedSpawnIndex) spawner.TryAnimate();
}

using Extender = ObjectSpawnerExtender;

// What the extender gives the spawner.
constexpr auto kSettings =
    std::tuple_cat(SAME_NAMED_FIELDS(ObjectSpawner, Extender, OrderedSpawning, AttachToContainer, AttachToSurface,
                                     NumberOfObjectsAnimator),
                   std::tuple{std::pair{&ObjectSpawner::ShakeBehaviours, &Extender::shakeBehaviours},
                              std::pair{&ObjectSpawner::DummySpawnables, &Extender::dummySpawnables}});

}  // namespace

REGISTER_COMPONENT(ObjectSpawnerExtender, CountedBehaviour, itemExtendee, OrderedSpawning, AttachToContainer,
                   AttachToSurface, NumberOfObjectsAnimator, shakeBehaviours, dummySpawnables);
REGISTER_COMPONENT(ObjectSpawnerIndexSetter, Component, objectSpawners, applyBy, index);
REGISTER_STRUCT(ObjectSpawnerNumberOfObjectsSync::SyncedSpawner, Owner);
REGISTER_COMPONENT(ObjectSpawnerNumberOfObjectsSync, Component, Spawners);
REGISTER_STATE(ObjectSpawnerNumberOfObjectsSync::SyncedSpawner, PreviousNumberOfObjects);

void ObjectSpawnerExtender::Awake() {
  // Without an item there is no spawner to write to, and nothing is copied.
  if (!itemExtendee) return Log::Warning("{} extends a spawner but names no item", Name());
  // Every setting is copied, so an empty one clears the spawner's.
  CopyInto(itemExtendee->SpawnerComponent, *this, kSettings);
}

void ObjectSpawnerIndexSetter::Awake() {
  // May find nothing, in which case OnEnable subscribes to nothing and taps have no effect.
  myEffectObject = GetComponent<EffectObject>();
  // OnTapped wraps by the first spawner's count and gives the result to all, which is why the
  // counts should match. Comparing neighbours is enough for a list without gaps; a pair with an
  // empty entry is passed over.
  for (int i = 0; i + 1 < objectSpawners.Count(); ++i) {
    const Ref<Item>& a = objectSpawners[i];
    const Ref<Item>& b = objectSpawners[i + 1];
    if (!a || !b) continue;
    if (a->SpawnerComponent.SpawnObjectPrefabReferences.Count() !=
        b->SpawnerComponent.SpawnObjectPrefabReferences.Count())
      Log::Error("{}'s ObjectSpawnerIndexSetter has ObjectSpawners with different amounts of prefabs!", Name());
  }
}

void ObjectSpawnerIndexSetter::OnEnable() {
  if (myEffectObject)
    Subscribed.To(myEffectObject->StatelessTappable.OnTapped, this, &ObjectSpawnerIndexSetter::OnTapped);
}

void ObjectSpawnerIndexSetter::Start() {
  for (const Ref<Item>& item : objectSpawners) {
    // Only a spawner without a forced index starts at 0; one that already has another index keeps
    // it.
    if (!item || item->SpawnerComponent.forcedSpawnIndex != -1) continue;
    item->SpawnerComponent.forcedSpawnIndex = 0;
    ShowIndex(item->SpawnerComponent);
  }
}

void ObjectSpawnerIndexSetter::OnTapped() {
  // The first entry supplies both the current index and the count, so without it nothing changes.
  if (objectSpawners.empty() || !objectSpawners.front()) return;
  const ObjectSpawner& first = objectSpawners.front()->SpawnerComponent;
  const int count = first.SpawnObjectPrefabReferences.Count();
  int value = first.forcedSpawnIndex;
  switch (applyBy) {
    case HowToAddEnum::Replace: value = index; break;
    case HowToAddEnum::Increment: value += index; break;
    case HowToAddEnum::Decrement: value -= index; break;
  }
  // Below the first is the last; past the last, a larger step wraps round as a step of one does.
  if (value < 0) {
    // At index 0 a Decrement of 1 gives -1, which becomes 3 with 4 templates. With no templates
    // the result is -1, which forces nothing.
    value = count - 1;
  } else if (count > 0 && value >= count) {
    // With 5 templates, index 4 and a step of 3 give 7, which wraps to 2. The count is tested
    // first because a remainder by zero is undefined.
    value %= count;
  }
  // Each spawner takes the leader's value whatever it held before, so a group that had drifted
  // apart lines up again.
  for (const Ref<Item>& item : objectSpawners) {
    if (!item) continue;
    item->SpawnerComponent.forcedSpawnIndex = value;
    ShowIndex(item->SpawnerComponent);
  }
}

void ObjectSpawnerNumberOfObjectsSync::Start() {
  for (SyncedSpawner& entry : Spawners) {
    // Sets the baseline; differences between the starting stocks are kept, as only changes are
    // shared.
    if (entry.Owner) entry.PreviousNumberOfObjects = entry.Owner->SpawnerComponent.NumberOfObjects;
  }
}

// Adds up what each spawner gained or lost since the last pass and applies the sum to all. If two
// spawners at 10 each hand out one in the same frame, the change is -2 and both end at 8.
void ObjectSpawnerNumberOfObjectsSync::LateUpdate() {
  int change = 0;
  for (const SyncedSpawner& entry : Spawners) {
    if (entry.Owner && entry.PreviousNumberOfObjects >= 0)
      change += entry.Owner->SpawnerComponent.NumberOfObjects - entry.PreviousNumberOfObjects;
  }
  if (change == 0) return;
  for (SyncedSpawner& entry : Spawners) {
    if (!entry.Owner) continue;
    ObjectSpawner& spawner = entry.Owner->SpawnerComponent;
    // Starts from the previous number because the spawner's own change is already part of the sum;
    // adding to the current number would count it twice.
    spawner.NumberOfObjects = entry.PreviousNumberOfObjects + change;
    spawner.ToggleHideTransform();
    spawner.TryAnimate();
    // Makes the written number the new baseline, so the next pass does not take it for a fresh
    // change.
    entry.PreviousNumberOfObjects = spawner.NumberOfObjects;
  }
}

}  // namespace kivo
