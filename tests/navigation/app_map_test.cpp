/*
 * Drives the flat, scrolling map through scenes built from text, one fresh scene for each fixture
 * test. Setup works out which areas belong to the current app, places the camera and, with enough
 * areas, turns their positions into an outline of planes and corners that limits later drags.
 * Touches are then handed straight to a button or to the scrolling layer in the order pick, move,
 * release, while stepping the scene or calling the fixed update moves time on. The loading lock,
 * the list of areas and the zoom flag are static, so tests read and set them without an object. A
 * separate test covers the vehicles that shuttle across the map.
 */
#include <fmt/format.h>

#include "core/update/behaviour_updater.h"
#include "engine/graphics/camera.h"
#include "engine/input/screen.h"
#include "interactions/motion/squash.h"
#include "navigation/map/app_map.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_plugin.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"
#include "world/touch/touch_parser_manager.h"
#include "world/touch/v_touch.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::Step;

Vector2 CameraXY() { return Camera::Main()->GetObject()->Position().XY(); }

// The world offset of a drag of `screen` pixels, as the map reads it.
Vector2 WorldDrag(Vector2 screen) {
  const Ref<Camera> camera = Camera::Main();
  // Taking the difference of two converted points cancels the camera's own position, so the result
  // depends on zoom and resolution and stays valid after the camera has moved.
  return (camera->ScreenToWorldPoint({screen.x, screen.y, 0}) - camera->ScreenToWorldPoint({0, 0, 0})).XY();
}

VTouch At(Vector2 screen) {
  VTouch touch;
  touch.TouchIndex = 0;
  touch.Position = {screen.x, screen.y, 0};
  return touch;
}

// A flat map: three areas of the current app around a square, one of another app, buttons and the scrolling layer.
class AppMap : public testing::Test {
 protected:
  // The text goes through fmt, so literal braces are doubled and {0} becomes the current
  // configuration id. Home, Park and Lake get that id, which is what sets them apart from
  // Elsewhere.
  AppMap() {
    const std::string id = PlaysetPlugin::GetCurrentAppConfigurationID();
    test::AddObjects(fmt::format(R"(
- {{name: MainCamera, tag: MainCamera, at: [0, 0, -10], Camera: {{OrthographicSize: 5}},
   MapCamera: {{BaseZoomLevel: 12}}}}
- {{name: Sounds, ResourcePackageMap: {{SelectLocation: sounds/map/select_location}}}}
- {{name: Scroll, TouchInputParser: {{}}, ScrollingMap: {{}}}}
- {{name: Home, at: [0, 0], CollisionArea: {{}}, MapApp: {{appConfigurationId: "{0}", appBounds: .}},
   children: [{{name: Shop, at: [0, -40], CollisionArea: {{}}, TouchInputParser: {{}}, Squash: {{}},
                MapButton: {{SceneTitle: Shop, ZoomTransform: ./Zoom}}, children: [{{name: Zoom, at: [0, 1]}}]}}]}}
- {{name: Park, at: [20, 0], CollisionArea: {{}}, MapApp: {{appConfigurationId: "{0}", appBounds: ., OverrideCameraZoom: 6}}}}
- {{name: Lake, at: [20, 20], CollisionArea: {{}}, MapApp: {{appConfigurationId: "{0}", appBounds: .}}}}
- {{name: Elsewhere, at: [0, 20], CollisionArea: {{}}, MapApp: {{appConfigurationId: com.kivovorn.nowhere, appBounds: .}}}}
)",
                                 id));
    camera = test::ComponentAt<MapCamera>("MainCamera");
    map = test::ComponentAt<ScrollingMap>("Scroll");
  }

  Ref<MapCamera> camera;
  Ref<ScrollingMap> map;
};

