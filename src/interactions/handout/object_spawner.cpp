/*
 * Hands out items from a finite stock, either freshly made from templates or released from a list
 * of instances. A request locks the spawner, starts its animation and leaves a step in
 * postDelayDelegate; the per-frame update runs that step once delayTimer has run down, and the
 * step makes the item and opens the lock again. The stock is NumberOfObjects, or the length of
 * SpawnObjectInstances when UseInstances is set, so the display methods have to run after the
 * stock has changed. Things come back through Restock while playing, and through
 * TakeBackWhatWasGone on a load.
 */
#include "interactions/handout/object_spawner.h"

#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/items/serializable_item.h"
#include "engine/animation/animator.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "interactions/effects/number_animation_controller.h"
#include "interactions/motion/shake_behaviour.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_SUBCOMPONENT(ObjectSpawner, KivoComponent, SpawnOnTap, delay, SpawnObjectPrefabReferences,
                      WrapperObjectPrefabReferences, NumberOfObjects, UseInstances, SpawnObjectInstances, UniqueItems,
                      OrderedSpawning, forcedSpawnIndex, SpawnTransform, RandomSpawnArea, AttachToContainer,
                      AttachToSurface, ContainerDetectionArea, ContainerDetectionAreaMirrored, FillAllContainersInArea,
                      ShakeOnFoundContainers, OnlyFillGrowers, EmptySpawnParticles, IdleAnimationType, Animator,
                      IdleAnimation, EmptyIdleAnimation, SpawnAnimation, EmptySpawnAnimation, EarlySpawnAudio,
                      SpawnAudio, EmptySpawnAudio, SpawnParticles, ParticlesAreInHierarchy, particleCooldown,
                      ParticleTransform, NumberOfObjectsAnimator, HideWhenEmptyTransform, ExtraHideWhenEmptyTransforms,
                      ShowWhenEmptyTransforms, DummySpawnables, ShakeBehaviours);
REGISTER_STATE(ObjectSpawner, AmountOfTapsSinceLastSpawn, SpawnedItemIndices, SpawnedItemIDs, latestSpawnedItem,
               lockedTouch, delayTimer, timeHeld);
// Its sounds wake in this order rather than their registration's.
PART_WAKE_ORDER(ObjectSpawner, SpawnAudio, EarlySpawnAudio, EmptySpawnAudio);

// The owner must be an item. Without one, Owner stays null and the base class is not woken.
void ObjectSpawner::Awake(const Ref<ComponentContainer>& container) {
  Owner = container.As<Item>();
  if (!Owner) {
    Log::Error("{} is no item, and an object spawner belongs on one", container->Name());
    return;
  }
  if (Owner->ScaleComponent.Enabled && Owner->ScaleComponent.ScaleTransform)
    resetAngle = Owner->ScaleComponent.ScaleTransform->LocalEulerAngles().z;
  if (ShakeOnFoundContainers) {
    // The word class is needed here because the member named Animator hides the type of that name.
    // Inactive children are searched too.
    shakeAnimator = Owner->GetComponentInChildren<class Animator>(Inactive::Include);
    if (!shakeAnimator)
      Log::Error("{} had ShakeOnFoundContainers true, but didn't have a child Animator!", Owner->Name());
  }
  // This only warns; none of the settings is switched off.
  if (UseInstances && (!SpawnObjectPrefabReferences.empty() || !WrapperObjectPrefabReferences.empty() || UniqueItems)) {
    Log::Warning(
        "{}'s Spawner has one or more settings that are currently incompatible with UseInstances. If you still want "
        "them, implement them.",
        Owner->Name());
  }
  KivoComponent::Awake(container);
}

void ObjectSpawner::OnOwnerStart() {
  if (!Enabled) return;
  if (!SpawnTransform) SpawnTransform = Owner->GetObject();
  // A negative stock, from spawners that share one, is as empty as none.
  if (IdleAnimationType != IdleAnimationTypeEnum::Loop || !HasStock()) TryAnimate();
  if (UniqueItems) RecountUniqueItems();
  UpdateDummySpawnablesActiveAmount();
  ToggleHideTransform();
}

// With UniqueItems the stock is derived rather than stored: 5 templates with 2 indices handed out
// leave 3. Whatever NumberOfObjects held before is overwritten.
void ObjectSpawner::RecountUniqueItems() {
  NumberOfObjects = SpawnObjectPrefabReferences.Count() - SpawnedItemIndices.Count();
}

