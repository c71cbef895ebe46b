#pragma once

#include "core/objects/component_container.h"
#include "engine/animation/animation_curve.h"
#include "engine/math/geometry.h"
#include "engine/scene/behaviour.h"
#include "navigation/map/globe_district.h"

namespace kivo {

struct PlaysetApp;
class Camera;
class CollisionArea;
class MeshAnimator;
class Squash;
class TouchInputParser;
struct VTouch;

/// The area of one app on the flat map.
class MapApp : public Behaviour {
 public:
  static inline List<Ref<MapApp>> MapApps;

  std::string appConfigurationId = "com.kivovorn.xxx";
  Ref<CollisionArea> appBounds;
  /// Not above -1: the camera's base zoom.
  float OverrideCameraZoom = -1;
  Vector2 CenterPoint;
  PlaysetApp* playsetApp = nullptr;
  Ref<GameObject> SwayinElementsParent;

  static Ref<MapApp> CurrentMapApp();
  void SetAppEnabled(bool enabled);
  void SetSquashingEnabled(bool enabled);
  void SetAnimationsEnabled(bool enabled);
  void SetSwayingElementsEnabled(bool enabled);
  Vector2 BoundsCentre() const;

 protected:
  void Awake() override;
  void OnEnable() override;
};

/// A location on the flat map: a tap flies the camera onto it and loads it.
class MapButton : public Behaviour {
 public:
  static constexpr float ZOOMED_IN_SIZE = 1.0f;
  static constexpr float LERPTIME = 1.5f;

  std::string SceneTitle;
  Ref<GameObject> ZoomTransform;

  void Setup() { setup = true; }
  void ForceScambigood() { scambigood = true; }
  bool IsSetUp() const { return setup; }
  bool IsTap() const { return scambigood; }
  void LoadTappedScene();

  // Bound to the parser of the same object; public so that tests can drive them without a screen.
  void Pick(const VTouch& touch, bool insideArea);
  void Move(const VTouch& touch, bool insideArea);
  void Release(const VTouch& touch, bool insideArea);

 protected:
  void OnEnable() override;

 private:
  void Update() override;

  bool scambigood = false;
  Ref<TouchInputParser> touchParser;
  Ref<kivo::Squash> squash;
  Ref<Camera> cam;
  Vector2 pickTouchPos;
  bool setup = false;
};

/// The flat map's camera: centres on the current app's area, or zooms into it from the whole map.
class MapCamera : public Behaviour {
 public:
  static inline bool ZoomOnNextStart = false;
  static constexpr float kMinInvertedAspect = 0.5625f;

  Event<> OnZoomedIn;
  float invertedAspectRatio = kMinInvertedAspect;
  float BaseZoomLevel = 12;
  float ZoomInDuration = 0;
  float WaitBeforeZoomInDuration = 0;
  Bounds mapBounds;
  List<CornerPoint> mapCorners;
  List<Plane> mapPlanes;

  void SingleAppSetup();
  void CenterCameraOnCurrentMapApp();
  float GetTargetZoomForApp(const Ref<MapApp>& app) const;
  void SetUpButtons();
  bool IsDoneSettingUp() const { return doneSettingUp; }
  void UpdateActiveButtons();
  Routine WorldSetup();
  List<Vector2> CreateAndEncapsulateAppPoints();
  static void MakeConvexPlaneHull(const List<Vector2>& points, List<Plane>& planes, List<CornerPoint>& corners);
  Routine ZoomInOnStartPosition(Vector3 startPosition, float targetZoom);
  Routine ZoomIn(Vector3 goalPos, float targetZoom, float zoomTime, float waitTime);
  const List<Ref<MapButton>>& Buttons() const { return mapButtons; }

 protected:
  void Start() override;

 private:
  Ref<Camera> cam;
  List<Ref<MapButton>> mapButtons;
  bool doneSettingUp = false;
};

/// Lets the finger pan the flat map inside the current app's area, with a rubber band at the edges and a glide
/// after a fling; taps go on to the buttons under the finger.
class ScrollingMap : public ComponentContainer {
 public:
  static constexpr int movesTotal = 5;
  static constexpr float rubberBandDist = 7.5f;
  static constexpr float kInertia = 0.925f;
  static constexpr float kPull = 0.011f;

  static inline Ref<ScrollingMap> Instance;

  Ref<TouchInputParser> TouchParser;

  void SetupStuff(Bounds bounds, const Ref<Camera>& camera, const List<Plane>& planes, const List<CornerPoint>& corners,
                  const List<Vector2>& appPoints);
  void MoveIt(Vector2 moveDelta);
  void AddMove(Vector2 moveDelta);
  bool IsSetUp() const { return setup; }
  bool IsTouching() const { return touching; }
  const List<Plane>& Planes() const { return mapPlanes; }

  void Pick(const VTouch& touch, bool insideArea);
  void Move(const VTouch& touch, bool insideArea);
  void Release(const VTouch& touch, bool insideArea);
  void ManagedFixedUpdate() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Vector2 ScreenToWorldDelta(Vector2 screenOffset) const;
  Ref<TouchInputParser> ButtonParserFor(const VTouch& touch) const;
  Vector3 Pull(Vector3 p, Vector3 m, const Plane& plane, Vector3 dir, float k) const;
  Vector3 CameraPosition() const;
  void TakeScene();

  Ref<GameObject> cameraTransform;
  List<Ref<TouchInputParser>> mapButtonTouchInputs;
  List<Ref<MapButton>> mapButtons;
  Vector2 moves[movesTotal] = {};
  int movesAmount = 0;
  int movesIndex = 0;
  Vector2 saveTouchPos;
  Vector2 curTouchPos;
  bool touching = false;
  Vector2 oldPos;
  List<Plane> mapPlanes;
  List<CornerPoint> mapCorners;
  bool setup = false;
  bool tookScene = false;
};

/// A small vehicle on the flat map that drives from one point to another, again and again.
class MapVehicleMover : public ComponentContainer {
 public:
  enum class StateEnum { None, Move, Wait };

  struct RandomValue {
    float currentValue = 0;
    float BaseValue = 0;
    float ModifierMin = 1;
    float ModifierMax = 1;

    void RandomizeCurrentValue();
    float GetCurrentValue() const { return currentValue; }
  };

  Vector2 startLocal;
  Vector2 endLocal;
  StateEnum state = StateEnum::Wait;
  AnimationCurve acceleration;
  bool setRandomAnimationFrameOnMove = false;
  RandomValue speed;
  RandomValue wait;
  float moveProgress = 0;
  float waitProgress = 0;
  Vector3 newPos;

  float GetSpeedDelta() const;
  float GetWaitDelta() const;
  void ManagedUpdate() override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Ref<MeshAnimator> myAnimator;
  bool drewValues = false;
};

}  // namespace kivo
