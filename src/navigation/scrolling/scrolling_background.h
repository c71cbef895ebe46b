#pragma once

#include <array>
#include <optional>
#include <unordered_map>

#include "core/objects/component_container.h"
#include "engine/animation/animation_curve.h"
#include "world/touch/v_touch.h"

namespace kivo {

class CollisionArea;
class TouchInputParser;

/// Moves the camera along a place when its background is dragged, lets it glide, and shakes or steers it for props.
class ScrollingBackground : public ComponentContainer {
 public:
  /// From `Position` on to the right, drags are divided by `Value`.
  struct DragThreshold {
    float Position = 0;
    float Value = 1;
  };
  enum class ShakeType { CubicDecrease, Pulse };

  /// None outside locations.
  static Ref<ScrollingBackground> GetInstance();

  /// What the camera may show, and what dropped things stay inside.
  Ref<CollisionArea> touchArea;
  Ref<CollisionArea> clampArea;
  Ref<CollisionArea> alternativeTouchArea;
  Ref<CollisionArea> alternativeClampArea;
  float RevealAreaDistance = 2;
  bool useCameraPosYCurve = false;
  /// The camera's height by the scrolled fraction.
  AnimationCurve CameraPosYCurve;
  List<DragThreshold> slowDragThresholds;

  Ref<TouchInputParser> TouchParser;
  bool IsForceMovingCamera = false;
  bool HasLockedScrolling = false;
  Event<> OnBackGroundTap;
  /// Raised once, then cleared.
  Event<> OnCurrentForceMoveCameraComplete;

  /// Lets drags that start on a fixed prop scroll the scene, for as long as `into` keeps them (the prop's own
  /// subscriptions, which its disable ends). Nothing without a background, nor for a parser that is only tapped, whose
  /// releases someone hears with the parser, or whose drags were released.
  static void RegisterFallthrough(const Ref<TouchInputParser>& parser, Subscriptions& into);
  /// Passes that parser's drags on no more, and refuses them to every later registration, such as the one of each
  /// enable: for a prop whose drags do something else, right after another part registered them.
  static void ReleaseFallthrough(const Ref<TouchInputParser>& parser);

  // Camera and extents
  void SetCameraPosClampedToScene(float x, float y);
  float GetLeftMostTouchXWorld() const;
  float GetRightMostTouchXWorld() const;
  float GetLeftMostClampX() const { return Current().LeftMostClampX; }
  float GetRightMostClampX() const { return Current().RightMostClampX; }
  Ref<CollisionArea> GetClampArea() const { return Current().ClampArea; }
  bool ShouldUseAlternativeAreas() const { return useAlternativeAreas; }
  float GetDefaultAreaScrolledPercentage() const { return ScrolledFraction(defaultVariables); }
  float GetAltAreaScrolledPercentage() const { return ScrolledFraction(alternativeVariables); }
  float GetCameraPosYFromCurve();
  void SetCameraOffsetPosY(float offset) { cameraOffsetY = offset; }
  float GetCameraOffsetPosY() const { return cameraOffsetY; }
  void SwitchToAlternativeArea(bool use, bool shouldTryMoveCamera);

  // Forced moves and locks
  /// Takes one second; ignored while one runs.
  void StartForceMoveCamera(float targetPosX);
  void LockAllScrolling() { SetLocked(true); }
  void UnlockAllScrolling() { SetLocked(false); }
  void LockTouch();
  void UnLockTouch();
  bool HasTouch() const { return savedTouch.has_value(); }

  // Scrolling
  void OnPick(const VTouch& touch, bool insideTouchArea);
  /// Stops the glide without taking a touch.
  void OnPick();
  /// Also for a prop that lets a drag across it scroll the place, such as the theatre's curtain.
  void OnMove(const VTouch& touch, bool insideTouchArea);
  void OnRelease(const VTouch& touch, bool insideTouchArea);
  /// Moves the camera against the delta; returns its old x minus its new x.
  float MoveIt(float moveDelta);
  float GetDragThresholdValue();
  /// Starts the glide, in units per frame; 0 keeps the present speed.
  void StopMoving(float speedOverride = 0);
  void OnTap() { OnBackGroundTap(); }

