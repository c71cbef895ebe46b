/*
 * Keeps the list of objects inside an area and listens for their destruction while they are on it.
 */
#include "world/event_areas/event_area_base.h"

#include "core/playset_object/playset_object.h"
#include "engine/data/register.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(EventAreaBase, Behaviour);
REGISTER_STATE(EventAreaBase, affectedObjects);

void EventAreaBase::Awake() { collisionArea = GetComponent<CollisionArea>(); }

void EventAreaBase::EnterEvent(Ref<PlaysetObject> po) {
  // AddOnce lets through the first entry only, so repeated checks don't subscribe to the same
  // object again.
  if (affectedObjects.AddOnce(po)) {
    affectedEnds_.For(po.Get(), po->OnDestroyDelegate, this, &EventAreaBase::RemoveFromAffectedObjects);
  }
}

void EventAreaBase::ExitEvent(Ref<PlaysetObject> po) {
  if (affectedObjects.Remove(po)) affectedEnds_.End(po.Get());
}

}  // namespace kivo
