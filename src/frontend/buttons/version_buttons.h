#pragma once

#include "frontend/buttons/grown_up_buttons.h"

namespace kivo {

class Renderer;
class TextMesh;

/// Slides in from the right edge of the start screen when the game server says that a newer version exists; behind
/// the keypad gate it opens the game's page in the store.
class UpdateAvailableStartScreenButton : public GrownUpStartScreenButton {
 public:
  static constexpr float kSlideSeconds = 0.8f;

  Ref<TextMesh> title;
  Ref<Renderer> titleRenderer;
  List<Ref<GameObject>> OtherButtonsToMove;
  /// How far sliding in moves it: its text's width and one unit, to the left.
  float activeStateXPositionDiff = 0;

  void SlideIn();

 protected:
  void Start() override;
  void OpenFunction() override;
  bool MayShowGrowTool() const override;
  /// A finger that lifts away from it, even in the frame it slides off, leaves it unpushed.
  bool UnpushesOnMissedRelease() const override { return true; }
};

/// Covers the start screen, and takes every touch, while the game server locks this version of the app; a lock
/// that was stored stands while offline.
class AppLockedStartScreenPopup : public Behaviour {
 public:
  Ref<GameObject> popup;

  void LockApp(bool lockApp);
  bool IsBlockingApp() const;

 protected:
  void Start() override;
};

}  // namespace kivo
