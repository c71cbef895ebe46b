/*
 * Harvests ripe crops that a held tool stays over for CollectTime seconds. Holding and moving both
 * run OnHold, which starts or drops the tracking of each grower, while CollectRoutine looks
 * through the tracked crops at intervals and hands those held long enough to Collect. Releasing
 * the tool drops them all. Each tracked crop borrows a particle system from PreCollectParticles,
 * which goes back through RemoveParticles however the tracking ends.
 */
#include "props/machines/farming/crop_collector.h"

#include "core/containers/container.h"
#include "core/playset_object/playset_object.h"
#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "props/machines/farming/crop_grower.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(CropCollector, ComponentContainer, JustCollectThePlant, CollectTime, ownerTouchParser, CollectArea,
                   CollectContainer, PreCollectParticles, OnCollectParticles);

namespace {

// A crop is gathered at the first pass after its time is up, so up to about a tenth of a second
// late.
constexpr float kCollectPassSeconds = 0.1f;

// Idle means not playing, so a system whose last particles are still fading can be lent out again;
// RetireWhenDead allows for that.
Ref<ParticleSystem> FirstIdle(const List<Ref<ParticleSystem>>& pool) {
  for (const Ref<ParticleSystem>& particles : pool) {
    if (particles && !particles->IsPlaying()) return particles;
  }
  return nullptr;
}

void Launch(const Ref<ParticleSystem>& particles) {
  if (!particles) return;
  // Retire switches the object off, so it has to be woken before it plays.
  particles->GetObject()->SetActive(true);
  particles->Play();
}

}  // namespace

void CropCollector::OnEnable() {
  ComponentContainer::OnEnable();
  if (ownerTouchParser) {
    Subscribed.To(ownerTouchParser->OnHold, this, &CropCollector::OnHold);
    Subscribed.To(ownerTouchParser->OnMove, this, &CropCollector::OnHold);
    Subscribed.To(ownerTouchParser->OnRelease, this, &CropCollector::OnRelease);
    Subscribed.To(ownerTouchParser->OnForceRelease, this, &CropCollector::OnRelease);
  }
  Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
  collect_routine_ = StartRoutine(CollectRoutine());
}

void CropCollector::OnDisable() {
  ComponentContainer::OnDisable();
  StopRoutine(collect_routine_);
}

// One produce point inside the area is enough; the grower's own position does not count.
bool CropCollector::IsOverRipeCrop(const CropGrower& grower) const {
  if (!CollectArea || !grower.IsFullyGrown()) return false;
  return std::ranges::any_of(grower.ProduceTransforms, [&](const Ref<ComponentContainer>& point) {
    return point && CollectArea->Contains(point->Position());
  });
}

void CropCollector::OnHold() {
  const bool noRoom = !JustCollectThePlant && CollectContainer && !CollectContainer->HasRoomFor(nullptr, true);
  // Walks a copy, so the loop holds even if the list of growers changes meanwhile.
  for (const Ref<CropGrower>& grower : List<Ref<CropGrower>>(CropGrower::AllGrowers)) {
    if (!grower) continue;
    const int tracked =
        static_cast<int>(std::ranges::find(trackedCrops, grower, &TrackedCrop::Crop) - trackedCrops.begin());
    const bool isTracked = tracked < trackedCrops.Count();
    if (IsOverRipeCrop(*grower)) {
      // A full pool only keeps new crops out; those that the tool has left are dropped all the same.
      if (isTracked || trackedCrops.Count() >= PreCollectParticles.Count()) continue;
      const Ref<ParticleSystem> particles = noRoom ? nullptr : FirstIdle(PreCollectParticles);
      Launch(particles);
      // The hold time counts from here. A crop the tool leaves and comes back to starts again from
      // zero.
      trackedCrops.Add({grower, Time::Now(), particles});
    } else if (isTracked) {
      Untrack(tracked);
    }
  }
}

void CropCollector::OnRelease() {
  while (!trackedCrops.empty()) Untrack(trackedCrops.Count() - 1);
}

void CropCollector::ManagedLateUpdate() {
  // An entry without particles does not outlive the frame's late update. That is how a full
  // container holds crops back: OnHold adds them without particles, they are dropped here, and
  // their hold time starts anew at the next move.
  trackedCrops.RemoveIf([](const TrackedCrop& entry) { return !entry.PreCollectParticles; });
  for (const TrackedCrop& entry : trackedCrops) {
    if (entry.Crop) entry.PreCollectParticles->SetPosition(entry.Crop->Position());
  }
  ComponentContainer::ManagedLateUpdate();
}

Routine CropCollector::CollectRoutine() {
  while (true) {
    // The index moves on only past crops that still wait; Untrack closes the gap, so the next
    // entry slides into the same place.
    for (int i = 0; i < trackedCrops.Count();) {
      if (Time::Now() - trackedCrops[i].TimeHoldStart < CollectTime) {
        ++i;
        continue;
      }
      const Ref<CropGrower> grower = trackedCrops[i].Crop;
      const bool room = JustCollectThePlant || !CollectContainer || CollectContainer->HasRoomFor(nullptr, false);
      if (grower && room) Collect(grower);
      // Dropped whether or not it was collected. A crop refused for lack of room has to be held
      // for the full time again.
      Untrack(i);
    }
    co_await Seconds(kCollectPassSeconds);
  }
}

void CropCollector::Collect(Ref<CropGrower> grower) {
  // A copy again, as touching and moving the produce may change the grower's own list.
  for (const Ref<ComponentContainer>& point : List<Ref<ComponentContainer>>(grower->ProduceTransforms)) {
    if (!point) continue;
    const Ref<PlaysetObject> produce = point->GetComponentInChildren<PlaysetObject>();
    if (!produce) continue;
    produce->DepthSorting.DetachFromParentDepthSorter();
    produce->OnFirstTouch.OnTouch();
    if (JustCollectThePlant || !CollectContainer) {
      produce->BoxCastDown();
    } else {
      produce->DepthSorting.AttachToParentDepthSorter(CollectContainer->GetObject(), false, -1);
    }
  }
  const int index =
      static_cast<int>(std::ranges::find(trackedCrops, grower, &TrackedCrop::Crop) - trackedCrops.begin());
  if (index < trackedCrops.Count()) {
    RemoveParticles(trackedCrops[index].PreCollectParticles);
    // Cleared because CollectRoutine calls Untrack next, which would otherwise stop and retire the
    // same system a second time.
    trackedCrops[index].PreCollectParticles = nullptr;
  }
  Launch(FirstIdle(OnCollectParticles));
}

void CropCollector::Untrack(int index) {
  // Whatever ends the tracking, its particles go back into the pool.
  RemoveParticles(trackedCrops[index].PreCollectParticles);
  trackedCrops.RemoveAt(index);
}

void CropCollector::RemoveParticles(Ref<ParticleSystem> particles) {
  if (!particles) return;
  particles->Stop();
  // An active tool lets the last particles fade before the system is put away; an inactive one
  // puts it away at once.
  if (GetObject()->ActiveInHierarchy()) {
    StartCountedCoroutine(RetireWhenDead(particles));
  } else {
    Retire(particles);
  }
}

Routine CropCollector::RetireWhenDead(Ref<ParticleSystem> particles) {
  while (particles && particles->IsAlive() && !particles->IsPlaying()) co_await NextFrame();
  // Lent out again meanwhile.
  if (particles && !particles->IsPlaying()) Retire(particles);
}

void CropCollector::Retire(Ref<ParticleSystem> particles) {
  particles->SetPosition(Position());
  particles->GetObject()->SetActive(false);
}

}  // namespace kivo
