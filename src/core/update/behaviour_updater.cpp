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

void UpdateList::Walk(void (CountedBehaviour::*call)(), void (CountedBehaviour::*with_parts)(), bool late) {
  // The behaviours lie all over memory, and the walk would wait for each read in turn. So it asks for each behaviour
  // well ahead, and for what it will read a little later, once the behaviour itself is near.
  constexpr int kFar = 8;
  constexpr int kNear = 4;
  for (int i = 0; i < entries_.Count(); ++i) {
    if (i + kFar < entries_.Count() && entries_[i + kFar].object) {
      // The head of the object, which the calls and the reading ahead begin with.
      const char* const object = static_cast<const char*>(entries_[i + kFar].object);
      for (int line = 0; line < 3; ++line) __builtin_prefetch(object + 64 * line);
      __builtin_prefetch(entries_[i + kFar].life);
      if (const List<std::ptrdiff_t>* flags = entries_[i + kFar].flags) {
        for (const std::ptrdiff_t flag : *flags) __builtin_prefetch(object + flag);
      }
    }
    if (i + kNear < entries_.Count() && entries_[i + kNear].runs_parts) {
      if (const CountedBehaviour* ahead = entries_[i + kNear].behaviour.Get()) ahead->ReadAhead(late);
    }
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
  LateUpdateBehaviours.Walk(&CountedBehaviour::ManagedLateUpdate, &CountedBehaviour::RunManagedLateUpdate, true);
}
void BehaviourUpdater::FixedUpdate() {
  FixedUpdateBehaviours.Walk(&CountedBehaviour::ManagedFixedUpdate, &CountedBehaviour::ManagedFixedUpdate);
}

}  // namespace kivo
