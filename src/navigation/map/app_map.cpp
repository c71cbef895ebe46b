/*
 * Runs the navigation map: its places, the buttons that open scenes, the camera, dragging, and
 * vehicles that travel along a line. MapCamera frames the current app or zooms in on a place from
 * a view of the map's bounds, sets up the buttons and hands bounds, edge planes and corners to
 * ScrollingMap. ScrollingMap moves the camera with the finger, lets it glide on after a release,
 * and passes touches on to the button beneath. A tapped MapButton moves the camera towards its
 * target and starts loading its scene. Buttons and the scrolling map both ignore touches while
 * their setup flag is false.
 */
#include "navigation/map/app_map.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_map.h"
#include "core/update/behaviour_updater.h"
#include "engine/animation/animation.h"
#include "engine/animation/tweens.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/input/screen.h"
#include "engine/math/random.h"
#include "engine/scene/scenes.h"
#include "interactions/motion/easing_funcs.h"
#include "interactions/motion/squash.h"
#include "interactions/motion/sway.h"
#include "render/animation/mesh_animator.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_app.h"
#include "scenes/registry/playset_plugin.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"
#include "world/touch/touch_parser_manager.h"
#include "world/touch/v_touch.h"

namespace kivo {

namespace {

bool InputsBlocked() {
  const Ref<TouchParserManager> touches = TouchParserManager::Exists() ? TouchParserManager::Instance() : nullptr;
  return touches && touches->BlockAllInputs;
}

Vector3 WithZ(Vector2 v, float z) { return {v.x, v.y, z}; }

}  // namespace

REGISTER_COMPONENT(MapApp, Behaviour, appConfigurationId, appBounds, OverrideCameraZoom, SwayinElementsParent);
REGISTER_COMPONENT(MapButton, Behaviour, SceneTitle, ZoomTransform);
REGISTER_STATE(MapButton, scambigood, setup);
REGISTER_COMPONENT(MapCamera, Behaviour, BaseZoomLevel, ZoomInDuration, WaitBeforeZoomInDuration);
REGISTER_STATE(MapCamera, invertedAspectRatio, doneSettingUp);
REGISTER_COMPONENT(ScrollingMap, ComponentContainer);
REGISTER_STATE(ScrollingMap, movesAmount, movesIndex, touching, oldPos, setup);
REGISTER_STRUCT(MapVehicleMover::RandomValue, BaseValue, ModifierMin, ModifierMax);
REGISTER_COMPONENT(MapVehicleMover, ComponentContainer, startLocal, endLocal, state, acceleration,
                   setRandomAnimationFrameOnMove, speed, wait);
REGISTER_STATE(MapVehicleMover, moveProgress, waitProgress, newPos);

// MapApp

void MapApp::Awake() { CenterPoint = BoundsCentre(); }

// Worked out afresh on each call, unlike CenterPoint, which Awake stores once. Without appBounds
// the object's own position stands in.
Vector2 MapApp::BoundsCentre() const { return appBounds ? appBounds->GetWorldCenter() : Position().XY(); }

void MapApp::OnEnable() {
  playsetApp = PlaysetPlugin::GetAppByConfigurationId(appConfigurationId);
  // A place whose app is not found switches itself off before it joins MapApps, so the camera's
  // searches through that list do not meet it.
  if (!playsetApp) {
    GetObject()->SetActive(false);
    return;
  }
  Subscribed.Join(MapApps, this);
}

// Matches by configuration id. The result is null when there is no current app or no place for it,
// and callers have to allow for that.
Ref<MapApp> MapApp::CurrentMapApp() {
  const PlaysetApp* current = PlaysetPlugin::CurrentApp();
  if (!current) return nullptr;
  for (const Ref<MapApp>& app : MapApps) {
    if (app && app->appConfigurationId == current->ConfigurationId) return app;
  }
  return nullptr;
}

void MapApp::SetAppEnabled(bool enabled) {
  SetSquashingEnabled(enabled);
  SetAnimationsEnabled(enabled);
  SetSwayingElementsEnabled(enabled);
}

void MapApp::SetSquashingEnabled(bool enabled) {
  for (const Ref<Squash>& squash : GetComponentsInChildren<Squash>()) squash->SetEnabled(enabled);
}

void MapApp::SetAnimationsEnabled(bool enabled) {
  for (const Ref<Animation>& animation : GetComponentsInChildren<Animation>()) animation->SetEnabled(enabled);
}

void MapApp::SetSwayingElementsEnabled(bool enabled) {
  // Looks below this one parent rather than the whole app, so swaying parts elsewhere are left as
  // they are.
  if (!SwayinElementsParent) return;
  for (const Ref<Sway>& sway : SwayinElementsParent->GetComponentsInChildren<Sway>()) sway->SetEnabled(enabled);
}

// MapButton

void MapButton::OnEnable() {
  touchParser = GetComponent<TouchInputParser>();
  if (touchParser) {
    Subscribed.To(touchParser->OnPick, this, &MapButton::Pick);
    Subscribed.To(touchParser->OnMove, this, &MapButton::Move);
    // A hold is handled as a move, so drift during a long press counts towards the threshold too.
    Subscribed.To(touchParser->OnHold, this, &MapButton::Move);
    Subscribed.To(touchParser->OnRelease, this, &MapButton::Release);
  }
  if (SceneTitle.empty()) Log::Error("{} is missing it's Level to Load!", Name());
  squash = GetComponent<kivo::Squash>();
  if (!squash) Log::Error("{} is missing it's squash component!", Name());
}

void MapButton::Update() {
  if (!cam) cam = Camera::Main();
}

void MapButton::Pick(const VTouch& touch, bool /*insideArea*/) {
  if (LoadingManager::LockGuiInteractions || !setup) return;
  pickTouchPos = touch.Position.XY();
  // Marks the touch as a possible tap. Once Move has cleared this, bringing the finger back does
  // not restore it; the next Pick does.
  scambigood = true;
  if (squash) squash->SetPushed(true);
}

void MapButton::Move(const VTouch& touch, bool /*insideArea*/) {
  if (LoadingManager::LockGuiInteractions || !setup) return;
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Vector2 offset = touch.Position.XY() - pickTouchPos;
  // Subtracting the world point of the screen's origin cancels the camera's own position and
  // leaves the drag in world units, so the zoom decides how many pixels reach the threshold.
  const Vector3 world = camera->ScreenToWorldPoint(WithZ(offset, 0)) - camera->ScreenToWorldPoint({0, 0, 0});
  const float threshold = touchParser ? touchParser->TouchMoveThreshold : 0;
  if (world.XY().Length() >= threshold) {
    scambigood = false;
    if (squash) squash->SetPushed(false);
  }
}

void MapButton::Release(const VTouch& /*touch*/, bool insideArea) {
  if (!setup || !scambigood) return;
  // The squash is let go before the checks below; otherwise a release outside the button or under
  // blocked input would leave it pushed.
  if (squash) squash->SetPushed(false);
  if (LoadingManager::LockGuiInteractions || InputsBlocked() || !insideArea) return;
  if (const Ref<ResourcePackageMap> sounds = ResourcePackageMap::Instance(); sounds && sounds->SelectLocation) {
    AudioManager::Play(AudioParams::Create(sounds->SelectLocation));
  }
  LoadingManager::PrepareEnterLocation(SceneTitle, "");
  const Ref<Camera> camera = cam ? cam : Camera::Main();
  if (!camera || !ZoomTransform) {
    LoadTappedScene();
    return;
  }
  const Ref<GameObject> cameraObject = camera->GetObject();
  const Vector3 goal = ZoomTransform->Position();
  // Takes over the camera's z, so the tween leaves the camera's depth alone. It is the
  // ZoomTransform object itself that is moved here.
  ZoomTransform->SetPosition({goal.x, goal.y, cameraObject->Position().z});
  Sequence sequence = Tweens::NewSequence(this);
  sequence.Append(Tweens::Move(cameraObject, ZoomTransform->Position(), LERPTIME));
  // Inserted at 0, the zoom runs alongside the move instead of after it. The callback comes at
  // half of LERPTIME, so loading begins while the camera is still moving.
  sequence.Insert(0, Tweens::To(
                         camera, [camera] { return camera->OrthographicSize; },
                         [camera](float size) { camera->OrthographicSize = size; }, ZOOMED_IN_SIZE, LERPTIME));
  sequence.InsertCallback(LERPTIME / 2, this, [this] { LoadTappedScene(); });
}

void MapButton::LoadTappedScene() { LoadingManager::Transition(LoadingManager::LoadSceneTimed(SceneTitle), false); }

// MapCamera

void MapCamera::Start() {
  // The ratio, cam and mapButtons have to be set before the two calls below, which use them. The
  // casts keep the division out of integers, where 1200 / 1600 would be 0.
  invertedAspectRatio =
      Max(static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width()), kMinInvertedAspect);
  cam = GetComponent<Camera>();
  mapButtons = FindAllInScene<MapButton>();
  CenterCameraOnCurrentMapApp();
  SetUpButtons();
}

