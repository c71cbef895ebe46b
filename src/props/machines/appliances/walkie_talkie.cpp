/*
 * Lets one tapped walkie-talkie set off the others. A tap starts a timer, and Update taps the rest
 * of AllWalkieTalkies once kAnswerAfter has passed, then ends the tap at kTapLength.
 */
#include "props/machines/appliances/walkie_talkie.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"

namespace kivo {

REGISTER_COMPONENT(WalkieTalkie, Behaviour);
REGISTER_STATE(WalkieTalkie, isTapped, tapTimer);

void WalkieTalkie::OnEnable() {
  thisItem = GetComponent<Item>();
  if (!thisItem) return;
  Subscribed.Join(AllWalkieTalkies, this);
  Subscribed.To(thisItem->StatelessTappable.OnTapped, this, &WalkieTalkie::OnTappedWalkieTalkie);
}

void WalkieTalkie::OnDisable() {
  tapTimer = 0;
  isTapped = false;
}

void WalkieTalkie::OnTappedWalkieTalkie() {
  tapTimer = 0;
  isTapped = true;
}

void WalkieTalkie::Update() {
  if (!isTapped) return;
  tapTimer += Time::Delta();
  if (tapTimer >= kAnswerAfter) {
    // Goes through a copy, since OnTap runs handlers that could change AllWalkieTalkies.
    for (const Ref<WalkieTalkie>& other : List<Ref<WalkieTalkie>>(AllWalkieTalkies)) {
      if (!other || other == this || !other->thisItem) continue;
      StatelessTappableObject& tappable = other->thisItem->StatelessTappable;
      // The loop runs in each frame from 0.6 to 1 second after the tap, so one that is still in
      // its tap is skipped.
      if (tappable.IsInTapMode()) continue;
      tappable.OnTap();
      // The answer is no tap of its own, or the two would talk for ever.
      other->isTapped = false;
    }
  }
  if (tapTimer < kTapLength) return;
  tapTimer = 0;
  isTapped = false;
}

}  // namespace kivo
