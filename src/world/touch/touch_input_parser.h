#pragma once

#include "engine/scene/behaviour.h"
#include "world/touch/v_touch.h"

namespace kivo {

class CollisionArea;

enum class DepthTestType { None, TransformDepth, TransformHeight };
/// Whether a release that comes exactly at a tap's time limit is still a tap.
enum class TapLimit { Excluded, Included };

/// Makes a thing touchable: competes for new fingers and tells its owner of pick, move, hold and release.
class TouchInputParser : public Behaviour {
 public:
  using DepthTestType = kivo::DepthTestType;
  /// A handler is `void OnPick(const VTouch& touch, bool insideTouchArea)`, or takes nothing.
  using TouchEvent = Event<const VTouch&, bool>;
  using TouchEventWithParser = Event<const VTouch&, bool, Ref<TouchInputParser>>;

  /// Only for owners, which bind their handlers when it is set.
  bool Enabled = true;
  bool IsTapOnly = false;
  DepthTestType DepthTest = DepthTestType::TransformDepth;
  bool PressDisableIfMove = false;
  float TouchMoveThreshold = 0.2f;
  bool PressDisableIfTimer = false;
  float TouchTimeDelay = 0.2f;
  /// A busy parser still wins touches, but raises nothing.
  bool TouchBusy = false;
  int allowedTouches = 1;
  /// When not authored, the first area on the same object.
  Ref<CollisionArea> CBArea;
  Ref<CollisionArea> AlternativeArea;
  Ref<Camera> TargetCamera;

  TouchEvent OnPick;
  TouchEvent OnMove;
  TouchEvent OnHold;
  TouchEvent OnRelease;
  TouchEvent OnForceRelease;
  TouchEventWithParser OnPickWithParser;
  TouchEventWithParser OnReleaseWithParser;
  static inline Event<Ref<GameObject>> OnObjectPickStatic;

  void OverrideCamera(const Ref<Camera>& camera) { TargetCamera = camera; }
  void ActivateDefaultTouchArea() { activeArea = CBArea; }
  void ActivateAlternativeArea();
  Ref<CollisionArea> GetActiveArea() const { return activeArea; }
  bool IsTouching() const { return isPicked; }
  /// The one tap rule: whether a release now comes less than `limit` seconds after the last pick, or at most that
  /// long where the owner includes the limit, whatever the clock's rounding where the limit falls on a frame's time.
  /// Each owner keeps its own limit.
  bool IsTap(double limit, TapLimit edge = TapLimit::Excluded) const { return IsTap(pickedAt, limit, edge); }
  /// The same rule for a touch picked at `pickedAt` that no parser times (a view of the interface toolkit).
  static bool IsTap(double pickedAt, double limit, TapLimit edge = TapLimit::Excluded) {
    return Time::PreciseNow() - pickedAt < (edge == TapLimit::Included ? limit + kClockSlack : limit - kClockSlack);
  }
  /// The same rule for an owner that keeps the time until which a release is a tap: its pick's time and its limit.
  static bool IsTapUntil(double window, TapLimit edge = TapLimit::Excluded) { return IsTap(window, 0, edge); }
  /// Whether this finger is bound to the parser, also while it is busy.
  bool HoldsTouch(int touch_index) const { return touchIndexes.Contains(touch_index); }

  /// Takes every held touch away, with OnForceRelease in place of OnRelease.
  void ForceRelease();
  void FixStaleTouches();
  bool HoldsAnyTouch() const;
  static bool HasTouchIndex(int touchIndexTest);
  /// Whether the touch is inside the active area.
  bool PassTouchTest(const VTouch& touch) const;

  /// Competes for a touch that has just begun.
  virtual void MyTouchTest(VTouch& touch);
  /// Receives each phase of a touch that it won.
  virtual void MyTouchFunction(const VTouch& touch);

 protected:
  void OnValidate() override;
  void OnEnable() override;
  void Start() override;
  void OnPause(bool paused) override;

  virtual bool TransformDepthTest(VTouch& touch);
  virtual bool BoxTest(VTouch& touch);
  virtual bool ProxyTest(VTouch& touch);
  virtual bool HeightTest(VTouch& touch);

 public:
  /// No touch area is smaller in the world than this, after every scale (a worn hat shrinks with its wearer), and
  /// what a tap switches, fixed in its place, no smaller than kLeastSwitchSize: 10 mm on a 10-inch tablet. A touch in
  /// the margin that grows an area to its size goes to it only where no other takes it within its own drawing.
  static constexpr float kLeastTouchSize = 0.8f;
  static constexpr float kLeastSwitchSize = 1.2f;
  float LeastTouchSize() const;
  /// The last touch that reached this reached it only in that margin.
  bool HitInMargin() const { return hitInMargin_; }

 private:
  static constexpr int kFree = -1;
  /// How far to one side of a tap's limit a release exactly at it is judged.
  static constexpr double kClockSlack = 1e-6;

  /// Whether the point is in the active area, grown to its least size; notes whether only the growth took it.
  bool Hits(Vector2 point);

  Vector2 WorldPoint(const VTouch& touch) const;
  bool PassesAreaTest(VTouch& touch);
  bool PassesDepthRule(VTouch& touch);
  void RunStep(const VTouch& touch);
  void TouchBegin(const VTouch& touch);
  void TouchMove(const VTouch& touch);
  void TouchHold(const VTouch& touch);
  void TouchFinish(const VTouch& touch);
  bool IsStale(int touch_index) const;
  void FreeVanishedSlots();

  List<int> touchIndexes;
  Ref<CollisionArea> activeArea;
  bool hitInMargin_ = false;
  bool isPicked = false;
  float movedAmount = 0;
  float touchTime = 0;
  double pickedAt = -kInfinity;
  Vector2 prevWorldPos;
};

}  // namespace kivo