void MapCamera::SingleAppSetup() {
  CenterCameraOnCurrentMapApp();
  SetUpButtons();
}

void MapCamera::CenterCameraOnCurrentMapApp() {
  const Ref<MapApp> app = MapApp::CurrentMapApp();
  // Without a place for the current app the camera keeps its position and size.
  if (!app) return;
  const Vector2 centre = app->BoundsCentre();
  const Vector3 at = GetObject()->Position();
  GetObject()->SetPosition({centre.x, centre.y, at.z});
  if (cam) cam->OrthographicSize = GetTargetZoomForApp(app);
}

float MapCamera::GetTargetZoomForApp(const Ref<MapApp>& app) const {
  // An override of -1 or less means none, while 0 counts as one. The ratio turns a zoom given as
  // half the visible width into the half height of an orthographic camera: on a 1600 by 1200
  // screen a zoom of 10 becomes 7.5, unless kMinInvertedAspect is above 0.75.
  const float zoom = app && app->OverrideCameraZoom > -1 ? app->OverrideCameraZoom : BaseZoomLevel;
  return zoom * invertedAspectRatio;
}

void MapCamera::SetUpButtons() {
  for (const Ref<MapButton>& button : mapButtons) {
    if (button) button->Setup();
  }
  doneSettingUp = true;
}