void ObjectSpawner::OnOwnerUpdate() {
  if (!Enabled) return;
  const float deltaTime = Time::Delta();
  delayTimer -= deltaTime;
  if (delayTimer <= 0 && postDelayDelegate) {
    // The pointer is cleared before the call, so a step queued by anything the call sets off is
    // kept and not wiped afterwards.
    const Step pending = std::exchange(postDelayDelegate, nullptr);
    (this->*pending)();
  }
  // Counts only after particles have played. With a cool-down of 0.5 and frames of 0.2 seconds,
  // the third frame reaches 0.6 and allows them again.
  if (!countParticleLockTime) return;
  canPlayParticles = false;
  time += deltaTime;
  if (time < particleCooldown) return;
  canPlayParticles = true;
  time = 0;
  countParticleLockTime = false;
}

// Tapping

void ObjectSpawner::OnTap() {
  if (!Enabled || !SpawnOnTap) return;
  // An empty spawner skips the tap counting, so the first tap already gets the empty response.
  if (GetRemainingSpawnCount() < 1 || !IsTappedThrough()) return SpawnObject();
  ++AmountOfTapsSinceLastSpawn;
  // With 4 idle frames, taps 1 to 3 show frames 1 to 3 and the fourth asks for the item. An
  // accepted request sets the count back to 0, so the line below then shows frame 0.
  if (AmountOfTapsSinceLastSpawn == (IdleAnimation ? IdleAnimation->frameReferences.Count() : 0)) SpawnObject();
  AnimateRelativeToTapsSinceLastSpawn();
}

bool ObjectSpawner::IsTappedThrough() const {
  return Owner && Owner->HasTag(Tag::SpawnObjectAfterTappedThroughAnimation);
}

void ObjectSpawner::AnimateRelativeToTapsSinceLastSpawn() {
  StartAnimationSingleFrame(IdleAnimation, AmountOfTapsSinceLastSpawn);
}

void ObjectSpawner::SpawnObject() {
  if (!Enabled || lockedTouch) return;
  AmountOfTapsSinceLastSpawn = 0;
  // Further requests are ignored from here until the pending step has run, the spawner turns out
  // empty, or something is restocked.
  lockedTouch = true;
  if (UniqueItems) RecountUniqueItems();
  if (HasStock()) {
    for (const Ref<ShakeBehaviour>& shaker : ShakeBehaviours) {
      if (shaker) shaker->ShakeForDuration();
    }
    if (SpawnAnimation) {
      if (IdleAnimationType == IdleAnimationTypeEnum::SingleFrame) {
        // Frames follow the stock before it is lowered: with 3 left, frame 2 is shown.
        StartAnimationSingleFrame(SpawnAnimation, GetRemainingSpawnCount() - 1);
      } else if (IdleAnimationType == IdleAnimationTypeEnum::Loop) {
        StartAnimation(SpawnAnimation);
      }
    }
    // This has to follow the animation calls, which overwrite delayTimer with the clip's length.
    // The longer wait wins: a clip of 0.8 seconds and a delay of 0.5 give 0.8.
    delayTimer = Max(delayTimer, delay);
    postDelayDelegate = &ObjectSpawner::DoInstantiation;
    EarlySpawnAudio.Play(-1, false);
  } else {
    // Nothing will be made, so the lock opens at once and the next tap can replay the empty
    // response. The queued step waits for the length that EmptySpawnAnimation puts into
    // delayTimer, then shows the empty idle.
    lockedTouch = false;
    if (EmptyIdleAnimation) postDelayDelegate = &ObjectSpawner::AnimateEmptyIdle;
    StartAnimation(EmptySpawnAnimation);
    EmptySpawnAudio.Play(-1, false);
  }
}

// Making

void ObjectSpawner::DoInstantiation() {
  // Pouring, or a spawner that shares this one's stock, may have taken the last one while this one waited.
  if (!HasStock()) {
    // Cleared so that it does not go on naming the item of an earlier request.
    latestSpawnedItem = nullptr;
    lockedTouch = false;
    ToggleHideTransform();
    TryAnimate();
    UpdateDummySpawnablesActiveAmount();
    return;
  }
  SpawnAudio.Play(-1, false);
  UseInstances ? DispenseInstance() : InstantiateObject();
  PlaySpawnParticles();
  // Comes after the item is made, so that the idle frame and the counter show the lowered stock.
  TryAnimate();
  lockedTouch = false;
  UpdateDummySpawnablesActiveAmount();
}

