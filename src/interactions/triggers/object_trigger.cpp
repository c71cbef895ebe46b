/*
 * Finds contacts between triggers of equal ID by polling. Each frame a trigger compares itself
 * with the others in the shared AllTriggers list and writes itself into or out of their
 * CurrentTriggersTouched lists, never its own. The same pass tells it whether a contact has
 * lasted, and that starts or stops its particles.
 */
#include "interactions/triggers/object_trigger.h"

#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "world/collision/collision_area.h"

namespace kivo {
namespace {

bool AreasTouch(const ObjectTrigger& a, const ObjectTrigger& b) {
  return a.TriggerArea && b.TriggerArea && a.TriggerArea->Touches(b.TriggerArea);
}

}  // namespace

REGISTER_COMPONENT(ObjectTrigger, Component, ID, TriggerArea, onTriggerParticles);
REGISTER_STATE(ObjectTrigger, CurrentTriggersTouched, emittingParticles);

void ObjectTrigger::OnEnable() { Subscribed.Join(AllTriggers, this); }

void ObjectTrigger::Start() { hasParticles = static_cast<bool>(onTriggerParticles); }

void ObjectTrigger::OnDestroy() {
  // The triggers that listed themselves here are the ones asked to drop this one, so that their
  // lists keep no entry for it.
  for (const Ref<ObjectTrigger>& other : CurrentTriggersTouched) {
    if (other) other->CurrentTriggersTouched.Remove(this);
  }
}

void ObjectTrigger::Update() {
  bool contact = false;
  const List<Ref<ObjectTrigger>> all = AllTriggers;
  for (const Ref<ObjectTrigger>& other : all) {
    if (!other || other.Get() == this || other->ID != ID) continue;
    const bool touching = AreasTouch(*this, *other);
    const bool listed = other->CurrentTriggersTouched.Contains(this);
    if (touching && !listed) {
      other->CurrentTriggersTouched.Add(this);
    } else if (touching) {
      // One lasting contact is enough, whatever the other triggers in the loop report.
      contact = true;
    } else if (listed) {
      other->CurrentTriggersTouched.Remove(this);
    }
  }
  // Placed after the loop because the lists need upkeep even for a trigger without particles.
  if (!hasParticles || !onTriggerParticles) return;
  // So the particles begin on the second frame of a contact.
  if (contact && !emittingParticles) {
    onTriggerParticles->Play();
    emittingParticles = true;
  } else if (!contact && emittingParticles) {
    onTriggerParticles->Stop();
    emittingParticles = false;
  }
}

bool ObjectTrigger::IsTouchingTriggerArea() const {
  for (const Ref<ObjectTrigger>& other : AllTriggers) {
    if (other && other.Get() != this && other->ID == ID) return AreasTouch(*this, *other);
  }
  return false;
}

}  // namespace kivo
