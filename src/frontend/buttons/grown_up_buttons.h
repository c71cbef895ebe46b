#pragma once

#include "core/objects/component_container.h"
#include "frontend/buttons/start_screen_press.h"
#include "frontend/gates/parental_lock_keypad.h"

namespace kivo {

class GrowToolVisibilityController;
class TouchInputParser;
class ViewportAnchor;
struct VTouch;

/// What the start screen's buttons for grown-ups share: a press opens the keypad gate, and only a right year lets
/// the button's own function through.
class GrownUpStartScreenButton : public ComponentContainer, public ParentalLockKeypad::IStateChangeListener {
 public:
  void ParentalLockAfterStateChange(ParentalLockKeypad::State from, ParentalLockKeypad::State to) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  /// What the gate lets through.
  virtual void OpenFunction() = 0;
  /// Whether the growth tool's tiles come back once the gate has gone.
  virtual bool MayShowGrowTool() const { return true; }
  /// Whether a release outside, or after the finger slid off, lets the squash spring back too.
  virtual bool UnpushesOnMissedRelease() const { return false; }

  Ref<TouchInputParser> touchParser;
  StartScreenPress press;
  Ref<ParentalLockKeypad> parentalLock;
  Ref<GrowToolVisibilityController> growToolVisibilityController;

 private:
  void OnPick(const VTouch& touch, bool insideTouchArea);
  void OnMove(const VTouch& touch, bool insideTouchArea);
  void OnRelease(const VTouch& touch, bool insideTouchArea);
  /// After the gate has left: the world takes touches again and the tiles come back.
  void CloseGate(bool succeeded);
};

/// Opens the page for parents, behind the gate. A grown-up can switch it off in the settings.
class ForParentsStartScreenButton : public GrownUpStartScreenButton {
 public:
  static constexpr const char* kParentsEnabledKey = "parents_enabled";

  Vector2 androidScreenAnchor;
  Vector2 iosScreenAnchor;

  bool IsDisabled() const { return disabled; }
  /// Whether the player's setting hides the button; read again on every return to the game.
  void EvaluateVisibility();

 protected:
  void Awake() override;
  void OnPause(bool paused) override;
  void OpenFunction() override;

 private:
  Ref<ViewportAnchor> viewportAnchor;
  bool disabled = false;
};

/// Opens the host's settings screen, behind the gate.
class SettingsStartScreenButton : public GrownUpStartScreenButton {
 protected:
  void OpenFunction() override;
};

}  // namespace kivo
