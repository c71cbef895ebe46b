/*
 * Follows the taps with the index of the button expected next. The right order is 0, 1, 1, 2; the
 * last tap plays the sound and switches the movers on. Any other tap sets the index back to 0 and
 * switches them off.
 */
#include "puzzles/sequences/desk_puzzle.h"

#include <array>

#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"

namespace kivo {

REGISTER_COMPONENT(DeskPuzzle, Behaviour, Movers, Button0, Button1, Button2, ButtonReset, OnFinishedSound);
REGISTER_SWITCHES(DeskPuzzle, Movers);
REGISTER_STATE(DeskPuzzle, buttonToPushNext, buttonPushedLastTime);

void DeskPuzzle::OnEnable() {
  // The place in this array is the index a tap reports, so a missing button does not shift the
  // others.
  const std::array buttons{Button0, Button1, Button2, ButtonReset};
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    if (buttons[i]) Subscribed.To(buttons[i]->StatelessTappable.OnTapped, this, [this, i] { OnButtonTap(i); });
  }
}

void DeskPuzzle::SwitchMovers(bool on) {
  for (const Ref<EffectObject>& mover : Movers) {
    if (!mover || mover->Tappable.IsOn() == on) continue;
    on ? mover->Tappable.TurnOn(false, false) : mover->Tappable.TurnOff(false, false);
  }
}

void DeskPuzzle::OnButtonTap(int index) {
  // A wrong press, the reset button or any press after solving starts over; a new try always begins with button 0.
  if (index != buttonToPushNext) {
    buttonToPushNext = 0;
    SwitchMovers(false);
    return;
  }
  switch (index) {
    case 2:
      buttonToPushNext = kSolved;
      OnFinishedSound.Play(-1, false);
      SwitchMovers(true);
      break;
    case 1:
      // Button 1 is needed twice: after button 0 it expects itself again, and only the second tap
      // moves on to 2.
      buttonToPushNext = buttonPushedLastTime == 1 ? 2 : 1;
      buttonPushedLastTime = 1;
      break;
    case 0:
      buttonToPushNext = 1;
      buttonPushedLastTime = 0;
      break;
    default: break;
  }
}

}  // namespace kivo
