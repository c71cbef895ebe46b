#pragma once

#include <map>

#include "engine/animation/animation_curve.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class AudioParams;
class GlobeMapDistrictManager;
class TouchInputParser;
struct VTouch;

/// Turns the globe under the finger: it follows, glides, springs to the next district after a flick, snaps onto the
/// nearest one, and swooshes with the speed.
class GlobeMapScroller : public Behaviour {
 public:
  enum class State { Idle, Scrolling, Released, SwipeToNext, Snapping, MovingToTargetPoint };

  /// One of the looping swooshes, and how its volume and pitch follow the speed.
  struct ScrollerSwooshAudioContainer {
    Ref<AudioParams> Audio;
    AnimationCurve IntensityToVolumeEvaluator;
    AnimationCurve IntensityToPitchEvaluator;
  };

  static constexpr float DECELERATION_FACTOR = 1.5f;
  static constexpr float SNAP_SPEED_THRESHOLD = 20;
  static constexpr float SNAP_SPRING_STRENGTH = 21;
  static constexpr float SNAP_SPRING_SPEED = 25;
  static constexpr float MAX_SPEED_TO_SWOOSH = 150;
  static inline float SwipeMinLengthThreshold = 1.2f;
  static inline float SwipeMaxLengthThreshold = 12;
  static inline float SwipeTimeThreshold = 0.4f;
  static inline float MaxSpeed = 300;

  Ref<GameObject> scrollTransform;
  Ref<GlobeMapDistrictManager> districtManager;
  AnimationCurve moveToTargetCurve;
  Ref<AudioParams> snapTickSound;
  ScrollerSwooshAudioContainer loopA;
  ScrollerSwooshAudioContainer loopB;
  ScrollerSwooshAudioContainer loopC;
  Ref<TouchInputParser> touchParser;
  float hintAmount = 2;
  float hintAlternateInterval = 3;
  float hintInterval = 6;
  float hintScrollDuration = 0.6f;

  Event<> OnScrollEnd;
  Event<> OnScrollStart;

  void UpdateScroll();
  void ScrollToLocalPosition(float scrollPositionLocal, float duration, bool shouldReleaseWhenTargetReached,
                             bool animated);
  bool IsScrolling() const { return currentState != State::Idle; }
  bool IsIdle() const { return currentState == State::Idle; }
  State GetState() const { return currentState; }
  Ref<GameObject> GetScrollTransform() const { return scrollTransform; }
  float GetDeltaMovement() const { return deltaMovementX; }
  void Freeze();
  void Reset(float offset);
  void ResetMovement();
  void ResetSpeed() { deltaMovementX = 0; }
  void EnableScrollHint();
  void SetPlayerHasScrolled();

  // The globe's touch handlers; public so that tests can drive them without a screen.
  void OnPick(const VTouch& touch, bool insideArea);
  void OnMove(const VTouch& touch, bool insideArea);
  void OnRelease(const VTouch& touch, bool insideArea);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnFocus(bool focused) override;

 private:
  void ChangeState(State state);
  void Release();
  void PlayTick(float volume, float delay);
  float TouchWorldX(const VTouch& touch) const;
  float WorldX() const;
  void SetWorldX(float x);
  /// Whether a spring state has come to rest, at `distance` from the centre line, after moving from `before`.
  bool HasSettled(float distance, float before) const;
  void UpdateHint();
  void UpdateSwoosh();
  void UpdateSwooshLoop(const ScrollerSwooshAudioContainer& loop) const;

  State currentState = State::Idle;
  /// The scroll hint's nudge springs back to the district's middle.
  bool springToMiddle_ = false;
  float previousTouchWorldX = 0;
  float previousTransformWorldX = 0;
  float deltaMovementX = 0;
  float moveToTargetFromPositionX = 0;
  float moveToTargetProgress = 0;
  float moveToTargetDuration = 1.3f;
  bool shouldReleaseWhenTargetReached = false;
  float scrollSpeed = 0;
  float targetScrollerPosition = 0;
  float springForce = 0;
  float snappingTimer = 0;
  int touchesAdded = 0;
  Ref<GameObject> targetSwipeSnapTransform;
  float swipeLength = 0;
  float swipeTime = 0;
  bool shouldShowScrollHint = false;
  float nextHintTime = 0;
  int hintCount = 0;
  float swooshIntensity = 0;
  /// Most recent finger first.
  std::map<int, int> touches;
};

}  // namespace kivo
