/*
 * Runs the program one frame at a time. Step advances the clock, then takes input, starts, fixed
 * steps, updates, animation and drawing in a set order, and deals with destroyed objects and scene
 * changes last. PhaseHook files functions in one shared list, from which RunHooks picks those of
 * the current phase.
 */
#include "engine/scene/application.h"

#include <malloc.h>

#include "engine/base/machine.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/scene/scheduler.h"
#include "engine/storage/settings.h"

namespace kivo {
namespace {

struct Hook {
  Phase phase;
  int order;
  void (*function)();
};

constexpr int kFramesBetweenSweeps = 600;

bool drawing = false;
bool is_paused = false;
bool is_focused = true;
bool quit_requested = false;
bool is_playing = true;
double fixed_time = 0;

List<Hook>& Hooks() {
  // Built on first use, because hooks at file scope register during static initialization, when a
  // plain global in this file might not exist yet.
  static List<Hook> hooks;
  return hooks;
}

void RunHooks(Phase phase) {
  for (const Hook& hook : Hooks()) {
    if (hook.phase == phase) Guarded(hook.function);
  }
}

}  // namespace

PhaseHook::PhaseHook(Phase phase, void (*function)(), int order) {
  // The list is sorted by order across all phases. Equal orders keep their order of registration,
  // which between source files is not fixed, so hooks that depend on each other need different
  // orders.
  Hooks().insert(std::ranges::upper_bound(Hooks(), order, {}, &Hook::order), {phase, order, function});
}

void Application::Launch() {
  RunHooks(Phase::Launch);
  Scenes::Load(0);
  Scenes::LoadPendingNow();
}

void Application::Step(bool draw) {
  drawing = draw;
  ++Time::frame_;
  Time::delta_ = Time::kStep * Time::scale_;
  Time::now_ += Time::scale_ / 60.0;

  Input::BeginFrame(Time::kStep);
  RunHooks(Phase::Input);
  Lifecycle::RunStarts();
  RunFixedSteps();
  Lifecycle::RunUpdate();
  Scheduler::ResumeDue(Scheduler::Moment::Update);
  RunHooks(Phase::Animation);
  // Components that woke during the updates or animation get their Start before this frame's late
  // update.
  Lifecycle::RunStarts();
  Lifecycle::RunLateUpdate();
  RunHooks(Phase::Draw);
  Scheduler::ResumeDue(Scheduler::Moment::EndOfFrame);
  Lifecycle::DestroyDue();

  if (Scenes::IsLoadPending()) {
    Screen::ApplyRequestedSize();
    Scenes::LoadPendingNow();
    Lifecycle::FreeDestroyed(true);
    // The allocator is told to keep what is freed, for the driver's large blocks of every frame. After a scene change
    // most of what it keeps was the old scene's, and would stay resident for good.
    malloc_trim(0);
    SettleHeapPages();
  } else if (Time::frame_ % kFramesBetweenSweeps == 0) {
    // Without a scene change, this comes every 600 frames, or ten seconds at 60 frames a second.
    Lifecycle::FreeDestroyed(false);
  }
  RunHooks(Phase::FrameEnd);
  AskLargePagesForHeap();
  drawing = false;
}

void Application::RunFixedSteps() {
  // Catches up with the scaled clock and carries the remainder over. If the fixed step were 0.02
  // s, frames ending at 0.017, 0.033 and 0.05 s would run none, one and one.
  while (fixed_time + Time::kFixedStep <= Time::now_) {
    fixed_time += Time::kFixedStep;
    Time::in_fixed_step_ = true;
    Lifecycle::RunFixedUpdate();
    Scheduler::ResumeDue(Scheduler::Moment::FixedStep);
    Time::in_fixed_step_ = false;
  }
}

bool Application::IsDrawing() { return drawing; }

void Application::SetPaused(bool paused) {
  // The new state is stored before anyone hears of it, so IsPaused is already right inside the
  // callbacks.
  if (std::exchange(is_paused, paused) == paused) return;
  Lifecycle::AnnouncePause(paused);
  RunHooks(paused ? Phase::Pause : Phase::Resume);
  if (paused) Settings::Save();
}

void Application::SetFocused(bool focused) {
  if (std::exchange(is_focused, focused) == focused) return;
  Lifecycle::AnnounceFocus(focused);
  if (focused) return;
  InputFeed::CancelAll();
  RunHooks(Phase::FocusLost);
}

bool Application::IsPaused() { return is_paused; }

bool Application::IsFocused() { return is_focused; }

void Application::Quit() { quit_requested = true; }

bool Application::IsQuitRequested() { return quit_requested; }

void Application::Shutdown() {
  quit_requested = true;
  SetPaused(true);
  Lifecycle::AnnounceQuit();
  RunHooks(Phase::Quitting);
  Scenes::DestroyRoots(true);
  RunHooks(Phase::Quit);
  // Saves again after the pause did, to keep what the quit callbacks and the destruction of
  // objects changed.
  Settings::Save();
}

bool Application::IsPlaying() { return is_playing; }

void Application::SetPlaying(bool playing) { is_playing = playing; }

}  // namespace kivo