void ObjectSpawner::PlaySpawnParticles() {
  if (!SpawnParticles || !canPlayParticles) return;
  const Ref<GameObject> place = ParticleTransform ? ParticleTransform : SpawnTransform ? SpawnTransform : MyTransform;
  // A system already in the hierarchy is simply played again; otherwise each play makes a new copy
  // at the chosen place.
  if (ParticlesAreInHierarchy) {
    SpawnParticles->Play();
  } else {
    Instantiate(SpawnParticles, place->Position(), Quaternion(), place)->Play();
  }
  countParticleLockTime = true;
}

// Returns -1 when there is nothing to choose. With UniqueItems the chosen index is also recorded
// as handed out, so a call is not a mere query.
int ObjectSpawner::ChooseTemplateIndex() {
  const int count = SpawnObjectPrefabReferences.Count();
  if (count == 0) return -1;
  // A damaged save may hold an index from a longer list.
  const int forced = forcedSpawnIndex >= 0 ? forcedSpawnIndex % count : -1;
  if (!UniqueItems) return forced >= 0 ? forced : Random::Range(0, count);

  List<int> free;
  for (int i = 0; i < count; ++i) {
    if (!SpawnedItemIndices.Contains(i)) free.Add(i);
  }
  int index = -1;
  // Order goes before a forced index, and a forced index before chance. Ordered spawning takes the
  // lowest free index: with 0 and 2 out of 4 handed out, it gives 1.
  if (OrderedSpawning) {
    if (!free.empty()) index = free.front();
  } else if (forced >= 0) {
    index = forced;
  } else if (!free.empty()) {
    index = Random::Pick(free);
  }
  if (index >= 0) SpawnedItemIndices.Add(index);
  return index;
}

void ObjectSpawner::InstantiateObject() {
  // Stays null if no item can be made; NumberOfObjects is then left as it was.
  latestSpawnedItem = nullptr;
  const int index = ChooseTemplateIndex();
  const Ref<GameObject> original = index >= 0 ? SpawnObjectPrefabReferences[index].GetPrefab() : nullptr;
  if (!original) {
    Log::Warning("{}'s spawner has no template to make an item of", Owner->Name());
    return;
  }
  const Ref<Item> item = ZellExtensions::SpawnUnique(original, Vector3(GetSpawnPosition()), Quaternion(),
                                                     SpawnObjectPrefabReferences[index].KivoPrefabGUID)
                             ->GetComponent<Item>();
  if (!item) {
    Log::Warning("{}'s spawner made a thing that is not an item", Owner->Name());
    return;
  }
  latestSpawnedItem = item;
  // Remembers which template the item came from, so that its return can free that index. Only
  // unique items get this mark, and loading relies on it to tell the two kinds of stock apart.
  if (UniqueItems) item->SpawnedFromIndex = index;
  SpawnedItemIDs.Add(item->ID());
  if (!WrapperObjectPrefabReferences.empty()) Wrap(item);
  item->SpawnedFrom = this;
  // A surface goes before a container, and a container is used only if the item itself allows
  // attaching. An item that is neither attached nor wrapped falls by itself; for a wrapped one the
  // wrapper falls instead.
  if (AttachToSurface) {
    item->DepthSorting.AttachToParentDepthSorter(AttachToSurface->GetObject(), false, -1);
  } else if (AttachToContainer && item->Attachable.AttachToContainer) {
    item->DepthSorting.AttachToParentDepthSorter(AttachToContainer->GetObject(), false, -1);
  } else if (WrapperObjectPrefabReferences.empty()) {
    item->FallOnStart = true;
  }
  --NumberOfObjects;
  ToggleHideTransform();
  // Raised last, so listeners find the stock already lowered and the item already placed.
  OnSpawnedItem(item);
}

void ObjectSpawner::Wrap(const Ref<Item>& item) {
  const KivoPrefabReference& reference = Random::Pick(WrapperObjectPrefabReferences);
  const Ref<GameObject> original = reference.GetPrefab();
  if (!original) return Log::Warning("{}'s spawner names a wrapper that does not exist", Owner->Name());
  const Ref<Item> wrapper =
      ZellExtensions::SpawnUnique(original, Vector3(GetSpawnPosition()), Quaternion(), reference.KivoPrefabGUID)
          ->GetComponent<Item>();
  if (!wrapper) return Log::Warning("{}'s spawner names a wrapper that is not an item", Owner->Name());
  wrapper->FallOnStart = true;
  item->DepthSorting.AttachToParentDepthSorter(wrapper->GetObject(), false, -1);
  // The item stays inactive inside, and the wrapper is what is seen to drop.
  item->GetObject()->SetActive(false);
  wrapper->WrappingComponent.SetContainedItem(item->GetObject());
}

