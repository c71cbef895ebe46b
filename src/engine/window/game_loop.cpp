#include "engine/window/game_loop.h"

#include <GLES3/gl3.h>

#include <thread>

#include "engine/graphics/camera.h"
#include "engine/graphics/display.h"
#include "engine/graphics/gl/warm_up.h"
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

void ShowFirstPicture(Window& window) {
  const Ref<Camera> camera = Camera::Main();
  if (!camera || camera->Clear != CameraClear::SolidColor) return;
  const Rect area = window.PictureArea();
  const Color colour = camera->BackgroundColor;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(ToInt(area.x), ToInt(area.y), ToInt(area.width), ToInt(area.height));
  glClearColor(colour.r, colour.g, colour.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  window.Swap();
}

void RunGameLoop(Window& window, const std::function<bool()>& go_on) {
  ShowFirstPicture(window);
  // Nothing moves yet: what the driver would otherwise pay in the middle of play is paid now.
  gl::WarmUpCopies(ToInt(window.PictureArea().height), Display::AntiAliasing);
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
      // The window is asked for what happened right before the next step, not again before sleeping until it:
      // asking costs the display's round trips, twice a step at rest.
      if (pacer.Due() > FramePacer::Clock::now()) std::this_thread::sleep_until(pacer.Due());
    } else {
      std::this_thread::sleep_until(pacer.Due());
    }
  }
}

}  // namespace kivo
