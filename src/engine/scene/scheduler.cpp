/*
 * Runs routines as coroutines, each on a Behaviour. Begin runs one to its first wait,
 * await_suspend records that wait in its RoutineState, and ResumeDue later resumes those whose
 * wait is over. Resume and End share the release of the frame: a frame on the call stack must
 * outlive End, so Resume releases it afterwards. `current` and `current_state` name the routine
 * that is executing, and awaiting works only inside one.
 */
#include "engine/scene/scheduler.h"

namespace kivo {

struct RoutineState {
  ~RoutineState() { ReleaseFrame(); }

  void ReleaseFrame() {
    if (frame) std::exchange(frame, nullptr).destroy();
  }

  std::coroutine_handle<> frame;
  Ref<Behaviour> runner;
  bool started = false;
  bool ended = false;
  bool failed = false;
  /// On the call stack right now, so its frame must stay.
  bool executing = false;

  RoutineWait wait;
  int waiting_since_frame = 0;
  double due = 0;
  // The routine waited for. When `awaited_inline` is set, this one started it, and stops it when
  // it ends itself.
  Routine awaited;
  bool awaited_inline = false;
  /// Resumed at once when this one ends by itself; any other waiter finds out by the next frame.
  Routine waiter;
};

namespace {

using Kind = RoutineWait::Kind;

/// Waits are sums of floats; without this, 0.1 s would take 6 or 7 frames by chance.
constexpr double kTimeTolerance = 1e-5;

[[clang::no_destroy]] List<Routine> running;
[[clang::no_destroy]] Routine current;
RoutineState* current_state = nullptr;

}  // namespace

void RoutineWait::await_suspend(std::coroutine_handle<>) const {
  current_state->wait = *this;
  current_state->waiting_since_frame = Time::FrameCount();
  current_state->due = (kind == Kind::RealSeconds ? Time::PreciseReal() : Time::PreciseNow()) + seconds;
}

Routine Routine::promise_type::get_return_object() {
  Routine routine;
  routine.state_ = std::make_shared<RoutineState>();
  routine.state_->frame = std::coroutine_handle<promise_type>::from_promise(*this);
  return routine;
}

void Routine::promise_type::unhandled_exception() {
  current_state->failed = true;
  // Rethrows the exception in flight, so that Guarded handles it as it does a callback's. The
  // coroutine then reaches its final suspend point, where Resume ends it.
  Guarded([] { throw; });
}

bool Routine::IsRunning() const { return state_ && state_->started && !state_->ended; }

bool Routine::Failed() const { return state_ && state_->failed; }

void Routine::Stop() const {
  if (IsRunning()) Scheduler::End(*this);
}

bool Routine::await_ready() const { return !state_ || state_->ended; }

// Returning true leaves the waiter suspended, false lets it run on at once. A waiter that has been
// stopped must stay suspended, since Resume is about to destroy its frame; it is checked again
// after Begin, because the inner routine may have stopped it.
bool Routine::await_suspend(std::coroutine_handle<>) const {
  RoutineState& waiting = *current_state;
  if (waiting.ended) return true;
  waiting.awaited = *this;
  waiting.awaited_inline = !state_->started;
  if (waiting.awaited_inline) Scheduler::Begin(*this, *waiting.runner);
  if (waiting.ended) return true;
  // The inner routine ended without waiting, so there is nothing to wait for.
  if (state_->ended) {
    waiting.awaited = nullptr;
    return false;
  }
  waiting.wait = {Kind::Routine};
  // Only the first waiter is resumed directly; later ones are found by IsDue.
  if (!state_->waiter) state_->waiter = current;
  return true;
}

void Scheduler::Start(const Routine& routine, Behaviour& runner, List<Routine>& runners_list) {
  if (!routine.state_ || routine.state_->started) return;
  // Listed before it begins, as it may end before its first wait, and End then looks for it in the
  // runner's lists.
  runners_list.Add(routine);
  Begin(routine, runner);
}

void Scheduler::Begin(const Routine& routine, Behaviour& runner) {
  routine.state_->started = true;
  routine.state_->runner = &runner;
  running.Add(routine);
  Resume(routine);
}

// Takes the handle by value, which keeps the state alive while the routine runs, even if lists
// that hold it change.
void Scheduler::Resume(Routine routine) {
  RoutineState& state = *routine.state_;
  // Destruction ends a runner's routines; one that it was handed on the way out ends here.
  if (!state.runner) return End(routine);
  state.awaited = nullptr;
  // Resumes nest when a routine starts or awaits another, so the outer one is put back afterwards.
  Routine outer = std::exchange(current, routine);
  current_state = &state;
  state.executing = true;
  state.frame.resume();
  state.executing = false;
  current = std::move(outer);
  current_state = current.state_.get();

  // It was stopped while it ran, and End left the frame for here.
  if (state.ended) return state.ReleaseFrame();
  if (!state.frame.done()) return;
  // Copied first, because End clears it.
  const Routine waiter = state.waiter;
  End(routine);
  if (waiter.IsRunning() && !waiter.state_->executing && waiter.state_->awaited == routine) Resume(waiter);
}

void Scheduler::End(Routine routine) {
  RoutineState& state = *routine.state_;
  state.ended = true;
  state.waiter = nullptr;
  // Stops a routine that was awaited inline, but leaves one that was started on its own running.
  if (const Routine awaited = std::exchange(state.awaited, nullptr); state.awaited_inline) awaited.Stop();
  if (!state.executing) state.ReleaseFrame();

  Behaviour* runner = std::exchange(state.runner, nullptr).Get();
  // A routine found in `calls_` ends without OnRoutineEnded; only one from `routines_` is
  // reported.
  if (!runner || runner->calls_.Remove(routine)) return;
  if (runner->routines_.Remove(routine)) Guarded([&] { runner->OnRoutineEnded(routine); });
}

bool Scheduler::IsDue(const RoutineState& state, Moment moment) {
  if (state.wait.kind == Kind::EndOfFrame) return moment == Moment::EndOfFrame;
  if (state.wait.kind == Kind::FixedStep) return moment == Moment::FixedStep;
  if (moment != Moment::Update) return false;
  // Comes before the frame check, so a waiter can go on in the same frame in which the awaited
  // routine ends.
  if (state.wait.kind == Kind::Routine) return !state.awaited.IsRunning();
  // Keeps a wait begun this frame from ending in it, even Seconds(0).
  if (state.waiting_since_frame == Time::FrameCount()) return false;
  switch (state.wait.kind) {
    case Kind::Seconds: return Time::PreciseNow() + kTimeTolerance >= state.due;
    case Kind::RealSeconds: return Time::PreciseReal() + kTimeTolerance >= state.due;
    case Kind::Condition: return state.wait.condition(state.wait.subject);
    default: return true;
  }
}

void Scheduler::ResumeDue(Moment moment) {
  // Routines that start during the walk have already run to their first wait.
  for (int i = 0, count = running.Count(); i < count; ++i) {
    if (running[i].state_->ended) continue;
    const Routine routine = running[i];
    bool due = false;
    // The game's condition runs here. If it throws, the routine counts as failed and is stopped;
    // if it stops the routine, the check below keeps that from being resumed.
    if (!Guarded([&] { due = IsDue(*routine.state_, moment); })) {
      routine.state_->failed = true;
      routine.Stop();
    }
    if (due && routine.IsRunning()) Resume(routine);
  }
  running.RemoveIf([](const Routine& routine) { return routine.state_->ended; });
}

}  // namespace kivo