void MapCamera::UpdateActiveButtons() {
  for (const Ref<MapButton>& button : mapButtons) {
    if (button) button->GetObject()->SetActive(true);
  }
}

// Gathers the centres of the current app's places and stretches mapBounds around them. Three or
// more centres also get a hull; for two, ScrollingMap builds a pair of planes from the returned
// points.
List<Vector2> MapCamera::CreateAndEncapsulateAppPoints() {
  List<Vector2> points;
  const PlaysetApp* current = PlaysetPlugin::CurrentApp();
  for (const Ref<MapApp>& app : MapApp::MapApps) {
    if (!app || app->playsetApp != current) continue;
    if (app->appBounds) mapBounds.Encapsulate(app->appBounds->GetBounds());
    points.Add(app->BoundsCentre());
  }
  if (points.Count() > 2) MakeConvexPlaneHull(points, mapPlanes, mapCorners);
  return points;
}

// Walks round the outline of the points, as a string wrapped about them would run, and stores for
// each edge a plane whose positive side is the inside, and for each outline point a corner.
void MapCamera::MakeConvexPlaneHull(const List<Vector2>& points, List<Plane>& planes, List<CornerPoint>& corners) {
  planes.clear();
  corners.clear();
  if (points.empty()) return;
  int start = 0;
  for (int i = 1; i < points.Count(); ++i) {
    // The lowest point is sure to lie on the outline. Starting there with +x as the direction
    // makes the walk go counterclockwise.
    if (points[i].y < points[start].y) start = i;
  }
  Vector2 previousDirection{1, 0};
  int current = start;
  // A convex outline has at most one edge per point; the bound keeps bad input from looping.
  for (int guard = 0; guard <= points.Count(); ++guard) {
    int chosen = -1;
    float best = -kInfinity;
    Vector2 chosenDirection;
    for (int i = 0; i < points.Count(); ++i) {
      // Passes over the current point and its duplicates, which give no direction. If nothing else
      // is left, chosen stays -1 and the walk ends.
      if (points[i] == points[current]) continue;
      const Vector2 direction = (points[i] - points[current]).Normalized();
      const float dot = Dot(direction, previousDirection);
      // The largest dot product is the smallest turn from the last edge, which leads to the next
      // outline point.
      if (dot > best) {
        best = dot;
        chosen = i;
        chosenDirection = direction;
      }
    }
    if (chosen < 0) break;
    // The normal is the edge's direction turned left, which points inwards on a counterclockwise
    // walk. For (0,0), (4,0) and (0,3) the first edge runs along (1,0) and gets the normal (0,1).
    planes.Add(Plane(Vector3(-chosenDirection.y, chosenDirection.x, 0), WithZ(points[chosen], 0)));
    CornerPoint corner;
    corner.point = WithZ(points[current], 0);
    corners.Add(corner);
    current = chosen;
    previousDirection = chosenDirection;
    if (chosen == start) break;
  }
  const int n = corners.Count();
  for (int i = 0; i < n; ++i) {
    CornerPoint& corner = corners[i];
    // Edge i leaves corner i and edge i - 1 arrives there; adding n wraps corner 0 round to the
    // last edge. In the triangle above, corner 0 joins the normals (1,0) and (0,1), so its own
    // plane faces diagonally inwards.
    corner.plane1 = planes[(i + n - 1) % n];
    corner.plane2 = planes[i];
    corner.cornerPlane = Plane((corner.plane1.normal + corner.plane2.normal).Normalized(), corner.point);
  }
}

