// Pouring: an item held tilted over containers fills them, one item at a time.

#include "core/attaching/hand.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "interactions/handout/object_spawner.h"
#include "world/collision/collision_area.h"

namespace kivo {
namespace {

// In seconds: how long the item must be held before it can pour, the pause between two passes of
// _PourEnMasse, and the length of the tilt back.
constexpr float kPourStartDelay = 0.1f;
constexpr float kPourInterval = 0.1f;
constexpr float kTiltBackTime = 0.3f;

}  // namespace

// The items that room is checked against, found without spawning anything. Entries that are no
// Item and prefabs that don't resolve are left out, so the list can be empty.
List<Ref<Item>> ObjectSpawner::Candidates() const {
  List<Ref<Item>> candidates;
  if (UseInstances) {
    for (const Ref<ComponentContainer>& instance : SpawnObjectInstances) {
      if (const Ref<Item> item = instance.As<Item>()) candidates.Add(item);
    }
    return candidates;
  }
  for (const KivoPrefabReference& reference : SpawnObjectPrefabReferences) {
    if (const Ref<GameObject> original = reference.GetPrefab()) {
      if (const Ref<Item> item = original->GetComponent<Item>()) candidates.Add(item);
    }
  }
  return candidates;
}

// Meant to be called again and again during a hold. A call refreshes the tracked containers and,
// when none is left or the stock has run out, stops the routines and tilts the item back.
void ObjectSpawner::TiltAndPour() {
  if (!Enabled || !Owner || !Owner->Drag.Enabled) return;
  // Zero stands for not held. OnOwnerRelease sets it back, so the next hold waits out the delay
  // again: held from 12.0, the item can pour from 12.1.
  if (timeHeld == 0) timeHeld = Time::Now();
  if (Time::Now() < timeHeld + kPourStartDelay || !ContainerDetectionArea) return;
  const Ref<CollisionArea>& area = ContainerDetectionAreaMirrored && Owner->ScaleComponent.Mirrored
                                       ? ContainerDetectionAreaMirrored
                                       : ContainerDetectionArea;
  if (HasStock()) TrackContainers(area);

  if (HasStock() && !currentContainers.empty()) return;
  // Both routines may be set at once, and the flag keeps the tilt back from being started twice.
  bool reset = false;
  if (tiltRoutine) {
    StopRoutine(tiltRoutine);
    ResetAngle();
    reset = true;
  }
  if (pourRoutine) {
    StopRoutine(pourRoutine);
    if (!reset) ResetAngle();
  }
}

// First drops containers that are gone, out of reach or without room for any candidate, then takes
// on new ones, stamped with the present time because _PourEnMasse measures its wait from it.
void ObjectSpawner::TrackContainers(const Ref<CollisionArea>& area) {
  const List<Ref<Item>> candidates = Candidates();
  currentContainers.RemoveIf([&](const TrackedContainer& tracked) {
    const Ref<Container>& container = tracked.container;
    if (!container || !container->ContainerArea || !container->ContainerArea->Touches(area)) return true;
    for (const Ref<Item>& candidate : candidates) {
      if (container->HasRoomFor(candidate, true)) return false;
    }
    return true;
  });
  // When only one container is filled at a time, no other is looked for while one is still
  // tracked.
  if (!currentContainers.empty() && !FillAllContainersInArea) return;

  const List<Ref<Container>> all = Container::AllContainers;
  for (const Ref<Container>& container : all) {
    if (!container || !container->ContainerArea || !container->ContainerArea->Touches(area)) continue;
    const bool tracked = std::ranges::any_of(
        currentContainers, [&](const TrackedContainer& entry) { return entry.container == container; });
    if (tracked || !CanPourIntoContainer(container)) continue;
    currentContainers.Add({container, Time::Now()});
    if (FillAllContainersInArea) {
      // One routine serves all tracked containers. It ends by itself when none is left, and its
      // handle then stays set, so the test is whether it still runs.
      if (!pourRoutine.IsRunning()) pourRoutine = Owner->StartCountedCoroutine(_PourEnMasse());
    } else {
      StopRoutine(tiltRoutine);
      StopRoutine(pourRoutine);
      pourRoutine = Owner->StartCountedCoroutine(_TiltThenPour(container));
    }
  }
}

bool ObjectSpawner::CanPourIntoContainer(const Ref<Container>& container) const {
  if (!container->IsEnabled()) return false;
  const List<Ref<Item>> candidates = Candidates();
  const Ref<Item> candidate = candidates.empty() ? nullptr : candidates.front();
  if (!container->HasRoomFor(candidate, false)) return false;
  if (OnlyFillGrowers && !container->IsPartOfGrower()) return false;
  // Something edible may go into any container that passed so far. Something inedible is refused
  // only where the container belongs to an edible item; an owner that is no Item doesn't matter.
  if (candidate && candidate->Trashable.Edible) return true;
  const Ref<Item> holder = container->Owner.As<Item>();
  return !holder || !holder->Trashable.Edible;
}

// DoInstantiation has to come first, since the item it leaves in latestSpawnedItem is the one put
// under the container's depth sorter.
void ObjectSpawner::PourInto(const Ref<Container>& container) {
  DoInstantiation();
  if (!latestSpawnedItem) return;
  latestSpawnedItem->FallOnStart = false;
  latestSpawnedItem->DepthSorting.AttachToParentDepthSorter(container->GetObject(), false, -1);
}

Routine ObjectSpawner::_TiltThenPour(Ref<Container> container) {
  StopRoutine(tiltRoutine);
  const Ref<GameObject>& scaled = Owner->ScaleComponent.ScaleTransform;
  const bool mirroredInHand =
      Owner->GetComponentInParent<Hand>(Inactive::Include) && scaled && scaled->LocalScale().x < 0;
  const float angle = mirroredInHand ? -TILT_ANGLE : TILT_ANGLE;
  tiltRoutine = Owner->StartCountedCoroutine(Owner->LerpAngle(angle, POUR_TIME, true, true));

  // Lasts as long as the tilt, so the item comes out once the tilt is complete. If the container
  // disappears meanwhile, the wait ends early and nothing is poured.
  for (float elapsed = 0; elapsed < POUR_TIME && container;) {
    elapsed += Time::Delta();
    co_await NextFrame();
  }
  if (container) {
    if (!HasStock()) {
      if (EmptySpawnParticles) EmptySpawnParticles->Play();
      EmptySpawnAudio.Play(-1, false);
    } else {
      PourInto(container);
    }
  }
  // Forgetting the container lets TrackContainers take it on again, which gives one item per tilt.
  // ResetAngle has to follow the stops, because it keeps the tilt back in tiltRoutine and a later
  // stop would cancel it.
  currentContainers.clear();
  StopRoutine(tiltRoutine);
  StopRoutine(pourRoutine);
  ResetAngle();
}

Routine ObjectSpawner::_PourEnMasse() {
  for (;;) {
    const List<Ref<Item>> candidates = Candidates();
    if (currentContainers.empty() || candidates.empty()) co_return;
    SetShaking(true);
    // The index stays put after a removal, because the next container has moved into that place.
    for (int i = 0; i < currentContainers.Count();) {
      const TrackedContainer tracked = currentContainers[i];
      if (!tracked.container || Time::Now() - tracked.timeTracked < POUR_TIME ||
          !tracked.container->HasRoomFor(candidates.front(), true)) {
        ++i;
        continue;
      }
      if (HasStock()) {
        PourInto(tracked.container);
        // To get another item the container must be tracked anew, with a new time, and so waits
        // POUR_TIME again.
        currentContainers.RemoveAt(i);
      } else {
        if (EmptySpawnParticles) EmptySpawnParticles->Play();
        ++i;
      }
    }
    co_await Seconds(kPourInterval);
  }
}

// Takes the handle by reference and empties it before stopping, so the member already reads as not
// set while the stop is carried out.
void ObjectSpawner::StopRoutine(Routine& routine) {
  if (!routine) return;
  const Routine stopping = std::exchange(routine, nullptr);
  if (Owner) Owner->StopCountedCoroutine(stopping);
  stopping.Stop();
}

// The tilt back shares tiltRoutine with the tilt forward, so whichever starts later replaces the
// other. An inactive owner gets no new routine and keeps its angle.
void ObjectSpawner::ResetAngle() {
  SetShaking(false);
  StopRoutine(tiltRoutine);
  if (Owner && Owner->GetObject()->ActiveInHierarchy())
    tiltRoutine = Owner->StartCountedCoroutine(Owner->LerpAngle(resetAngle, kTiltBackTime, false, true));
}

void ObjectSpawner::SetShaking(bool shaking) {
  if (shakeAnimator) shakeAnimator->SetBool("Shake", shaking);
}

void ObjectSpawner::OnOwnerRelease() {
  if (!Enabled) return;
  timeHeld = 0;
  ResetAngle();
  StopRoutine(pourRoutine);
  SetShaking(false);
  currentContainers.clear();
}

}  // namespace kivo