TEST_F(AppMap, AreasOfOtherAppsSwitchOffAndTheCameraCentresOnTheCurrentOne) {
  EXPECT_FALSE(test::ObjectAt("Elsewhere")->ActiveSelf());
  EXPECT_EQ(MapApp::MapApps.Count(), 3);
  EXPECT_EQ(MapApp::CurrentMapApp(), test::ComponentAt<MapApp>("Home"));
  Step();
  // Zoom levels are scaled by height over width, with 0.5625 as the floor. On a 1920 by 1080
  // screen the base level 12 gives a size of 6.75, and Park's override of 6 gives 3.375.
  const float inverted = Max(static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width()), 0.5625f);
  EXPECT_FLOAT_EQ(Camera::Main()->OrthographicSize, 12 * inverted);
  EXPECT_FLOAT_EQ(camera->GetTargetZoomForApp(test::ComponentAt<MapApp>("Park")), 6 * inverted);
  EXPECT_EQ(CameraXY(), Vector2(0, 0));
  EXPECT_TRUE(camera->IsDoneSettingUp());
  EXPECT_TRUE(test::ComponentAt<MapButton>("Home/Shop")->IsSetUp());
}

TEST_F(AppMap, ATapFliesTheCameraOntoTheButtonAndLocksTheInterface) {
  Step();
  const Ref<MapButton> shop = test::ComponentAt<MapButton>("Home/Shop");
  shop->Pick(At({0, 0}), true);
  EXPECT_TRUE(shop->IsTap());
  // Released where it was picked, the touch counts as a tap, and the lock is already set before
  // the next frame runs.
  shop->Release(At({0, 0}), true);
  EXPECT_TRUE(LoadingManager::LockGuiInteractions);
  test::StepSeconds(0.5f);
  // On its way down to the shop and in, well before the load at half time.
  EXPECT_LT(CameraXY().y, -5);
  // With 0.5625 as the smallest factor, 6.75 is the smallest size the flight can start from, so a
  // lower value proves zooming in on any screen shape.
  EXPECT_LT(Camera::Main()->OrthographicSize, 12 * 0.5625f);
  // The zoom target has taken over the camera's depth, so flying to it doesn't carry the camera
  // into the plane of the map.
  EXPECT_FLOAT_EQ(test::ObjectAt("Home/Shop/Zoom")->Position().z, -10);
  // A second tap meanwhile does nothing.
  shop->Pick(At({0, 0}), true);
  EXPECT_NE(test::ComponentAt<Squash>("Home/Shop")->State, Squash::StateEnum::Pushed);
  // The tap leaves input locked. LockGuiInteractions is static and doesn't go away with the
  // scene's objects, so both switches are put back by hand.
  LoadingManager::LockGuiInteractions = false;
  TouchParserManager::Instance()->BlockAllInputs = false;
  Destroy(shop->GetObject());
  Step();
}

TEST_F(AppMap, AfterThePlayButtonTheCameraZoomsInFromTheWholeMap) {
  Step();
  // Waiting 0.5 seconds and zooming for 1 makes 1.5 in all, which the two seconds stepped below
  // cover with room to spare.
  camera->ZoomInDuration = 1;
  camera->WaitBeforeZoomInDuration = 0.5f;
  int zoomedIn = 0;
  camera->OnZoomedIn.Add(&*camera, [&zoomedIn] { ++zoomedIn; });
  MapCamera::ZoomOnNextStart = true;
  StartedRoutine setup = camera->StartRoutine(camera->WorldSetup());
  Step();
  // First the whole map: the three unit areas of this app, 21 by 21 together.
  EXPECT_NEAR(Distance(CameraXY(), Vector2(10, 10)), 0, 1e-4f);
  // The size is half the view's height, so fitting 21 units needs 10.5 upwards and 10.5 / aspect
  // sideways, and the larger wins. At an aspect of 0.5 the width decides and the size is 21.
  EXPECT_FLOAT_EQ(Camera::Main()->OrthographicSize, Max(10.5f, 10.5f / Camera::Main()->Aspect()));
  EXPECT_FALSE(map->IsSetUp());
  test::StepSeconds(2);
  EXPECT_NEAR(Distance(CameraXY(), Vector2(0, 0)), 0, 1e-4f);
  EXPECT_FLOAT_EQ(Camera::Main()->OrthographicSize, camera->GetTargetZoomForApp(MapApp::CurrentMapApp()));
  EXPECT_EQ(zoomedIn, 1);
  EXPECT_FALSE(MapCamera::ZoomOnNextStart);
  EXPECT_TRUE(map->IsSetUp());
}