Routine MapCamera::WorldSetup() {
  // Has to come first: the zoom uses mapBounds, and SetupStuff needs the planes and corners that
  // this fills in.
  const List<Vector2> points = CreateAndEncapsulateAppPoints();
  UpdateActiveButtons();
  Ref<MapApp> target = MapApp::CurrentMapApp();
  // A current place without a button is no use as a zoom target, so the first place that has one
  // is taken instead.
  if (!target || !target->GetComponentInChildren<MapButton>()) {
    for (const Ref<MapApp>& app : MapApp::MapApps) {
      if (app && app->GetComponentInChildren<MapButton>()) {
        target = app;
        break;
      }
    }
  }
  if (ZoomOnNextStart && target) {
    const Vector2 centre = target->BoundsCentre();
    co_await StartRoutine(ZoomInOnStartPosition(WithZ(centre, 0), GetTargetZoomForApp(target)));
    // Cleared after the zoom has finished, so the next WorldSetup centres the camera at once
    // unless the flag is set again.
    ZoomOnNextStart = false;
  } else {
    CenterCameraOnCurrentMapApp();
    // ZoomIn sets up the buttons when it ends, so the branch without a zoom has to do it here.
    SetUpButtons();
  }
  // Comes after the zoom because SetupStuff takes the camera's current position as the resting
  // point for gliding.
  if (ScrollingMap::Instance) ScrollingMap::Instance->SetupStuff(mapBounds, cam, mapPlanes, mapCorners, points);
}

Routine MapCamera::ZoomInOnStartPosition(Vector3 startPosition, float targetZoom) {
  const Vector3 at = GetObject()->Position();
  GetObject()->SetPosition({mapBounds.center.x, mapBounds.center.y, at.z});
  if (cam) {
    const float aspect = cam->Aspect();
    // Picks the size at which both directions fit: half extents of 12 by 5 with an aspect of 1.5
    // need 8 for the width and 5 for the height, so 8 is used. An aspect of zero leaves the width
    // out rather than dividing by it.
    cam->OrthographicSize = Max(mapBounds.Extents().y, aspect > 0 ? mapBounds.Extents().x / aspect : 0);
  }
  co_await StartRoutine(ZoomIn(startPosition, targetZoom, ZoomInDuration, WaitBeforeZoomInDuration));
}

Routine MapCamera::ZoomIn(Vector3 goalPos, float targetZoom, float zoomTime, float waitTime) {
  co_await Seconds(waitTime);
  const Ref<GameObject> object = GetObject();
  goalPos.z = object->Position().z;
  // Read after the wait, so the zoom starts from wherever the camera is by then.
  const Vector3 start = object->Position();
  const float startSize = cam ? cam->OrthographicSize : 0;
  float elapsed = 0;
  while (elapsed < zoomTime) {
    // Capping the time at zoomTime makes the last step end the easing exactly, however long the
    // frame was.
    elapsed = Min(elapsed + Time::Delta(), zoomTime);
    const float move = static_cast<float>(Cubic::EaseInOut(elapsed, 0, 1, zoomTime));
    const Vector3 at = LerpUnclamped(start, goalPos, move);
    object->SetPosition({at.x, at.y, start.z});
    if (cam) {
      // The size eases out while the position eases in and out, so the view closes in early and
      // the sideways move catches up.
      cam->OrthographicSize =
          LerpUnclamped(startSize, targetZoom, static_cast<float>(Cubic::EaseOut(elapsed, 0, 1, zoomTime)));
    }
    co_await NextFrame();
  }
  SetUpButtons();
  OnZoomedIn();
}

// ScrollingMap

