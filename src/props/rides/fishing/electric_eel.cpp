/*
 * Plays the crackle through one switch that the pick-up and the tank share: a pick-up passes a
 * loop of 0, entering the tank passes -1 and leaving it stops the animation, which Awake also
 * stops so that the eel begins quiet.
 */
#include "props/rides/fishing/electric_eel.h"

#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(ElectricEel, Component, electricityAnimator, touchParser);

void ElectricEel::Awake() {
  if (electricityAnimator) electricityAnimator->Stop(0);
}

void ElectricEel::OnEnable() {
  if (touchParser) Subscribed.To(touchParser->OnPick, this, &ElectricEel::WasPickedUp);
}

void ElectricEel::ToggleElectricityState(bool on, int loop) {
  if (!electricityAnimator) return;
  if (on) {
    electricityAnimator->SetLoop(loop);
    electricityAnimator->Play(0, 1.0f);
  } else {
    electricityAnimator->Stop(0);
  }
}

void ElectricEel::WasPickedUp(const VTouch& /*touch*/, bool /*insideTouchArea*/) { ToggleElectricityState(true, 0); }

}  // namespace kivo
