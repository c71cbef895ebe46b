/*
 * Toggles the bank's metal curtains as soon as the button is picked, without waiting for the
 * release.
 */
#include "props/rides/bank/bank_lockdown_button.h"

#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(BankLockdownButton, Behaviour, MetalCurtains, AnimatedMetalCurtain);
REGISTER_SWITCHES(BankLockdownButton, AnimatedMetalCurtain);
REGISTER_STATE(BankLockdownButton, touchParser);

void BankLockdownButton::Awake() { touchParser = GetComponent<TouchInputParser>(); }

void BankLockdownButton::OnEnable() {
  if (touchParser) Subscribed.To(touchParser->OnPick, this, &BankLockdownButton::Lockdown);
}

void BankLockdownButton::Lockdown(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  // Each curtain flips from the state it is in, so one that starts out opposite to the others
  // stays opposite after every touch.
  for (const Ref<EffectObject>& curtain : MetalCurtains) {
    if (curtain) curtain->Mover.SwitchState();
  }
  if (AnimatedMetalCurtain) AnimatedMetalCurtain->Tappable.SwitchState(false);
}

}  // namespace kivo
