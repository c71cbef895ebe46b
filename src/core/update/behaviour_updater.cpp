#include "core/update/behaviour_updater.h"

#include <algorithm>

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(BehaviourUpdater, Behaviour);

bool UpdateList::Remove(const Ref<CountedBehaviour>& behaviour) {
  for (int i = 0; i < entries_.Count(); ++i) {
    if (entries_[i].behaviour == behaviour) {
      entries_.RemoveAt(i);
      return true;
    }
  }
  return false;
}

bool UpdateList::Contains(const Ref<CountedBehaviour>& behaviour) const {
  return std::ranges::any_of(entries_, [&](const Entry& entry) { return entry.behaviour == behaviour; });
}

void UpdateList::Walk(void (CountedBehaviour::*call)(), void (CountedBehaviour::*with_parts)()) {
  for (int i = 0; i < entries_.Count(); ++i) {
    const Entry& entry = entries_[i];
    if (CountedBehaviour* behaviour = entry.behaviour.Get()) {
      (behaviour->*(entry.runs_parts ? with_parts : call))();
    } else {
      entries_.RemoveAt(i--);
    }
  }
}

void BehaviourUpdater::Update() {
  UpdateBehaviours.Walk(&CountedBehaviour::ManagedUpdate, &CountedBehaviour::RunManagedUpdate);
}
void BehaviourUpdater::LateUpdate() {
  LateUpdateBehaviours.Walk(&CountedBehaviour::ManagedLateUpdate, &CountedBehaviour::RunManagedLateUpdate);
}
void BehaviourUpdater::FixedUpdate() {
  FixedUpdateBehaviours.Walk(&CountedBehaviour::ManagedFixedUpdate, &CountedBehaviour::ManagedFixedUpdate);
}

}  // namespace kivo