// Needs a non-empty SpawnObjectInstances, which DoInstantiation has checked through HasStock. An
// entry that is not an item is used up all the same.
void ObjectSpawner::DispenseInstance() {
  const Ref<Item> item = SpawnObjectInstances.front().As<Item>();
  SpawnObjectInstances.RemoveAt(0);
  latestSpawnedItem = item;
  if (item) {
    item->GetObject()->SetActive(true);
    item->DepthSorting.DetachFromParentDepthSorter();
    const Vector2 at = GetSpawnPosition();
    // Only x and y move; the item keeps its own z.
    item->SetPosition(item->Position().WithX(at.x).WithY(at.y));
    item->FallOnStart = true;
  }
  // The remaining count comes from the list in this mode, but NumberOfObjects is lowered along
  // with it, as Restock raises both.
  --NumberOfObjects;
  ToggleHideTransform();
  if (item) Owner->StartCountedCoroutine(DropNextFrame(item));
}

// The reference is taken by value because the coroutine outlives the call that started it. Both
// conditions are tested after the wait, since the item may have changed during that frame.
Routine ObjectSpawner::DropNextFrame(Ref<Item> item) {
  co_await NextFrame();
  if (item && item->FallOnStart) item->BoxCastDown();
}

// With a RandomSpawnArea each call draws a new point within the area's bounds, so two calls seldom
// agree.
Vector2 ObjectSpawner::GetSpawnPosition() const {
  if (RandomSpawnArea) {
    return {Random::Range(RandomSpawnArea->GetLeftmostWorldPoint().x, RandomSpawnArea->GetRightmostWorldPoint().x),
            Random::Range(RandomSpawnArea->GetBottomWorldPoint().y, RandomSpawnArea->GetTopWorldPoint().y)};
  }
  const Ref<GameObject> place = SpawnTransform ? SpawnTransform : MyTransform;
  return place->Position();
}

// Taking back

void ObjectSpawner::Restock(const Ref<Item>& item, bool logErrorIfRemoveFails) {
  // The item must not be null. Its ID leaves the list of things that are out, so a later load no
  // longer looks for it.
  const Item& returned = *item;
  SpawnedItemIDs.Remove(returned.ID());
  // An instance joins the back of the queue, while a template's index becomes free to be chosen
  // again.
  if (UseInstances) {
    SpawnObjectInstances.Add(item);
  } else {
    SpawnedItemIndices.Remove(returned.SpawnedFromIndex);
  }
  PlaysetScene* cache = PlaysetScene::CacheScene();
  const bool removed = cache && cache->GetOrPopulateActiveStateDict().Remove(returned.ID());
  if (!removed && logErrorIfRemoveFails)
    Log::Error("Failed to remove {} from cache dict!", returned.GetObject()->Name());
  lockedTouch = false;
  ++NumberOfObjects;
  ToggleHideTransform();
  // A request still waiting for its delay is cancelled together with its lock, and a queued empty
  // idle cannot replace the stocked display.
  postDelayDelegate = nullptr;
  TryAnimate();
  UpdateDummySpawnablesActiveAmount();
  OnRestockedItem();
}

// Has no lasting effect on a spawner with UniqueItems, which recounts at the next request, nor on
// the remaining count of one that uses instances.
void ObjectSpawner::SetNumberOfObjects(int number) {
  NumberOfObjects = number;
  ToggleHideTransform();
  TryAnimate();
}

// Any value is accepted: a negative one means no forced choice, and one past the end is wrapped
// when a template is chosen.
void ObjectSpawner::SetForcedSpawnIndex(int index) {
  forcedSpawnIndex = index;
  if (IdleAnimationType == IdleAnimationTypeEnum::FollowsForcedSpawnIndex) TryAnimate();
}

// What shows

void ObjectSpawner::ToggleHideTransform() {
  const bool stocked = HasStock();
  if (HideWhenEmptyTransform) HideWhenEmptyTransform->SetActive(stocked);
  for (const Ref<GameObject>& shown : ExtraHideWhenEmptyTransforms) {
    if (shown) shown->SetActive(stocked);
  }
  for (const Ref<GameObject>& shown : ShowWhenEmptyTransforms) {
    if (shown) shown->SetActive(!stocked);
  }
}