TEST_F(AppMap, TheOutlineRunsCounterClockwiseFromTheFirstLowestPoint) {
  List<Plane> planes;
  List<CornerPoint> corners;
  // A tie for the lowest point: the earlier one starts.
  MapCamera::MakeConvexPlaneHull({{0, 0}, {20, 0}, {20, 20}, {0, 20}, {10, 10}}, planes, corners);
  ASSERT_EQ(planes.Count(), 4);
  ASSERT_EQ(corners.Count(), 4);
  EXPECT_EQ(corners[0].point, Vector3(0, 0, 0));
  EXPECT_EQ(corners[1].point, Vector3(20, 0, 0));
  // Walking counter-clockwise keeps the inside on the left, so each normal is its edge's direction
  // turned left: the bottom edge runs along (1, 0) and faces (0, 1). The inner point (10, 10)
  // yields no edge.
  const Vector3 inward[] = {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(Distance(planes[i].normal, inward[i]), 0, 1e-5f) << i;
    EXPECT_GT(planes[i].DistanceTo({10, 10, 0}), 0) << i;
  }
  // Corner 0 sits between the left edge (ending there) and the bottom one.
  EXPECT_NEAR(corners[0].plane1.normal.x, 1, 1e-5f);
  // The corner's own plane faces halfway between its two edges: (1, 0) plus (0, 1), brought to
  // length one, is 0.7071 on both axes.
  EXPECT_NEAR(corners[0].cornerPlane.normal.x, 0.70710677f, 1e-5f);
  EXPECT_NEAR(corners[0].cornerPlane.normal.y, 0.70710677f, 1e-5f);
}

TEST_F(AppMap, TheSetUpMapStandsStillUntilTouchedAndDragsWithTheFinger) {
  List<Plane> planes;
  List<CornerPoint> corners;
  const List<Vector2> points = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  MapCamera::MakeConvexPlaneHull(points, planes, corners);
  // The camera is moved before the setup, so a map that started from any other position would show
  // up as movement in the updates below.
  Camera::Main()->GetObject()->SetPosition({10, 5, -10});
  map->SetupStuff({}, Camera::Main(), planes, corners, points);
  for (int i = 0; i < 20; ++i) map->ManagedFixedUpdate();
  // Nobody flung it: no glide from the origin.
  EXPECT_NEAR(Distance(CameraXY(), Vector2(10, 5)), 0, 1e-4f);

  // A drag of about one unit to the left moves the camera right by exactly as much.
  const float pixels = 1 / Abs(WorldDrag({1, 0}).x);
  // The pixel count is the inverse of the world units in one pixel: at 0.0125 units a pixel, one
  // unit takes 80 pixels.
  map->Pick(At({100, 100}), true);
  map->Move(At({100 - pixels, 100}), true);
  const Vector2 drag = WorldDrag({-pixels, 0});
  EXPECT_NEAR(Distance(CameraXY(), Vector2(10, 5) - drag), 0, 1e-4f);
  map->Release(At({100 - 2 * pixels, 100}), true);
  const Vector2 released = CameraXY();
  // The drag gave a speed of one unit a step, and the first glide step covers 0.925 of it.
  map->ManagedFixedUpdate();
  // It glides on the way it went, and slows.
  EXPECT_NEAR(CameraXY().x - released.x, -drag.x * 0.925f, 1e-3f);
}

TEST_F(AppMap, ARubberBandHoldsTheCameraNearTheOutline) {
  Step();
  StartedRoutine setup = camera->StartRoutine(camera->WorldSetup());
  Step();
  // The triangle's lower edge is y = 0: the camera stands 3.75 below it.
  Camera::Main()->GetObject()->SetPosition({10, -3.75f, -10});
  map->Pick(At({100, 100}), true);
  // Outside the outline, outward movement counts half: one unit further out takes the camera from
  // -3.75 to -4.25. The full unit back then brings it to -3.25.
  const float pixels = 1 / Abs(WorldDrag({0, 1}).y);
  const Vector2 drag = WorldDrag({0, pixels});
  map->Move(At({100, 100 + pixels}), true);
  EXPECT_NEAR(CameraXY().y, -3.75f - drag.y * 0.5f, 1e-4f);
  // Back inwards is free.
  const float y = CameraXY().y;
  map->Move(At({100, 100}), true);
  EXPECT_NEAR(CameraXY().y, y + drag.y, 1e-4f);
  EXPECT_TRUE(test::ComponentAt<MapButton>("Home/Shop")->IsSetUp());
  EXPECT_FALSE(test::ComponentAt<MapButton>("Home/Shop")->IsTap());
  map->Release(At({100, 100}), true);
  // The pull closes in on the edge gradually, so it gets many updates and a small tolerance.
  for (int i = 0; i < 2000; ++i) map->ManagedFixedUpdate();
  // Let go outside, it is pulled back in.
  EXPECT_GT(CameraXY().y, -0.05f);
}

