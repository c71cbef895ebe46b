#include "core/update/behaviour_updater.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(BehaviourUpdater, Behaviour);

namespace {

// The list is live: an entry appended meanwhile is called in this walk, and a removal skips one entry for a frame.
void Walk(List<Ref<CountedBehaviour>>& behaviours, void (CountedBehaviour::*call)(),
          bool CountedBehaviour::* runs_parts = nullptr, void (CountedBehaviour::*with_parts)() = nullptr) {
  for (int i = 0; i < behaviours.Count(); ++i) {
    if (CountedBehaviour* behaviour = behaviours[i].Get()) {
      (behaviour->*(runs_parts && behaviour->*runs_parts ? with_parts : call))();
    } else {
      behaviours.RemoveAt(i--);
    }
  }
}

}  // namespace

void BehaviourUpdater::Update() {
  Walk(UpdateBehaviours, &CountedBehaviour::ManagedUpdate, &CountedBehaviour::RunsPartsInUpdate,
       &CountedBehaviour::RunManagedUpdate);
}
void BehaviourUpdater::LateUpdate() {
  Walk(LateUpdateBehaviours, &CountedBehaviour::ManagedLateUpdate, &CountedBehaviour::RunsPartsInLateUpdate,
       &CountedBehaviour::RunManagedLateUpdate);
}
void BehaviourUpdater::FixedUpdate() { Walk(FixedUpdateBehaviours, &CountedBehaviour::ManagedFixedUpdate); }

}  // namespace kivo
