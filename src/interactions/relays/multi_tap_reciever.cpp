/*
 * Merges the on and off events of several watched props into one switch, tapTarget. OnEnable
 * gathers the tappables from both lists and subscribes to them; each event then scans their State
 * afresh, so no running count is kept. The target is switched as neither silent nor remote,
 * whatever flags the incoming event had.
 */
#include "interactions/relays/multi_tap_reciever.h"

#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"

namespace kivo {

REGISTER_COMPONENT(MultiTapReciever, Component, isRequiringAllToBeOnToTurnOn, isRequiringAllToBeOffToTurnOff,
                   effectObjects, sceneObjects, tapTarget);
REGISTER_SWITCHES(MultiTapReciever, tapTarget);

void MultiTapReciever::OnEnable() {
  tappables.clear();
  for (const Ref<EffectObject>& effect : effectObjects) {
    if (effect) tappables.Add(&effect->Tappable);
  }
  for (const Ref<SceneObject>& prop : sceneObjects) {
    if (prop) tappables.Add(&prop->Tappable);
  }
  for (const Ref<TappableObject>& tappable : tappables) {
    Subscribed.To(tappable->OnTurnedOn, this, &MultiTapReciever::OnTurnedOn);
    Subscribed.To(tappable->OnTurnedOff, this, &MultiTapReciever::OnTurnedOff);
  }
}

void MultiTapReciever::OnDisable() {
  for (const Ref<TappableObject>& tappable : tappables) {
    if (!tappable) continue;
  }
}

// An empty list gives false, and null entries are skipped.
bool MultiTapReciever::IsAnyTappableSetToState(TappableObject::StateEnum state) const {
  for (const Ref<TappableObject>& tappable : tappables) {
    if (tappable && tappable->State == state) return true;
  }
  return false;
}

void MultiTapReciever::OnTurnedOn(bool /*silently*/, bool /*remotely*/) {
  if (!tapTarget) return;
  // With three watched props and this flag set, two on and one off still ends here. Without the
  // flag, the first one on is enough.
  if (isRequiringAllToBeOnToTurnOn && IsAnyTappableSetToState(TappableObject::StateEnum::Off)) return;
  if (tapTarget->Tappable.IsOn()) return;
  tapTarget->Tappable.TurnOn(false, false);
}

void MultiTapReciever::OnTurnedOff(bool /*silently*/, bool /*remotely*/) {
  if (!tapTarget) return;
  if (isRequiringAllToBeOffToTurnOff && IsAnyTappableSetToState(TappableObject::StateEnum::On)) return;
  if (!tapTarget->Tappable.IsOn()) return;
  tapTarget->Tappable.TurnOff(false, false);
}

}  // namespace kivo
