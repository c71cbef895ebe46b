/*
 * Hands itself to its owner on waking, in the owner's single slot, so a later one takes an earlier
 * one's place.
 */
#include "render/particles/override_sort_behaviour.h"

#include "core/objects/component_container.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(OverrideSortBehaviour, Behaviour, Owner);

void OverrideSortBehaviour::Awake() {
  if (!Owner) return Log::Error("{}'s OverrideSortBehaviour is missing its owner!", Name());
  Owner->OverrideSortBehaviour = this;
}

}  // namespace kivo
