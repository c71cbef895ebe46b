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
    Subscribed.To(touchParser->OnPick, this, &SquashButton::OnPick);
    Subscribed.To(touchParser->OnRelease, this, &SquashButton::OnRelease);
  }
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
}

void SquashButton::ManagedUpdate() {
  if (!squash || !squashTimer.HasTicked()) return;
  squash->DoSquash(false);
}

void SquashButton::OnPick() {
  if (squash) squash->SetPushed(true);
  beginTouchTime = Time::PreciseNow();
}

void SquashButton::OnRelease(const VTouch& /*touch*/, bool insideTouchArea) {
  if (!squash) return;
  squash->SetPushed(false);
  // A quick tap leaves the button as the tap left it; a release exactly the tap time after the pick is none.
  if (insideTouchArea && TouchInputParser::IsTap(beginTouchTime, kTapTime)) squash->SetEnabled(false);
}

}  // namespace kivo
