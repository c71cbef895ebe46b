/*
 * Adds sounds, a shown object and two events to the pick, hold and release of a playset object,
 * calling the base handler first in each.
 */
#include "interactions/triggers/hold_button.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(HoldButton, PlaysetObject, startSound, onHoldSound, stopSound, objectActiveWhenHeld);

void HoldButton::OnPick(const VTouch& touch, bool insideTouchArea) {
  PlaysetObject::OnPick(touch, insideTouchArea);
  if (startSound.Enabled) startSound.Play(-1, false);
  if (objectActiveWhenHeld) objectActiveWhenHeld->SetActive(true);
}

void HoldButton::OnHold(const VTouch& touch, bool insideTouchArea) {
  PlaysetObject::OnHold(touch, insideTouchArea);
  // Holds repeat, so the loop is started only when it is not already running.
  if (!onHoldSound.IsPlaying) onHoldSound.Play(0);
  HoldButtonOnHold();
}

void HoldButton::OnRelease(const VTouch& touch, bool insideTouchArea) {
  PlaysetObject::OnRelease(touch, insideTouchArea);
  // Listeners hear of the release before the loop stops and the object is hidden.
  HoldButtonOnRelease();
  if (onHoldSound.Enabled) onHoldSound.Stop();
  if (stopSound.Enabled) stopSound.Play(-1, false);
  if (objectActiveWhenHeld) objectActiveWhenHeld->SetActive(false);
}

}  // namespace kivo
