#include "core/update/behaviour_updater.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(BehaviourUpdater, Behaviour);

namespace {

// The list is live: an entry appended meanwhile is called in this walk, and a removal skips one entry for a frame.
void Walk(List<Ref<CountedBehaviour>>& behaviours, void (CountedBehaviour::*call)()) {
  for (int i = 0; i < behaviours.Count(); ++i) {
    if (CountedBehaviour* behaviour = behaviours[i].Get()) {
      (behaviour->*call)();
    } else {
      behaviours.RemoveAt(i--);
    }
  }
}

}  // namespace

void BehaviourUpdater::Update() { Walk(UpdateBehaviours, &CountedBehaviour::RunManagedUpdate); }
void BehaviourUpdater::LateUpdate() { Walk(LateUpdateBehaviours, &CountedBehaviour::RunManagedLateUpdate); }
void BehaviourUpdater::FixedUpdate() { Walk(FixedUpdateBehaviours, &CountedBehaviour::ManagedFixedUpdate); }

}  // namespace kivo