void ScrollingMap::Awake() {
  Instance = this;
  TouchParser = GetSafeComponent<TouchInputParser>();
  ComponentContainer::Awake();
}

void ScrollingMap::OnEnable() {
  // The map switches its own object off; it is set up and driven from outside.
  GetObject()->SetActive(false);
  Subscribed.Join(BehaviourUpdater::FixedUpdateBehaviours, this);
  if (TouchParser) {
    Subscribed.To(TouchParser->OnPick, this, &ScrollingMap::Pick);
    Subscribed.To(TouchParser->OnMove, this, &ScrollingMap::Move);
    Subscribed.To(TouchParser->OnHold, this, &ScrollingMap::Move);
    Subscribed.To(TouchParser->OnRelease, this, &ScrollingMap::Release);
  }
}

void ScrollingMap::OnDestroy() {
  // Clears the shared pointer just when it still refers to this map, so an instance that has since
  // taken over stays registered.
  if (Instance.Get() == this) Instance = nullptr;
  ComponentContainer::OnDestroy();
}

void ScrollingMap::Start() { TakeScene(); }

void ScrollingMap::TakeScene() {
  // Both Start and SetupStuff call this, and whichever comes first does the work. SetupStuff
  // cannot count on Start, because the object switches itself off in OnEnable.
  if (tookScene) return;
  tookScene = true;
  // Inactive buttons are gathered too, since they may be switched on later; ButtonParserFor checks
  // at each touch whether they are active.
  mapButtons = FindAllInScene<MapButton>(Inactive::Include);
  mapButtonTouchInputs.clear();
  for (const Ref<MapButton>& button : mapButtons) {
    if (const Ref<TouchInputParser> parser = button->GetComponent<TouchInputParser>()) mapButtonTouchInputs.Add(parser);
  }
  if (const Ref<Camera> camera = Camera::Main()) cameraTransform = camera->GetObject();
}

Vector3 ScrollingMap::CameraPosition() const { return cameraTransform ? cameraTransform->Position() : Vector3(); }

void ScrollingMap::SetupStuff(Bounds bounds, const Ref<Camera>& camera, const List<Plane>& planes,
                              const List<CornerPoint>& corners, const List<Vector2>& appPoints) {
  TakeScene();
  if (camera) cameraTransform = camera->GetObject();
  // Works on a copy, so the caller's bounds stay as they were. The grown box becomes the area in
  // which the map takes touches.
  bounds.Expand(10);
  const Ref<CollisionArea> area = GetObject()->AddComponent<CollisionArea>();
  area->TestType = AreaTestType::BOX;
  area->BoxTestRect.BlPos = bounds.Min().XY();
  area->BoxTestRect.Size = bounds.size.XY();
  if (TouchParser) {
    TouchParser->CBArea = area;
    TouchParser->ActivateDefaultTouchArea();
  }
  mapPlanes = planes;
  mapCorners = corners;
  setup = true;
  // Without a touch the first glide steps from where the camera is.
  oldPos = CameraPosition().XY();
  if (appPoints.Count() > 2) return;
  if (appPoints.Count() == 2) {
    const Vector2 p0 = appPoints[0];
    const Vector2 p1 = appPoints[1];
    const Vector3 d = WithZ(p0 - p1, 0).Normalized();
    // Two planes face each other, so the strip between the places is inside. With p0 at x = 10 and
    // p1 at x = 0, d is (1,0): the first plane is positive below 10, the second above 0.
    mapPlanes = {Plane(-d, WithZ(p0, 0)), Plane(d, WithZ(p1, 0))};
    return;
  }
  Log::Error("too few apps to setup scrolling map");
}

// The camera moves against the step, which makes the map follow the finger. Saving curTouchPos
// makes the next step count from here, so Move has to set it first.
void ScrollingMap::MoveIt(Vector2 moveDelta) {
  if (cameraTransform) {
    const Vector3 at = cameraTransform->Position();
    cameraTransform->SetPosition({at.x - moveDelta.x, at.y - moveDelta.y, at.z});
  }
  saveTouchPos = curTouchPos;
}

// Keeps the latest steps in a ring: once movesTotal are stored, each new one overwrites the
// oldest. Their order does not matter, because Release just averages them.
void ScrollingMap::AddMove(Vector2 moveDelta) {
  movesAmount = Min(movesTotal, movesAmount + 1);
  moves[movesIndex] = moveDelta;
  movesIndex = (movesIndex + 1) % movesTotal;
}

