/*
 * Counts the routines that a scene change may wait for, in CCRs for each behaviour and in one
 * total for all. Start adds to both; Uncount takes from both, whether a routine ends or is
 * stopped.
 */
#include "core/update/counted_behaviour.h"

#include "engine/data/register.h"
#include "engine/scene/scenes.h"

namespace kivo {

REGISTER_COMPONENT(CountedBehaviour, Behaviour);

StartedRoutine CountedBehaviour::StartCountedCoroutine(Routine routine) {
  const StartedRoutine started = StartRoutine(std::move(routine));
  // A routine that finished at once has already reported its end, so an entry added now would
  // never be removed.
  if (started.IsRunning()) {
    CCRs.Add(started);
    SetTotalCoroutineCount(_totalCoroutineCount + 1);
  }
  return started;
}

void CountedBehaviour::StopCountedCoroutine(const Routine& routine) {
  // The argument may be an entry of CCRs, or a field that the routine's end resets.
  const Routine stopping = routine;
  // Uncounting comes first, so that an end reported by Stop finds no entry and can't lower the
  // total twice.
  if (Uncount(stopping)) stopping.Stop();
}

void CountedBehaviour::StopCountedCoroutines() {
  while (!CCRs.empty()) StopCountedCoroutine(CCRs.back());
}

void CountedBehaviour::StopAllCountedCoroutines() {
  for (const auto& behaviour : FindAllInScene<CountedBehaviour>(Inactive::Include)) behaviour->StopCountedCoroutines();
  // Clears whatever the behaviours found in the scene did not account for.
  SetTotalCoroutineCount(0);
}

void CountedBehaviour::OnDestroy() { StopCountedCoroutines(); }

void CountedBehaviour::OnRoutineEnded(const Routine& routine) { Uncount(routine); }

bool CountedBehaviour::Uncount(const Routine& routine) {
  if (!CCRs.Remove(routine)) return false;
  SetTotalCoroutineCount(_totalCoroutineCount - 1);
  return true;
}

}  // namespace kivo