TEST_F(AppMap, TwoAreasMakeACorridorAndFewerAnError) {
  // Two points enclose no area, so the map builds two planes itself from the empty lists. They pin
  // the camera to the line between the points: the diagonal drag keeps its x part and loses its y
  // part.
  map->SetupStuff({}, Camera::Main(), {}, {}, {{0, 0}, {10, 0}});
  ASSERT_EQ(map->Planes().Count(), 2);
  Camera::Main()->GetObject()->SetPosition({5, 0, -10});
  map->Pick(At({100, 100}), true);
  map->Move(At({90, 90}), true);
  EXPECT_NEAR(CameraXY().y, 0, 1e-5f);
  EXPECT_NEAR(CameraXY().x, 5 - WorldDrag({-10, -10}).x, 1e-4f);

  test::ExpectLog("too few apps to setup scrolling map");
  // With a single point the map logs the error and still reports itself as set up, so nothing that
  // waits for the setup hangs.
  map->SetupStuff({}, Camera::Main(), {}, {}, {{0, 0}});
  EXPECT_TRUE(map->IsSetUp());
}

TEST_F(AppMap, TheMapSwitchesItselfOffAndLeavesTheStepListWhenDestroyed) {
  EXPECT_FALSE(test::ObjectAt("Scroll")->ActiveSelf());
  // A second handle is kept because the updater's list has to be searched for the object after it
  // has been destroyed, when map itself tests as false.
  const Ref<CountedBehaviour> counted = map;
  ASSERT_TRUE(BehaviourUpdater::FixedUpdateBehaviours.Contains(counted));
  DestroyImmediate(test::ObjectAt("Scroll"));
  Step();
  EXPECT_FALSE(BehaviourUpdater::FixedUpdateBehaviours.Contains(counted));
  EXPECT_FALSE(map);
}

TEST(MapVehicle, WaitsDrivesAndStartsOverFromTheStart) {
  test::AddObjects(R"(
- {name: BehaviourUpdater, BehaviourUpdater: {}}
- name: Boat
  MapVehicleMover: {startLocal: [0, 0], endLocal: [10, 0], state: Wait, acceleration: {0: 1, 1: 1},
                    speed: {BaseValue: 1, ModifierMin: 1, ModifierMax: 1}, wait: {BaseValue: 0}}
- name: Stuck
  MapVehicleMover: {startLocal: [0, 0], endLocal: [10, 0], state: Move, acceleration: {0: 0, 1: 1},
                    speed: {BaseValue: 1, ModifierMin: 1, ModifierMax: 1}, wait: {BaseValue: 1}}
)");
  const Ref<MapVehicleMover> boat = test::ComponentAt<MapVehicleMover>("Boat");
  // No wait: the run starts in the very next frame.
  Step();
  EXPECT_EQ(boat->state, MapVehicleMover::StateEnum::Move);
  test::StepSeconds(0.5f);
  EXPECT_NEAR(test::ObjectAt("Boat")->LocalPosition().x, 5, 0.2f);
  // Speed counts whole runs a second, so ten units take about one second. At 1.1 seconds the boat
  // has jumped back and is at the beginning of its second run.
  test::StepSeconds(0.6f);
  EXPECT_LT(test::ObjectAt("Boat")->LocalPosition().x, 1);
  test::StepSeconds(1);
  // Acceleration is looked up by progress along the path, not by time. At progress 0 the curve
  // gives 0, so this one stays put although it is in the Move state.
  EXPECT_EQ(test::ObjectAt("Stuck")->LocalPosition().x, 0);
}

}  // namespace
}  // namespace kivo
