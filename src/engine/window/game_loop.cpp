#include "engine/window/game_loop.h"

#include <thread>

#include "engine/graphics/display.h"
#include "engine/scene/application.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/window.h"

namespace kivo {
namespace {

/// A picture that did not change is not shown again: the window keeps showing it, and the loop goes back to sleep.
void StepAndShow(Window& window, int steps) {
  const Rect area = window.PictureArea();
  Display::SetPixelSize(ToInt(area.width), ToInt(area.height));
  for (int step = 1; step <= steps && !Application::IsQuitRequested(); ++step) Application::Step(step == steps);
  const bool exposed = window.TakeExposed();
  if (!exposed && !Display::HasNewPicture()) return;
  Display::Present(ToInt(area.x), ToInt(area.y), exposed ? 0 : window.KeptFrames());
  window.Swap();
}

}  // namespace

void RunGameLoop(Window& window, const std::function<bool()>& go_on) {
  FramePacer pacer;
  bool minimized = false;
  while (!Application::IsQuitRequested() && (!go_on || go_on())) {
    window.PollEvents();
    if (window.WantsToClose()) return;
    Application::SetFocused(window.HasFocus());
    // Only on a change, because the settings screen pauses the game too.
    if (std::exchange(minimized, window.IsMinimized()) != window.IsMinimized()) Application::SetPaused(minimized);

    if (minimized) {
      window.WaitForEvents();
    } else if (const int steps = pacer.TakeSteps(FramePacer::Clock::now())) {
      StepAndShow(window, steps);
    } else {
      std::this_thread::sleep_until(pacer.Due());
    }
  }
}

}  // namespace kivo
