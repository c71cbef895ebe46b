#include "engine/window/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/graphics/gl/context.h"
#include "engine/graphics/image.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/window/input_events.h"

namespace kivo {
namespace {

/// A signal does not end SDL's wait, so the wait is short enough to notice one.
constexpr int kLongestWaitMs = 250;

volatile std::sig_atomic_t told_to_end = 0;

// Xlib's own handlers end the program on the spot, so nothing would be saved.
using XIOErrorHandler = int (*)(void* display);
using XErrorHandler = int (*)(void* display, void* error);

[[noreturn]] int DisplayWentAway(void*) {
  static bool ending = false;
  // Whatever touches the display while saving comes back here.
  if (!std::exchange(ending, true)) {
    std::fputs("kivo: the display went away; the game saves the world and ends\n", stderr);
    if (Window::OnDisplayLost) Guarded(Window::OnDisplayLost);
  }
  std::fflush(nullptr);
  _exit(EXIT_FAILURE);
}

int DisplayRefused(void*, void*) {
  if (!told_to_end) Log::Warning("The display refused a request of the window; the game ends");
  told_to_end = 1;
  return 0;
}

/// Only X has handlers to replace; the library is the one that SDL loaded, when it did.
void WatchTheDisplay() {
  if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") return;
  if (auto* set = reinterpret_cast<XIOErrorHandler (*)(XIOErrorHandler)>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"))) {
    set(DisplayWentAway);
  }
  if (auto* set = reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(dlsym(RTLD_DEFAULT, "XSetErrorHandler"))) {
    set(DisplayRefused);
  }
}

void StartVideo() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Wayland cannot be reached without a runtime folder, and its library would say so on the terminal in words of its
  // own.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!runtime || !*runtime) && !(wayland && *wayland == '/')) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm", SDL_HINT_DEFAULT);
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) Raise("there is no display to open a window on ({})", SDL_GetError());
  // Without a display SDL falls back on drivers that show nothing.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") Raise("there is no display to open a window on");
}

/// Tells what the window's picture holds after a swap, by giving it two pictures of black that differ in their last
/// bit of red.
int ProbeKeptFrames(SDL_Window* window) {
  SDL_GL_SetSwapInterval(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  for (const int red : {1, 2}) {
    glClearColor(static_cast<float>(red) / 255, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
  }
  uint8_t pixel[4] = {};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  if (glGetError() != GL_NO_ERROR) return 0;
  return pixel[0] == 2 ? 1 : pixel[0] == 1 ? 2 : 0;
}

}  // namespace

Window::Window(const Options& options) {
  try {
    Open(options);
  } catch (...) {
    Close();
    throw;
  }
}

Window::~Window() { Close(); }

void Window::Open(const Options& options) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, [](int) { told_to_end = 1; });
  gl::TuneAllocator();
  gl::TuneDriver();
  StartVideo();

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // The window only receives finished pictures.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                             options.Height, flags);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!context_) Raise("OpenGL ES 3.0 is not available ({})", SDL_GetError());
  gl::AdoptContext();
  kept_frames_ = ProbeKeptFrames(window_);
  SDL_GL_SetSwapInterval(1);
  SDL_SetWindowMinimumSize(window_, kSmallestWidth, kSmallestHeight);
  WatchTheDisplay();

  // The window manager may take a while to make it full size, and the first scene must not lay itself out too small.
  SDL_Rect size{0, 0, ToInt(Size().x), ToInt(Size().y)};
  if (options.Fullscreen) SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &size);
  Screen::SetSize(size.w, size.h);
  ConnectClipboard();
}

void Window::Close() {
  if (context_) {
    gl::ForgetContext();
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Window::SetIcon(const Image& icon) {
  Image top_down(icon.Width, icon.Height);
  for (int y = 0; y < icon.Height; ++y) {
    for (int x = 0; x < icon.Width; ++x) top_down.At(x, y) = icon.At(x, icon.Height - 1 - y);
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(top_down.Pixels.data(), icon.Width, icon.Height, 32,
                                                            icon.Width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void Window::PollEvents() {
  ++polls_;
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) {
      closed_ = true;
    } else if (event.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(event);
    } else if (IsFullscreenKey(event)) {
      if (event.type == SDL_KEYDOWN && !event.key.repeat) SetFullscreen(!IsFullscreen());
    } else {
      FeedInput(event, Size());
    }
  }
}

bool Window::IsFullscreenKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
  return key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

bool Window::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == IsFullscreen()) return;
  // Fingers that were down belong to the old size of the window.
  InputFeed::CancelAll();
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("The window cannot {} the screen: {}", fullscreen ? "fill" : "leave", SDL_GetError());
  }
}

void Window::WaitForEvents() { SDL_WaitEventTimeout(nullptr, kLongestWaitMs); }

void Window::HandleWindowEvent(const SDL_Event& event) {
  // What the window showed may be gone: it is given the picture again, though nothing in it changed.
  if (event.window.event != SDL_WINDOWEVENT_FOCUS_GAINED && event.window.event != SDL_WINDOWEVENT_FOCUS_LOST &&
      event.window.event != SDL_WINDOWEVENT_ENTER && event.window.event != SDL_WINDOWEVENT_LEAVE)
    exposed_ = true;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: Screen::RequestSize(event.window.data1, event.window.data2); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimized_ = true;
      InputFeed::CancelAll();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      InputFeed::CancelAll();
      break;
    default: break;
  }
}

bool Window::WantsToClose() const { return closed_ || told_to_end; }

Vector2 Window::Size() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return Vector2(width, height);
}

Rect Window::PictureArea() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  const Rect area = Screen::Letterbox(Vector2(width, height));
  return {std::round(area.x), std::round(area.y), Max(std::round(area.width), 1.0f),
          Max(std::round(area.height), 1.0f)};
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace kivo
