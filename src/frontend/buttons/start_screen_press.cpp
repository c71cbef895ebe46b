/*
 * Drives an object's Squash from touch events and decides which releases count; without a Squash
 * the decision still works and only the motion is absent.
 */
#include "frontend/buttons/start_screen_press.h"

#include "engine/scene/game_object.h"
#include "interactions/motion/squash.h"

namespace kivo {

void StartScreenPress::Bind(const GameObject& object) {
  squash = object.GetComponent<Squash>();
  if (squash) squashOriginalMax = squash->MaxAmount;
}

void StartScreenPress::SetPushed() {
  if (!squash) return;
  squash->State = Squash::StateEnum::Pushed;
  squash->MaxAmount = kPushedAmount;
}

void StartScreenPress::Move(bool insideTouchArea) {
  if (insideTouchArea || lostTouch) return;
  SetUnpushed();
  // Stays set until the release, so sliding back inside neither squashes the button again nor
  // makes it count.
  lostTouch = true;
}

bool StartScreenPress::Release(bool insideTouchArea) {
  if (insideTouchArea && !lostTouch) return true;
  lostTouch = false;
  return false;
}

void StartScreenPress::SetUnpushed() {
  if (!squash) return;
  squash->MaxAmount = squashOriginalMax;
  squash->State = Squash::StateEnum::Recovering;
}

}  // namespace kivo
