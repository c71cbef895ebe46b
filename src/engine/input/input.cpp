/*
 * Collects key, mouse, scroll and typing events in `gathered` while readers see `current`, which
 * BeginFrame replaces once a frame. InputFeed writes the first and passes finger events to a
 * shared TouchQueue; Input reads the second and the queue's lists. The left mouse button also
 * plays fingers in that queue, so both paths meet there.
 */
#include "engine/input/input.h"

#include <bitset>
#include <utility>

#include "engine/base/strings.h"
#include "engine/input/touch_queue.h"

namespace kivo {
namespace {

// KeyByName turns an index here straight into a Key, so the order must be that of the enum:
// "space" is at 5, as Key::Space is. The assertion below checks only the count.
constexpr std::string_view kKeyNames[] = {"escape", "enter", "backspace", "delete",    "tab",       "space", "left",
                                          "right",  "up",    "down",      "home",      "end",       "shift", "control",
                                          "copy",   "cut",   "paste",     "mouseleft", "mouseright"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::MouseRight) + 1);

/// Pixels between the fingers that the mouse stands for.
constexpr float kMouseFingerGap = 24;

struct KeysAndMouse {
  using Keys = std::bitset<std::size(kKeyNames)>;
  Keys held;
  Keys went_down;
  Keys went_up;
  std::string typed;
  Vector2 mouse;
  Vector2 scroll;
};

TouchQueue touches;
KeysAndMouse gathered;
KeysAndMouse current;
int mouse_fingers = 0;
std::string private_clipboard;
std::function<std::string()> read_clipboard;
std::function<void(const std::string&)> write_clipboard;

size_t Bit(Key key) { return static_cast<size_t>(key); }
// Real sources are not negative, so the mouse's fingers take -1 to -5 and never clash with them.
int64_t MouseSource(int finger) { return -1 - finger; }
Vector2 MouseFingerPosition(int finger) { return gathered.mouse + Vector2(kMouseFingerGap * finger, 0); }

}  // namespace

std::optional<Key> KeyByName(std::string_view name) {
  const std::string lower = ToLower(name);
  if (lower == "back") return Key::Escape;
  const auto* found = std::ranges::find(kKeyNames, lower);
  if (found == std::end(kKeyNames)) return {};
  return static_cast<Key>(found - kKeyNames);
}

const List<Touch>& Input::Touches() { return touches.Unclaimed; }
const List<Touch>& Input::ClaimedTouches() { return touches.Claimed; }
// Asked only as a touch begins, so a new claimer leaves the touches already under way in their
// lists.
void Input::SetTouchClaimer(std::function<bool(const Touch&)> claims) { touches.Claims = std::move(claims); }
void Input::SetOverlayTouchClaimer(std::function<bool(const Touch&)> claims) {
  touches.OverlayClaims = std::move(claims);
}
const List<Touch>& Input::OverlayTouches() { return touches.OverlayClaimed; }

bool Input::IsKeyHeld(Key key) { return current.held[Bit(key)]; }
bool Input::KeyWentDown(Key key) { return current.went_down[Bit(key)]; }
bool Input::KeyWentUp(Key key) { return current.went_up[Bit(key)]; }
const std::string& Input::TypedText() { return current.typed; }
Vector2 Input::MousePosition() { return current.mouse; }
Vector2 Input::MouseScroll() { return current.scroll; }

std::string Input::Clipboard() { return read_clipboard ? read_clipboard() : private_clipboard; }

void Input::SetClipboard(const std::string& text) {
  private_clipboard = text;
  if (write_clipboard) write_clipboard(text);
}

void Input::BeginFrame(float delta_time) {
  // Held keys and the mouse position are states and carry over; presses, releases, text and scroll
  // are events and start empty.
  current = std::exchange(gathered, {.held = gathered.held, .mouse = gathered.mouse});
  // Like a touch, a key that goes down and up within one frame is spread over two.
  gathered.went_up = current.went_down & current.went_up & ~current.held;
  current.went_up &= ~gathered.went_up;
  // A tap of Enter between two frames thus reads as down and held now, and as up and no longer
  // held in the next frame.
  current.held |= gathered.went_up;
  // Comes after `current` is set, so claimers that ask for keys get this frame's.
  touches.Advance(delta_time);
}

void InputFeed::FingerDown(int64_t source, Vector2 position) { touches.Down(source, position); }
void InputFeed::FingerMove(int64_t source, Vector2 position) { touches.Move(source, position); }
void InputFeed::FingerUp(int64_t source) { touches.Up(source); }
void InputFeed::FingerCancel(int64_t source) { touches.Cancel(source); }

void InputFeed::MouseMove(Vector2 position) {
  // Must be stored before the loop, since MouseFingerPosition reads it.
  gathered.mouse = position;
  for (int i = 0; i < mouse_fingers; ++i) touches.Move(MouseSource(i), MouseFingerPosition(i));
}

void InputFeed::MouseScroll(Vector2 notches) { gathered.scroll += notches; }
void InputFeed::Type(std::string_view utf8) { gathered.typed += utf8; }

void InputFeed::KeyDown(Key key) {
  const bool repeat = gathered.held[Bit(key)];
  // Relies on the enum's order: modifiers, clipboard keys and mouse buttons come from Shift on,
  // and only the keys before them, except Escape, repeat.
  if (repeat && (key == Key::Escape || key >= Key::Shift)) return;
  gathered.held.set(Bit(key));
  gathered.went_down.set(Bit(key));
  if (key != Key::MouseLeft) return;
  // Fixed at the press, so letting go of Shift during a drag does not change the number of
  // fingers.
  mouse_fingers = gathered.held[Bit(Key::Control)] ? 5 : gathered.held[Bit(Key::Shift)] ? 2 : 1;
  for (int i = 0; i < mouse_fingers; ++i) touches.Down(MouseSource(i), MouseFingerPosition(i));
}

void InputFeed::KeyUp(Key key) {
  // After CancelAll the real release may still arrive; it must not count as a second one.
  if (!gathered.held[Bit(key)]) return;
  gathered.held.reset(Bit(key));
  gathered.went_up.set(Bit(key));
  if (key != Key::MouseLeft) return;
  while (mouse_fingers > 0) touches.Up(MouseSource(--mouse_fingers));
}

void InputFeed::CancelAll() {
  touches.CancelAll();
  mouse_fingers = 0;
  // The back key acts on release, and losing the focus is no wish to go back.
  gathered.held.reset(Bit(Key::Escape));
  // Keys held until now report one release in the next frame.
  gathered.went_up |= std::exchange(gathered.held, {});
}

void InputFeed::SetClipboardAccess(std::function<std::string()> read, std::function<void(const std::string&)> write) {
  read_clipboard = std::move(read);
  write_clipboard = std::move(write);
}

}  // namespace kivo
