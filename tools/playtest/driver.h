#pragma once

#include <functional>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/math/vector.h"
#include "playtest/script.h"

namespace kivo {
class ComponentContainer;
class PlaysetObject;
class TouchInputParser;
}  // namespace kivo

namespace kivo::playtest {

class Target;
struct AuditFinding;

/// Runs the game frame by frame and carries out a script's commands. Whatever goes wrong raises.
class Driver {
 public:
  Driver();
  ~Driver();

  void Run(const Words& words);
  /// Quits the game as closing its window would.
  void Finish();

 private:
  /// A finger rests this long before it moves, and a thing it carries takes this long to catch up with it.
  static constexpr int kFramesToLift = 3;
  static constexpr int kFramesToCatchUp = 8;

  // driver.cpp
  void Launch();
  void Step(int frames = 1);
  /// Returns whether the condition came true in time.
  bool StepUntil(const std::function<bool()>& condition, float seconds);
  void AwaitInput();
  void GoTo(const std::string& title);
  void Settle();
  void Dump(const Words& words) const;
  /// How the local services answer: "version ANSWER", "off" or "on".
  void Serve(const Words& words);
  void Remote(const Words& words);
  /// Every place loads, and each character of the world stands in exactly one of them.
  void Census();
  /// Writes FOLDER/TITLE.yaml for every place: the graphics that it asks for as she enters it from the globe.
  void ArtLists(const std::string& folder);
  void Hear(const LogEntry& entry);
  void RaiseLoggedFailure();

  // driver_touches.cpp
  void Look(float x);
  void BringIntoView(const Target& target);
  void Tap(const Target& target);
  void Drag(const Target& from, const Target& to, float seconds);
  /// A monkey that `stays` goes back to its place whenever a door takes it away.
  void Monkey(float seconds, bool stays);

  // audit.cpp
  /// Touches each thing in the open place as a child would, and prints what each one did.
  void Audit(const Words& words);
  /// Each writes what one thing did.
  void AuditDrag(const Ref<PlaysetObject>& thing, AuditFinding& finding);
  void AuditTap(const Ref<TouchInputParser>& parser, AuditFinding& finding);
  void AuditHolder(const Ref<ComponentContainer>& holder, AuditFinding& finding);
  /// Lifts the thing and moves the finger by `by` in the world, and keeps it down; returns whether the thing lifted.
  bool Carry(const Ref<PlaysetObject>& thing, Vector2 by, List<std::string>* pick_up_sounds = nullptr,
             Vector2* finger = nullptr);
  bool PutBack(const Ref<PlaysetObject>& thing, Vector2 where);

  // driver_expectations.cpp
  void Expect(Words words);
  /// `found` tells what was there instead.
  bool Holds(const Words& words, std::string& found) const;

  bool launched_ = false;
  int log_listener_;
  List<std::string> messages_;
  List<std::string> allowed_failures_;
  /// What the monkey's fingers never come down on.
  List<std::string> avoided_;
  /// Whether the mixer is recorded, from one touch to the next, for `expect heard`.
  bool recording_ = false;
  /// The frame in which the last tap, drag or finger down began.
  int touch_frame_ = 0;
  std::string failure_;
};

}  // namespace kivo::playtest
