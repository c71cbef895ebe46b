/*
 * Sets the minimum brightness of one object by how many switches are on. Start works out the step,
 * applies the present count and then listens to each switch. Both events lead to a full recount,
 * so no running total can drift. Each LightObject must hold a TappableObject, as the result of
 * Tappable is used without a check.
 */
#include "render/lighting/min_brightness_controller.h"

#include "engine/data/register.h"
#include "interactions/tappables/tappable_object.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

REGISTER_STRUCT(MinBrightnessController::LightSwitch, LightObject);
REGISTER_COMPONENT(MinBrightnessController, ComponentContainer, lightSwitches, LitUpObject, lightLevelForOneLight,
                   maxLightLevel);
// Its own first frame only: its depth sorter does not start.
PHASE_ORDER(MinBrightnessController, Start, Start);

Ref<TappableObject> MinBrightnessController::LightSwitch::Tappable() {
  for (const Ref<KivoComponent>& part : LightObject->Components()) {
    // Keeps the first match, and later calls reuse it.
    if (!tappableCached) tappableCached = part.As<TappableObject>();
  }
  return tappableCached;
}

void MinBrightnessController::Start() {
  // Must precede the first update, which uses the step. With three switches and levels of 0.6 and
  // 0.9 it is 0.1, so one lit switch gives 0.7 and all three give 0.9. The Max avoids a division
  // by zero for an empty list.
  lightStep = (maxLightLevel - lightLevelForOneLight) / Max(lightSwitches.Count(), 1);
  UpdateNumberOfLitSwitches();
  for (LightSwitch& light_switch : lightSwitches) {
    light_switch.Tappable()->OnTurnedOn.Add(this, &MinBrightnessController::HandleSwitchToggle);
    light_switch.Tappable()->OnTurnedOff.Add(this, &MinBrightnessController::HandleSwitchToggle);
  }
}

void MinBrightnessController::HandleSwitchToggle(bool /*silently*/, bool /*remotely*/) { UpdateNumberOfLitSwitches(); }

void MinBrightnessController::UpdateNumberOfLitSwitches() {
  const auto lit =
      std::ranges::count_if(lightSwitches, [](LightSwitch& light_switch) { return light_switch.Tappable()->IsOn(); });
  // Through the setter, so that a wall whose light was kept unchanged takes the new one.
  LitUpObject->GetComponent<SvgMeshInterface>()->SetMinimumBrightness(lit > 0 ? lightLevelForOneLight + lit * lightStep
                                                                              : 0);
}

}  // namespace kivo
