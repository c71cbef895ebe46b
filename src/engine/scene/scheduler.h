#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

/// Resumes routines. Only the engine's own frame calls this.
class Scheduler {
 public:
  enum class Moment { Update, FixedStep, EndOfFrame };

  static void Start(const Routine& routine, Behaviour& runner, List<Routine>& runners_list);
  static void ResumeDue(Moment moment);

 private:
  friend class Routine;

  static void Begin(const Routine& routine, Behaviour& runner);
  static void Resume(Routine routine);
  static void End(Routine routine);
  static bool IsDue(const RoutineState& state, Moment moment);
};

}  // namespace kivo