Vector2 ScrollingMap::ScreenToWorldDelta(Vector2 screenOffset) const {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return {};
  return (camera->ScreenToWorldPoint(WithZ(screenOffset, 0)) - camera->ScreenToWorldPoint({0, 0, 0})).XY();
}

// Searches again for each touch event, so the answer follows the finger. Inactive buttons are
// passed over, and the first one that accepts the touch wins.
Ref<TouchInputParser> ScrollingMap::ButtonParserFor(const VTouch& touch) const {
  for (const Ref<TouchInputParser>& parser : mapButtonTouchInputs) {
    if (parser && parser->GetObject()->ActiveInHierarchy() && parser->PassTouchTest(touch)) return parser;
  }
  return nullptr;
}

void ScrollingMap::Pick(const VTouch& touch, bool insideArea) {
  if (!setup) return;
  saveTouchPos = touch.Position.XY();
  movesAmount = 0;
  movesIndex = 0;
  touching = true;
  if (const Ref<TouchInputParser> parser = ButtonParserFor(touch)) parser->OnPick(touch, insideArea);
}

void ScrollingMap::Move(const VTouch& touch, bool insideArea) {
  if (!setup) return;
  curTouchPos = touch.Position.XY();
  Vector2 step = ScreenToWorldDelta(curTouchPos - saveTouchPos);
  const Vector3 position = CameraPosition();
  const Plane* resist = nullptr;
  if (mapPlanes.Count() == 2) {
    const Vector2 normal = mapPlanes[0].normal.XY();
    // With two places the map slides along the line between them: for the normal (-1,0) a step of
    // (3,4) keeps just its part along the line, (3,0).
    step = normal * Dot(step, normal);
    for (const Plane& plane : mapPlanes) {
      if (!(plane.DistanceTo(position) > 0)) {
        resist = &plane;
        break;
      }
    }
  } else if (!mapCorners.empty() && !mapPlanes.empty()) {
    // Corners are tried before edges, as beyond a corner two edges would apply and its single
    // plane stands for both.
    for (const CornerPoint& corner : mapCorners) {
      if (corner.ShouldUsePoint(position)) {
        resist = &corner.cornerPlane;
        break;
      }
    }
    if (!resist) {
      for (const Plane& plane : mapPlanes) {
        if (!(plane.DistanceTo(position) > 0)) {
          resist = &plane;
          break;
        }
      }
    }
  }
  if (resist) {
    const float c = resist->DistanceTo(position);
    const float dot = Dot(resist->normal.XY(), step.Normalized());
    // Outside the edge c is negative. A step along the inward normal takes the camera further out,
    // since MoveIt subtracts it, and is weakened: at half of rubberBandDist, straight outwards,
    // the factor is 0.5, and from the full distance on it is 0. Steps back towards the inside keep
    // their full length.
    if (c < 0 && dot > 0) step = step * Max(0.0f, c / rubberBandDist * dot + 1);
  }
  MoveIt(step);
  AddMove(step);
  if (const Ref<TouchInputParser> parser = ButtonParserFor(touch)) parser->OnMove(touch, insideArea);
}

void ScrollingMap::Release(const VTouch& touch, bool insideArea) {
  if (!setup) return;
  // Takes in the finger's last movement before averaging, so at least one step is stored. The
  // button beneath gets this as OnMove ahead of its OnRelease.
  Move(touch, insideArea);
  Vector2 average;
  for (int i = 0; i < movesAmount; ++i) average += moves[i];
  if (movesAmount > 0) average = average / static_cast<float>(movesAmount);
  // Places the previous position one average step behind the camera. The camera moves against the
  // steps, hence the plus: at x = 50 with an average of 2, oldPos is 52 and the glide goes on
  // towards smaller x.
  oldPos = CameraPosition().XY() + average;
  touching = false;
  if (const Ref<TouchInputParser> parser = ButtonParserFor(touch)) parser->OnRelease(touch, insideArea);
}

// Moves the planned position m along dir in proportion to its distance outside the plane, with k
// sharing the pull among several planes. The camera may then come no closer to the plane than
// kInertia times its present distance a: if kInertia were 0.9 and a were -10, a result at -4 would
// be set back to -9. This keeps the return gradual and stops it from shooting across the edge.
Vector3 ScrollingMap::Pull(Vector3 p, Vector3 m, const Plane& plane, Vector3 dir, float k) const {
  const float a = plane.DistanceTo(p);
  const float c = plane.DistanceTo(m);
  Vector3 h = m - dir * (c * kPull / k);
  const float o = plane.DistanceTo(h);
  if (a * kInertia < o) h = h + plane.normal * (a * kInertia - o);
  return h;
}

