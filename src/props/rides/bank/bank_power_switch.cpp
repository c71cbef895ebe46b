#include "props/rides/bank/bank_power_switch.h"

#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/lighting/scene_lamp.h"

namespace kivo {

REGISTER_COMPONENT(BankPowerSwitch, Behaviour, Lamps);
REGISTER_SWITCHES(BankPowerSwitch, Lamps);
REGISTER_STATE(BankPowerSwitch, thisObject);

void BankPowerSwitch::Awake() { thisObject = GetComponent<EffectObject>(); }

void BankPowerSwitch::OnEnable() {
  if (!thisObject) return;
  Subscribed.To(thisObject->Tappable.OnTurnedOn, this, &BankPowerSwitch::OnTurnedOn);
  Subscribed.To(thisObject->Tappable.OnTurnedOff, this, &BankPowerSwitch::OnTurnedOff);
}

// Switched silently, as on loading, the lamps keep their own saved states.
void BankPowerSwitch::OnTurnedOn(bool silently, bool /*remotely*/) {
  if (!silently) Switch(true);
}

void BankPowerSwitch::OnTurnedOff(bool silently, bool /*remotely*/) {
  if (!silently) Switch(false);
}

void BankPowerSwitch::Switch(bool on) {
  // Flicked again before the lever has moved, only the last flick reaches the lamps.
  toggleRoutine.Stop();
  toggleRoutine = Toggle(on);
  StartRoutine(toggleRoutine);
}

Routine BankPowerSwitch::Toggle(bool on) {
  const Ref<MeshAnimationAsset>& lever = thisObject->Tappable.ToggleAnimation;
  co_await Seconds(lever ? lever->Duration() : 0);
  for (const Ref<SceneLamp>& lamp : Lamps) {
    if (!lamp) continue;
    if (on) {
      lamp->Tappable.TurnOn(false, false);
    } else {
      lamp->Tappable.TurnOff(false, false);
    }
  }
}

}  // namespace kivo
