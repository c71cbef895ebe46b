/*
 * Changes a curtain's backdrop from three buttons. A press on a shut curtain shows the chosen
 * backdrop and opens it; a press on an open one shuts it, and if the choice differs, a handler
 * waits for the end of that move, swaps the backdrop and opens again. Pressing the button of the
 * backdrop already shown on an open curtain therefore just shuts it.
 */
#include "props/rides/theatre/dance_studio_background_curtain.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(DanceStudioBackgroundCurtain, EffectObject, Backgrounds, BackgroundButton1, BackgroundButton2,
                   BackgroundButton3);
REGISTER_STATE(DanceStudioBackgroundCurtain, changeToBackgroundIndex, currentBackgroundIndex, indexKnown);

void DanceStudioBackgroundCurtain::OnEnable() {
  EffectObject::OnEnable();
  const std::array buttons{BackgroundButton1, BackgroundButton2, BackgroundButton3};
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    if (buttons[i]) Subscribed.To(buttons[i]->StatelessTappable.OnTapped, this, [this, i] { Select(i); });
  }
}

void DanceStudioBackgroundCurtain::Start() {
  EffectObject::Start();
  // The mover keeps only its flag: a curtain saved open opens again, without a sound.
  if (Mover.HasMoved) Mover.Move(false, true);
}

void DanceStudioBackgroundCurtain::Select(int index) {
  changeToBackgroundIndex = index;
  ChangeBackground();
}

void DanceStudioBackgroundCurtain::ShowOnly(int index) {
  for (int i = 0; i < Backgrounds.Count(); ++i) {
    if (Backgrounds[i]) Backgrounds[i]->GetObject()->SetActive(i == index);
  }
  currentBackgroundIndex = index;
}

void DanceStudioBackgroundCurtain::ChangeBackground() {
  // Done once, at the first press: the first active background tells which one is showing, and
  // from then on ShowOnly keeps the index.
  if (!indexKnown) {
    for (int i = 0; i < Backgrounds.Count(); ++i) {
      if (Backgrounds[i] && Backgrounds[i]->GetObject()->ActiveSelf()) {
        currentBackgroundIndex = i;
        break;
      }
    }
    indexKnown = true;
  }
  // A press while the curtain shuts for a swap takes the place of that swap.
  pendingSwap.Clear();
  if (IsOpen()) {
    Mover.SwitchState();
    if (changeToBackgroundIndex != currentBackgroundIndex) {
      pendingSwap.To(Mover.OnMoveBackFinished, this, &DanceStudioBackgroundCurtain::ChangeAndMoveBack);
    }
    return;
  }
  ShowOnly(changeToBackgroundIndex);
  Mover.SwitchState();
}

void DanceStudioBackgroundCurtain::ChangeAndMoveBack() {
  ShowOnly(changeToBackgroundIndex);
  Mover.SwitchState();
  // Left hooked, the handler would reopen the curtain after a later shut that did not come through
  // ChangeBackground.
  pendingSwap.Clear();
}

}  // namespace kivo
