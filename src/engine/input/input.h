#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/list.h"
#include "engine/input/touch.h"

namespace kivo {

enum class Key {
  Escape,  // the back key
  Enter,
  Backspace,
  Delete,
  Tab,
  Space,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Shift,
  Control,
  Copy,
  Cut,
  Paste,
  MouseLeft,
  MouseRight,
};

/// Ignores case; "back" is Escape.
std::optional<Key> KeyByName(std::string_view name);

/// Fingers and keys as they stand in this frame. Nothing here changes between two BeginFrame calls.
class Input {
 public:
  /// The world's touches, oldest first; those that a widget took are left out.
  static const List<Touch>& Touches();
  static int TouchCount() { return Touches().Count(); }

  static bool IsKeyHeld(Key key);
  /// Also true for each repeat of a held editing key.
  static bool KeyWentDown(Key key);
  static bool KeyWentUp(Key key);
  /// UTF-8.
  static const std::string& TypedText();
  static Vector2 MousePosition();
  /// Wheel notches; positive y is away from the user.
  static Vector2 MouseScroll();

  static std::string Clipboard();
  static void SetClipboard(const std::string& text);

  /// `claims` is asked as each touch begins. One that it takes is in ClaimedTouches for all its life.
  static void SetTouchClaimer(std::function<bool(const Touch&)> claims);
  static const List<Touch>& ClaimedTouches();
  /// The same for what the host shows over the game, asked before the game's claimer; such a touch is in neither
  /// list above.
  static void SetOverlayTouchClaimer(std::function<bool(const Touch&)> claims);
  static const List<Touch>& OverlayTouches();

  /// Publishes what InputFeed has gathered. The main loop calls it first in every step.
  static void BeginFrame(float delta_time);
};

/// How the window or a script reports what happens, in screen pixels from the bottom left.
class InputFeed {
 public:
  /// `source` tells fingers apart: any number that is not negative.
  static void FingerDown(int64_t source, Vector2 position);
  static void FingerMove(int64_t source, Vector2 position);
  static void FingerUp(int64_t source);
  static void FingerCancel(int64_t source);

  static void MouseMove(Vector2 position);
  static void MouseScroll(Vector2 notches);
  /// Key::MouseLeft also puts a finger down at the mouse: two with Shift held, five with Control.
  static void KeyDown(Key key);
  static void KeyUp(Key key);
  static void Type(std::string_view utf8);

  /// Cancels every touch and lets go of every key, as when the focus is lost.
  static void CancelAll();

  /// Without these the clipboard is private to the program.
  static void SetClipboardAccess(std::function<std::string()> read, std::function<void(const std::string&)> write);
};

}  // namespace kivo
