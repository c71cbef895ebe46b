#pragma once

#include "engine/base/event.h"

namespace kivo {

/// Where the engine's other folders, the host and the game's start hooks join in.
enum class Phase {
  /// Once, before the first scene loads.
  Launch,
  /// First in every frame: touches, and answers from the web and the host.
  Input,
  /// After update and routines: clips, tweens, particles.
  Animation,
  /// After the late update, in every frame; only the GL work depends on Application::IsDrawing.
  Draw,
  /// Last in every frame, after destruction and any scene change.
  FrameEnd,
  /// After the components heard of it.
  Pause,
  Resume,
  FocusLost,
  /// When the program ends: after the components heard of it, before any object is destroyed.
  Quitting,
  /// After every object is destroyed.
  Quit,
};

/// `const PhaseHook kHook(Phase::Input, &Poll);` at file scope. Within a phase, lower orders run first.
struct PhaseHook {
  PhaseHook(Phase phase, void (*function)(), int order = 0);
};

/// The running program: its frames, and its pause, focus and end. The window, kivo-playtest or a test drives it.
class Application {
 public:
  /// Runs the launch hooks and loads scene 0.
  static void Launch();
  /// One frame of 1/60 s.
  static void Step(bool draw = false);
  static bool IsDrawing();

  /// Neither is announced twice in a row.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);
  static bool IsPaused();
  static bool IsFocused();

  /// Asks whoever drives the frames to shut down after this one.
  static void Quit();
  static bool IsQuitRequested();
  /// Pause, then quit, then the destruction of everything.
  static void Shutdown();

  /// The device is running short of memory.
  static inline Event<> OnLowMemory;

  /// False while the bake looks at scenes.
  static bool IsPlaying();
  static void SetPlaying(bool playing);

 private:
  static void RunFixedSteps();
};

}  // namespace kivo
