/*
 * Enrols a holder in the shared AllAreaHolders list through its subscriptions, before the base
 * class's own enabling runs.
 */
#include "world/collision/collision_area_holder.h"

#include "engine/data/register.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(CollisionAreaHolder, ComponentContainer, Area);

void CollisionAreaHolder::OnEnable() {
  Subscribed.Join(AllAreaHolders, this);
  ComponentContainer::OnEnable();
}

}  // namespace kivo