void ScrollingMap::ManagedFixedUpdate() {
  if (!setup || touching || !cameraTransform) return;
  const Vector3 p = CameraPosition();
  // The speed is not stored: it is the distance from oldPos to p, and each fixed step keeps the
  // share kInertia of it, so the glide dies down when kInertia is below 1.
  Vector3 m = p + (p - WithZ(oldPos, 0)) * kInertia;
  for (const CornerPoint& corner : mapCorners) {
    if (!(corner.cornerPlane.DistanceTo(p) > 0)) {
      m = Pull(p, m, corner.cornerPlane, (corner.point - p).Normalized(), 1);
      break;
    }
  }
  // Counted from p before any pull, with the same test as the loop below, so the divisor given to
  // Pull is at least 1 whenever it is used.
  int outside = 0;
  for (const Plane& plane : mapPlanes) {
    if (!(plane.DistanceTo(p) > 0)) ++outside;
  }
  for (const Plane& plane : mapPlanes) {
    if (!(plane.DistanceTo(p) > 0)) m = Pull(p, m, plane, plane.normal, static_cast<float>(outside));
  }
  cameraTransform->SetPosition({m.x, m.y, p.z});
  // Keeps the position from before this step; the next step takes its speed from the difference.
  oldPos = p.XY();
}

// MapVehicleMover

void MapVehicleMover::RandomValue::RandomizeCurrentValue() {
  // A BaseValue of 4 with modifiers from 0.5 to 1.5 gives values between 2 and 6.
  currentValue = BaseValue * Random::Range(ModifierMin, ModifierMax);
}

void MapVehicleMover::Awake() {
  myAnimator = GetComponent<MeshAnimator>();
  ComponentContainer::Awake();
}

void MapVehicleMover::OnEnable() { Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this); }

// The share of the route covered in this frame: with a speed of 0.25 and a curve at 1, a trip
// takes 4 seconds. The curve has to be above zero at progress 0, or the vehicle would never leave
// its start.
float MapVehicleMover::GetSpeedDelta() const {
  return Time::Delta() * acceleration.Evaluate(moveProgress) * speed.currentValue;
}

// With a wait of 4 seconds, a frame of 0.5 adds 0.125. A wait of zero or less gives 1, which ends
// it in a single update and avoids the division.
float MapVehicleMover::GetWaitDelta() const { return wait.currentValue > 0 ? Time::Delta() / wait.currentValue : 1; }

void MapVehicleMover::ManagedUpdate() {
  // The first values are drawn on the first update, before either delta uses them; later draws
  // happen at the changes of state.
  if (!drewValues) {
    drewValues = true;
    speed.RandomizeCurrentValue();
    wait.RandomizeCurrentValue();
  }
  switch (state) {
    case StateEnum::None: return;
    case StateEnum::Wait:
      waitProgress += GetWaitDelta();
      if (waitProgress >= 1) {
        state = StateEnum::Move;
        waitProgress = 0;
        speed.RandomizeCurrentValue();
      }
      return;
    case StateEnum::Move: {
      // A progress of exactly 0 marks the start of a trip, so the random frame is picked then and
      // not again on the way.
      if (moveProgress == 0 && setRandomAnimationFrameOnMove && myAnimator) {
        myAnimator->Jump(Random::Range(0, myAnimator->LastIndex() + 1));
      }
      moveProgress += GetSpeedDelta();
      // Progress can pass 1 in the last frame, and the clamp makes the vehicle stop exactly at
      // endLocal.
      const Vector2 at = Lerp(startLocal, endLocal, Clamp01(moveProgress));
      newPos = {at.x, at.y, GetObject()->LocalPosition().z};
      GetObject()->SetLocalPosition(newPos);
      // The vehicle waits at endLocal. Progress goes back to 0, so the next trip begins at
      // startLocal again instead of running backwards.
      if (moveProgress >= 1) {
        state = StateEnum::Wait;
        moveProgress = 0;
        wait.RandomizeCurrentValue();
      }
      return;
    }
  }
}

}  // namespace kivo