// Shows as many dummies as there are things left: with 3 remaining of 5, the entries 0 to 2 are
// active. The owner's thickness is recalculated afterwards.
void ObjectSpawner::UpdateDummySpawnablesActiveAmount() {
  if (DummySpawnables.empty()) return;
  const int remaining = GetRemainingSpawnCount();
  for (int i = 0; i < DummySpawnables.Count(); ++i) {
    if (DummySpawnables[i]) DummySpawnables[i]->SetActive(i < remaining);
  }
  if (Owner) Owner->DepthSorting.CalculateBaseThickness();
}

void ObjectSpawner::TryAnimate() {
  if (!HasStock()) {
    // An empty spawner must not stay locked, or taps could not reach the empty response.
    lockedTouch = false;
    StartAnimation(EmptyIdleAnimation);
  } else {
    AnimateIdle();
  }
  if (NumberOfObjectsAnimator) NumberOfObjectsAnimator->Animate(GetRemainingSpawnCount());
}

void ObjectSpawner::AnimateIdle() {
  if (!IdleAnimation) return;
  switch (IdleAnimationType) {
    case IdleAnimationTypeEnum::FollowsForcedSpawnIndex:
      return StartAnimationSingleFrame(IdleAnimation, forcedSpawnIndex);
    case IdleAnimationTypeEnum::SingleFrame:
      // When tapping through, the frame is the number of taps so far; otherwise it follows the
      // stock, from frame 3 with 4 left down to frame 0 with 1 left.
      return StartAnimationSingleFrame(IdleAnimation,
                                       IsTappedThrough() ? AmountOfTapsSinceLastSpawn : GetRemainingSpawnCount() - 1);
    case IdleAnimationTypeEnum::Loop: return StartAnimation(IdleAnimation);
  }
}

void ObjectSpawner::AnimateEmptyIdle() {
  lockedTouch = false;
  StartAnimation(EmptyIdleAnimation);
}

void ObjectSpawner::StartAnimation(const Ref<MeshAnimationAsset>& asset) {
  if (!Animator || !asset) return;
  Animator->SetAnimation(asset);
  Animator->Play(0, 1.0f);
  // Replaces whatever time was left, so a step queued with this clip runs once the clip has had
  // its full length. Without an animator or asset the timer is untouched.
  delayTimer = asset->Duration();
}

void ObjectSpawner::StartAnimationSingleFrame(const Ref<MeshAnimationAsset>& asset, int frame) {
  if (!Animator || !asset) return;
  Animator->SetAnimation(asset);
  Animator->Stop(frame);
  // The whole clip's length counts as the wait here too, although just one frame is shown.
  delayTimer = asset->Duration();
}

// Rebuilds the spawner's list of things that are out from the list in this record. It adjusts the
// stock and the indices in place, so those must already hold their loaded values.
void ObjectSpawner::SerializableObjectSpawner::TakeBackWhatWasGone(ObjectSpawner& spawner) const {
  // What was eaten or thrown away while the spawner's scene was not loaded waits in the cache scene.
  spawner.SpawnedItemIDs.clear();
  PlaysetScene* cache = PlaysetScene::CacheScene();
  for (const IDcomponent& id : SpawnedItemIDs) {
    const RecordPtr found = cache ? cache->GetOrPopulateActiveStateDict().GetOrDefault(id) : nullptr;
    // Not in the cache means the thing was not thrown away, so it is still counted as out.
    if (!found) {
      spawner.SpawnedItemIDs.Add(id);
      continue;
    }
    const auto item = std::dynamic_pointer_cast<Item::SerializableItem>(found);
    // An item whose produce still exists somewhere stays out as well, and its record stays in the
    // cache.
    if (item && item->HasProduceSomewhere()) {
      spawner.SpawnedItemIDs.Add(id);
      continue;
    }
    if (item) {
      // The records of a seed's produce go with the seed, so they are not left behind in the
      // cache.
      if (item->IsSeed) {
        for (const IDcomponent& produce : item->SerializableSeed.ProduceHashes) {
          if (!cache->RemoveFromActiveDict(produce)) Log::Error("was unable to remove seed produce {}", produce);
        }
      }
      // Freeing the index is enough for a unique item, because the stock is recounted from the
      // indices: with 5 templates and 1 and 3 handed out, freeing 3 raises it from 3 to 4. Other
      // items raise the number directly.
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
