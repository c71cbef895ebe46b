#include "interactions/relays/remote_switch_or.h"

#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"

namespace kivo {

REGISTER_STRUCT(RemoteSwitchOr::TapSwitch, SwitchObject);
REGISTER_COMPONENT(RemoteSwitchOr, ComponentContainer, tapSwitches, TappableToTrigger, stateToCheckFor);
REGISTER_COMPONENT(MultiTapReciever, Component, isRequiringAllToBeOnToTurnOn, isRequiringAllToBeOffToTurnOff,
                   effectObjects, sceneObjects, tapTarget);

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
  if (!tappableCached) tappableCached = FirstTappableOf(SwitchObject);
  return tappableCached;
}

void RemoteSwitchOr::Start() {
  ComponentContainer::Start();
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

void MultiTapReciever::OnEnable() {
  tappables.clear();
  for (const Ref<EffectObject>& effect : effectObjects) {
    if (effect) tappables.Add(&effect->Tappable);
  }
  for (const Ref<SceneObject>& prop : sceneObjects) {
    if (prop) tappables.Add(&prop->Tappable);
  }
  for (const Ref<TappableObject>& tappable : tappables) {
    tappable->OnTurnedOn.AddOnce(this, &MultiTapReciever::OnTurnedOn);
    tappable->OnTurnedOff.AddOnce(this, &MultiTapReciever::OnTurnedOff);
  }
}

void MultiTapReciever::OnDisable() {
  for (const Ref<TappableObject>& tappable : tappables) {
    if (!tappable) continue;
    tappable->OnTurnedOn.Remove(this, &MultiTapReciever::OnTurnedOn);
    tappable->OnTurnedOff.Remove(this, &MultiTapReciever::OnTurnedOff);
  }
}

bool MultiTapReciever::IsAnyTappableSetToState(TappableObject::StateEnum state) const {
  for (const Ref<TappableObject>& tappable : tappables) {
    if (tappable && tappable->State == state) return true;
  }
  return false;
}

void MultiTapReciever::OnTurnedOn(bool /*silently*/, bool /*remotely*/) {
  if (!tapTarget) return;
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
