#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace kivo {

/// A component that can run routines. Deactivating or destroying its object ends them; disabling it does not.
class Behaviour : public Component {
 public:
  /// Runs the routine, which may be another object's, to its first wait. On an inactive object: logs and does nothing.
  StartedRoutine StartRoutine(Routine routine);
  void StopRoutine(const Routine& routine) { routine.Stop(); }
  /// Leaves delayed and repeating calls alone.
  void StopAllRoutines();

  /// Delayed calls go on while the object is inactive. Stop one by its handle.
  StartedRoutine CallAfter(float seconds, Action call);
  StartedRoutine CallRepeating(float first_after, float interval, Action call);
  void CancelCalls();

 protected:
  /// Hears of the end of each routine that was started here, however it ended.
  virtual void OnRoutineEnded(const Routine& routine) {}

 private:
  friend class Scheduler;

  void OnSuspended(bool for_good) final;
  StartedRoutine StartCall(Routine call);

  List<Routine> routines_;
  List<Routine> calls_;
};

}  // namespace kivo
