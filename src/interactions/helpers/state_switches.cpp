/*
 * Three separate components that switch other objects or components on and off: after a random
 * delay, by the time of day, or by whether the object has children.
 */
#include "interactions/helpers/state_switches.h"

#include "engine/data/register.h"
#include "render/daynight/sun.h"

namespace kivo {

REGISTER_STRUCT(DelayEnablingObjectsActiveState::ActiveStateDelayer, Target, DelayRange);
REGISTER_STATE(DelayEnablingObjectsActiveState::ActiveStateDelayer, TimeToSetActive);
REGISTER_COMPONENT(DelayEnablingObjectsActiveState, Component, objectsToDelay);
REGISTER_COMPONENT(DisableAtNight, Component, targetComponent);
REGISTER_COMPONENT(DisableObjectsWhenChildPresent, Component, objectsToDisable);
REGISTER_STATE(DisableObjectsWhenChildPresent, hasChild);

void DelayEnablingObjectsActiveState::OnEnable() {
  for (ActiveStateDelayer& entry : objectsToDelay) {
    // Drawn anew at every enabling. A target that is already active is not switched off here and
    // so shows no delay.
    entry.TimeToSetActive = Time::Now() + entry.DelayRange.GetRandomValueInRange();
  }
}

void DelayEnablingObjectsActiveState::OnDisable() {
  for (const ActiveStateDelayer& entry : objectsToDelay) {
    // Without this, the targets would still be active at the next enabling and would not come in
    // one by one again.
    if (entry.Target) entry.Target->SetActive(false);
  }
}

void DelayEnablingObjectsActiveState::Update() {
  for (const ActiveStateDelayer& entry : objectsToDelay) {
    // Again, too, when something has switched it off since.
    if (entry.Target && !entry.Target->ActiveSelf() && Time::Now() >= entry.TimeToSetActive) {
      entry.Target->SetActive(true);
    }
  }
}

void DisableAtNight::Update() {
  if (targetComponent) targetComponent->SetEnabled(Sun::IsDay());
}

void DisableObjectsWhenChildPresent::LateUpdate() {
  const bool now = GetObject()->ChildCount() > 0;
  // Acts only on a change. As hasChild starts out false, an object that begins empty leaves the
  // listed objects as they were set.
  if (now == hasChild) return;
  hasChild = now;
  for (const Ref<GameObject>& object : objectsToDisable) {
    if (object) object->SetActive(!hasChild);
  }
}

}  // namespace kivo
