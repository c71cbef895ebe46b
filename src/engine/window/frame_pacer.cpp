/*
 * Turns elapsed time into whole steps; those beyond `kMostSteps` are dropped, not postponed.
 */
#include "engine/window/frame_pacer.h"

namespace kivo {

int FramePacer::TakeSteps(Clock::time_point now) {
  if (now < due_) return 0;
  // The first call lands here too, as `due_` starts at the minimum, and so owes one step.
  if (now > due_ + kStall) due_ = now;
  // At 40 ms past due this is 1 + 2 = 3 steps, and `due_` moves on by about 50 ms.
  const int owed = 1 + static_cast<int>((now - due_) / kStep);
  due_ += owed * kStep;
  return owed < kMostSteps ? owed : kMostSteps;
}

}  // namespace kivo
