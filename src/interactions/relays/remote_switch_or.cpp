/*
 * Combines several switches into one: the result is On while at least one of them is in
 * stateToCheckFor, otherwise Off. Start applies it once and then subscribes to both events of each
 * switch. Each toggle recomputes the result from all switches, so nothing depends on the order of
 * events.
 */
#include "interactions/relays/remote_switch_or.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_STRUCT(RemoteSwitchOr::TapSwitch, SwitchObject);
REGISTER_COMPONENT(RemoteSwitchOr, ComponentContainer, tapSwitches, TappableToTrigger, stateToCheckFor);
REGISTER_SWITCHES(RemoteSwitchOr, TappableToTrigger);

namespace {

Ref<TappableObject> FirstTappableOf(const Ref<ComponentContainer>& container) {
  if (!container) return nullptr;
  for (const Ref<KivoComponent>& component : container->Components()) {
    if (const auto tappable = component.As<TappableObject>()) return tappable;
  }
  return nullptr;
}

}  // namespace

Ref<TappableObject> RemoteSwitchOr::TapSwitch::GetTappable() {
  // A failed lookup is tried again at the next call, while a found tappable is kept even if
  // SwitchObject changes.
  if (!tappableCached) tappableCached = FirstTappableOf(SwitchObject);
  return tappableCached;
}

void RemoteSwitchOr::Start() {
  UpdateOnOffState();
  // The handlers go with either object, as events drop those of destroyed owners.
  for (TapSwitch& tapSwitch : tapSwitches) {
    if (const Ref<TappableObject> tappable = tapSwitch.GetTappable()) {
      tappable->OnTurnedOn.AddOnce(this, &RemoteSwitchOr::HandleSwitchToggle);
      tappable->OnTurnedOff.AddOnce(this, &RemoteSwitchOr::HandleSwitchToggle);
    }
  }
}

void RemoteSwitchOr::UpdateOnOffState() {
  TappableObject::StateEnum state = TappableObject::StateEnum::Off;
  for (TapSwitch& tapSwitch : tapSwitches) {
    const Ref<TappableObject> tappable = tapSwitch.GetTappable();
    // With stateToCheckFor set to Off, one switch on and one off gives On. An empty list gives
    // Off.
    if (tappable && tappable->State == stateToCheckFor) {
      state = TappableObject::StateEnum::On;
      break;
    }
  }
  if (!TappableToTrigger) return;
  // One already in that state is left alone, so that it does not sound again.
  for (const Ref<KivoComponent>& component : List<Ref<KivoComponent>>(TappableToTrigger->Components())) {
    const auto tappable = component.As<TappableObject>();
    if (tappable && tappable->State != state) tappable->SetState(state, false, true);
  }
}

}  // namespace kivo