  // Shaking
  void CamShakeCubicDecrease(Vector2 magnitude, float duration, float interval);
  void CamShakePulse(Vector2 magnitude, float duration, float interval);
  void CamShake(ShakeType type, Vector2 magnitude, float duration, float interval);
  float GetCurrentShakeMod() const;
  bool IsShaking() const { return camShake.stopTime > Time::Now(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void OnFocus(bool focused) override;
  void ManagedLateUpdate() override;

 private:
  struct AreaVariables {
    void Measure(const Ref<CollisionArea>& touch, const Ref<CollisionArea>& clamp);

    Ref<CollisionArea> TouchArea;
    Ref<CollisionArea> ClampArea;
    float CenterX = 0;
    float LeftMostTouchX = 0;
    float RightMostTouchX = 0;
    float LeftMostClampX = 0;
    float RightMostClampX = 0;
  };
  struct CamShakeValues {
    ShakeType shakeType = ShakeType::CubicDecrease;
    Vector2 originalCamPos;
    Vector2 magnitude;
    float startTime = 0;
    float stopTime = 0;
    float jumpInterval = 0;
    float jumpFrequency = 0;
  };

  const AreaVariables& Current() const { return useAlternativeAreas ? alternativeVariables : defaultVariables; }
  static float HalfViewWidth();
  void SetupAreaVariables();
  float ScrolledFraction(const AreaVariables& area) const;
  void SetLocked(bool locked);
  Routine ClampNextFrame();
  void StepForcedMove();
  void StepShake();

  void BindTouches();
  void CancelScroll(const VTouch& touch);
  void EndScroll();
  Routine SlowDown();
  void OnFallthroughPick(const VTouch& touch, bool inside, Ref<TouchInputParser> parser);
  void OnFallthroughHold(const VTouch& touch, bool insideTouchArea);
  void OnFallthroughRelease(const VTouch& touch, bool insideTouchArea);
  void ForgetFallthrough();
  void ForgetLostTouches();
  /// What a prop's registration joins and its disable leaves: the four handlers on its parser.
  void PassDragsOf(TouchInputParser* parser);
  void StopPassingDragsOf(TouchInputParser* parser);

  static inline Ref<ScrollingBackground> instance;
  static inline std::string lastInstanceCheckSceneName;

  AreaVariables defaultVariables;
  AreaVariables alternativeVariables;
  bool useAlternativeAreas = false;
  bool hasSetupAreaVariables = false;
  Ref<GameObject> cameraTransform;
  float cameraOffsetY = 0;
  float forceMoveCameraStartX = 0;
  float forceMoveCameraTargetX = 0;
  float timeAtStartForceMoveCamera = 0;
  CamShakeValues camShake;
  std::optional<DragThreshold> cachedThreshold;

  /// In world units per frame.
  float myVelocity = 0;
  Routine glide_;
  std::array<float, 5> moves{};
  int movesAmount = 0;
  int movesIndex = 0;
  float saveTouchPosX = 0;
  float curtTouchPosX = 0;
  /// Until when a release is a tap of the scene: set only when the scene's own finger comes down.
  double tapTime = 0;
  bool scrollCanceled = false;
  std::optional<VTouch> savedTouch;

  Vector3 initialTouchPosition;
  float holdTime = 0;
  Ref<TouchInputParser> fallthroughTouchParser;
  std::optional<VTouch> savedFallthroughTouch;
  bool backgroundFallthrough = false;
  /// The handlers on the parsers of the props that pass their drags on, kept for each parser once, however many props
  /// pass them: `passers` counts those props, and the last to leave ends the handlers.
  Subscriptions passedDrags;
  std::unordered_map<const TouchInputParser*, int> passers;
  /// The parsers whose drags their props keep for themselves.
  List<Ref<TouchInputParser>> keptDrags;
};

}  // namespace kivo
