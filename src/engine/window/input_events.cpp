/*
 * Translates SDL events into calls on `InputFeed`. `FeedInput` chooses by event type; pointer
 * positions go through `Screen::FromWindow` with the window's size, and keys through `KeyOf`,
 * which gives nothing for a key without a meaning here. `ConnectClipboard` stands apart and
 * installs the functions that read and write the clipboard.
 */
#include "engine/window/input_events.h"

#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/input/input.h"
#include "engine/input/screen.h"

namespace kivo {
namespace {

std::optional<Key> KeyOf(const SDL_KeyboardEvent& event) {
  // A shortcut is let go of even when Control went up first.
  const bool shortcut = (event.keysym.mod & KMOD_CTRL) || event.type == SDL_KEYUP;
  switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    // Android's back button acts as Escape.
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    // Without Control a pressed letter gives no key; typed text arrives separately as
    // SDL_TEXTINPUT.
    case SDLK_c: return shortcut ? std::optional(Key::Copy) : std::nullopt;
    case SDLK_x: return shortcut ? std::optional(Key::Cut) : std::nullopt;
    case SDLK_v: return shortcut ? std::optional(Key::Paste) : std::nullopt;
    default: return std::nullopt;
  }
}

void FeedKey(std::optional<Key> key, bool down) {
  if (key) down ? InputFeed::KeyDown(*key) : InputFeed::KeyUp(*key);
}

void FeedButton(const SDL_MouseButtonEvent& event, Vector2 window_size) {
  // The pointer moves first, so that the press counts at the place of the click even if no motion
  // event came before. Buttons other than left and right do no more than this.
  InputFeed::MouseMove(Screen::FromWindow(Vector2(event.x, event.y), window_size));
  if (event.button == SDL_BUTTON_LEFT) FeedKey(Key::MouseLeft, event.state == SDL_PRESSED);
  if (event.button == SDL_BUTTON_RIGHT) FeedKey(Key::MouseRight, event.state == SDL_PRESSED);
}

void FeedFinger(const SDL_TouchFingerEvent& event, Vector2 window_size) {
  // A touchpad reports fingers too, but they move the mouse.
  if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  // Joins both ids into one number, so that equal finger ids on two screens stay apart: device 2
  // and finger 5 give 0x200000005.
  const int64_t source = (event.touchId & 0xffff) << 32 | (event.fingerId & 0xffffffff);
  // SDL reports fingers as fractions of the window, so 0.5 in a window 1280 wide becomes 640, the
  // unit that mouse events already use.
  const Vector2 position = Screen::FromWindow({event.x * window_size.x, event.y * window_size.y}, window_size);
  // A lifted finger takes the move branch as well, so that it goes up at its last position.
  event.type == SDL_FINGERDOWN ? InputFeed::FingerDown(source, position) : InputFeed::FingerMove(source, position);
  if (event.type == SDL_FINGERUP) InputFeed::FingerUp(source);
}

}  // namespace

void FeedInput(const SDL_Event& event, Vector2 window_size) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return InputFeed::MouseMove(Screen::FromWindow(Vector2(event.motion.x, event.motion.y), window_size));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return FeedButton(event.button, window_size);
    // The precise values keep the fractions of a notch that smooth scrolling reports.
    case SDL_MOUSEWHEEL: return InputFeed::MouseScroll({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return FeedFinger(event.tfinger, window_size);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return FeedKey(KeyOf(event.key), event.type == SDL_KEYDOWN);
    case SDL_TEXTINPUT: return InputFeed::Type(event.text.text);
    default: return;
  }
}

void ConnectClipboard() {
  InputFeed::SetClipboardAccess(
      [] {
        // SDL returns a copy that the caller must release with SDL_free.
        const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
        return std::string(text ? text.get() : "");
      },
      [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

}  // namespace kivo
