#include "interactions/motion/squash_button.h"

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "interactions/motion/squash.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(TimeUtils::TimerStruct, Interval);
REGISTER_COMPONENT(SquashButton, CountedBehaviour, touchParser, squash, squashTimer);
REGISTER_STATE(SquashButton, beginTouchTime);

void SquashButton::OnEnable() {
  if (touchParser) {
    touchParser->OnPick.AddOnce(this, &SquashButton::OnPick);
    touchParser->OnRelease.AddOnce(this, &SquashButton::OnRelease);
  }
  BehaviourUpdater::UpdateBehaviours.AddOnce(this);
}

void SquashButton::OnDisable() {
  if (touchParser) {
    touchParser->OnPick.Remove(this, &SquashButton::OnPick);
    touchParser->OnRelease.Remove(this, &SquashButton::OnRelease);
  }
  BehaviourUpdater::UpdateBehaviours.Remove(this);
}

void SquashButton::ManagedUpdate() {
  if (!squash || !squashTimer.HasTicked()) return;
  squash->DoSquash(false);
}

void SquashButton::OnPick() {
  if (squash) squash->SetPushed(true);
  beginTouchTime = Time::Now();
}

void SquashButton::OnRelease(const VTouch& /*touch*/, bool insideTouchArea) {
  if (!squash) return;
  squash->SetPushed(false);
  // A quick tap leaves the button as the tap left it.
  if (insideTouchArea && Time::Now() - beginTouchTime < kTapTime) squash->SetEnabled(false);
}

}  // namespace kivo
