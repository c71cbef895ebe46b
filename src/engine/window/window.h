#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/math/geometry.h"

struct SDL_Window;
union SDL_Event;

namespace kivo {

struct Image;

/// The game's one window and its GL context. It feeds the input and tells the screen its size.
class Window {
 public:
  static constexpr int kSmallestWidth = 320;
  static constexpr int kSmallestHeight = 240;

  struct Options {
    std::string Title;
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
  };

  /// Raises with a line for the player when there is no display or no OpenGL ES 3.0.
  explicit Window(const Options& options);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  void SetIcon(const Image& icon);

  /// Handles all that has happened since the last call.
  void PollEvents();
  /// How often PollEvents was called: each call asks the display.
  int64_t Polls() const { return polls_; }
  /// Sleeps until something happens, or a moment at most.
  void WaitForEvents();

  /// Closed, told to end by SIGTERM, SIGINT or SIGHUP, or the display refused a request (the window was destroyed).
  bool WantsToClose() const;
  /// Runs when the display goes away altogether (the X server ends, or drops the game), after which the program ends
  /// at once: the last chance to save.
  static inline void (*OnDisplayLost)() = nullptr;
  bool IsMinimized() const { return minimized_; }
  bool HasFocus() const { return focused_; }
  /// F11 and Alt+Enter switch this, as in other desktop games; the game never hears those keys.
  bool IsFullscreen() const;
  void SetFullscreen(bool fullscreen);

  /// The whole pixels of the window that show the screen; the rest stays black.
  Rect PictureArea() const;
  void Swap();
  /// After a swap, the window's picture to draw into holds what it was given this many swaps ago: 1 or 2, or 0 when
  /// it holds nothing that can be relied on.
  int KeptFrames() const { return kept_frames_; }
  /// Whether the window lost what it showed (it was uncovered, restored or resized) since the last call.
  bool TakeExposed() { return std::exchange(exposed_, false); }

 private:
  void Open(const Options& options);
  void Close();
  void HandleWindowEvent(const SDL_Event& event);
  static bool IsFullscreenKey(const SDL_Event& event);
  Vector2 Size() const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool closed_ = false;
  bool minimized_ = false;
  bool focused_ = true;
  bool exposed_ = true;
  int kept_frames_ = 0;
  int64_t polls_ = 0;
};

}  // namespace kivo
