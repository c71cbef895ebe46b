/*
 * Exercises the globe map, a ring of districts of which three stand around the view at a time.
 * Most tests share a fixture with five districts: the scroller holds the position, the district
 * manager derives from it which districts are left, middle and right, and the controller steps
 * both, so a change of position generally needs a step before the districts are checked. Positions
 * keep counting past the ends of the ring and are folded back into it for lookups. The remaining
 * tests build small scenes for the lift, skewed objects, traffic, sky and buttons, or call the hub
 * and first-time rules directly. Progress is kept in the static settings, which some tests read
 * and clear.
 */
#include "core/audio/music/map_music.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/property_block.h"
#include "engine/storage/settings.h"
#include "frontend/onboarding/onboarding.h"
#include "navigation/map/district_hub.h"
#include "navigation/map/globe_district.h"
#include "navigation/map/globe_map_camera.h"
#include "navigation/map/globe_map_controller.h"
#include "navigation/map/globe_map_district_manager.h"
#include "navigation/map/globe_map_flying_object.h"
#include "navigation/map/globe_map_onboarding_controller.h"
#include "navigation/map/globe_map_scroller.h"
#include "navigation/map/globe_map_sky.h"
#include "navigation/map/globe_map_traffic.h"
#include "navigation/map/globe_map_ui.h"
#include "navigation/map/map_colors.h"
#include "navigation/map/map_location_button.h"
#include "navigation/map/map_materials.h"
#include "navigation/map/skewable_map_object.h"
#include "render/animation/mesh_animator.h"
#include "scenes/loading/loading_manager.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"
#include "world/touch/v_touch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>

namespace kivo {
namespace {

using test::Step;
using Manager = GlobeMapDistrictManager;

// One district's width is the unit of scrolling: moving by kWidth brings the next district to the
// middle.
constexpr float kWidth = Manager::DISTRICT_WIDTH;

// The globe with the five districts of the shipped hub, without its sky and interface.
class Globe : public testing::Test {
 protected:
  // A dot in the scene text refers to the Map object itself, which carries the controller, manager
  // and scroller together. The scroll counter is hooked up before the first two steps, and each
  // test starts with Hometown in the middle.
  Globe() {
    test::AddObjects(R"(
- {name: MainCamera, tag: MainCamera, at: [0, 0, -1000], Camera: {OrthographicSize: 7.68, FarClipPlane: 2000},
   GlobeMapCamera: {}, BehaviourUpdater: {}}
- {name: Music, from: world/base/music}
- name: Map
  GlobeMapMVCSetup: {globeMapController: ., globeMapDistrictManager: ., music: /Music}
  GlobeMapController: {DistrictManager: ., SkewableObjectManager: ., Scroller: ., mapMusic: /Music}
  GlobeMapDistrictManager: {scroller: .}
  SkewableMapObjectManager: {scroller: .}
  GlobeMapScroller: {scrollTransform: /Globe/ScrollTransform, districtManager: ., moveToTargetCurve: {0: 0, 1: 1}}
- {name: Globe, children: [{name: ScrollTransform}]}
)");
    controller = GlobeMapController::GetInstance();
    manager = controller->DistrictManager;
    scroller = controller->Scroller;
    scroller->OnScrollEnd.Add(&*scroller, [this] { ++scrollEnds; });
    Step(2);
  }

  Ref<District> Named(std::string_view name) const {
    return DistrictHub::GetDistrictWithName(name, controller->UnlockedDistricts);
  }
  std::string Centre() const { return controller->GetCurrentDistrict()->Name; }
  // The transform moves against the direction of travel: it stands at -kWidth with Downtown, one
  // to the right, in the middle, and at +kWidth with Mountains, one to the left.
  float ScrollX() const { return scroller->GetScrollTransform()->LocalPosition().x; }
  // Lets the spring settle; the globe steps only through its controller.
  void Settle(float seconds = 4) { test::StepSeconds(seconds); }

  Ref<GlobeMapController> controller;
  Ref<GlobeMapDistrictManager> manager;
  Ref<GlobeMapScroller> scroller;
  int scrollEnds = 0;
};

TEST_F(Globe, BuildsEveryDistrictAndShowsThreeAroundTheFirst) {
  ASSERT_EQ(controller->UnlockedDistricts.Count(), 5);
  EXPECT_EQ(manager->GetDistricts().Count(), 5);
  const auto& shown = manager->GetShownDistricts();
  // Shown districts are ordered left, middle, right. Mountains is the last of the five and stands
  // left of the first because the ring wraps.
  EXPECT_EQ(shown[0]->District->Data->Name, "Mountains");
  EXPECT_EQ(shown[1]->District->Data->Name, "Hometown");
  EXPECT_EQ(shown[2]->District->Data->Name, "Downtown");
  EXPECT_NEAR(shown[0]->District->Position().x, -kWidth, 1e-3f);
  EXPECT_NEAR(shown[2]->District->Position().x, kWidth, 1e-3f);
  // Districts outside the three shown stay built but are switched off and moved away, so scrolling
  // to them needs no new objects.
  const Ref<GlobeDistrict> parked = manager->GetDistricts()[2]->District;
  EXPECT_FALSE(parked->IsActive());
  EXPECT_EQ(parked->Position(), Vector3(Manager::INACTIVE_DISTRICT_OFFSET, 0, 0));
  for (const char* name : {"Hometown", "Downtown", "Countryside", "Seaside", "Mountains"}) {
    EXPECT_EQ(Settings::GetInt(std::string("unlocked_district_") + name), 1) << name;
  }
  EXPECT_EQ(Settings::GetInt("unlocked_location_PostOffice"), 1);
  // The post office's tooltip anchor reached the first-time rules.
  EXPECT_TRUE(controller->GetOnboardingController()->GiftTooltipAnchor());
}

// Each district's ground overlaps its neighbours'. What a district paints on its ground ends where the right
// neighbour's ground begins, or it lies on the neighbour's field (the town road once ran on over the countryside and
// ended there square); and the colour its top band fades into is the one that the neighbour's band begins with.
TEST_F(Globe, EachDistrictsGroundMeetsItsRightNeighboursWhereThatBegins) {
  const auto& districts = manager->GetDistricts();
  // A missing part or filter comes back as null, so that the assertion below can name the pair of
  // districts instead of the test crashing on it.
  const auto mesh_of = [](const Ref<GlobeDistrict>& district, std::string_view part) {
    const Ref<GameObject> object = district->GetObject()->Find(part);
    const Ref<MeshFilter> filter = object ? object->GetComponent<MeshFilter>() : nullptr;
    return filter ? filter->SharedMesh : nullptr;
  };
  const auto extent = [](const Ref<Mesh>& mesh) {
    // The range starts inside out, so the first vertex replaces both ends. It takes lowest(),
    // since min() for a float is the smallest positive value and would hide a mesh lying wholly at
    // negative x.
    std::pair<float, float> range{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (const Vector3& vertex : mesh->Vertices()) {
      range.first = std::min(range.first, vertex.x);
      range.second = std::max(range.second, vertex.x);
    }
    return range;
  };
  for (int i = 0; i < districts.Count(); ++i) {
    const Ref<GlobeDistrict> left = districts[i]->District;
    // The remainder closes the ring, so the last district is also checked against the first.
    const Ref<GlobeDistrict> right = districts[(i + 1) % districts.Count()]->District;
    SCOPED_TRACE(left->Data->Name + " beside " + right->Data->Name);
    const Ref<Mesh> pattern = mesh_of(left, "Ground/Pattern");
    const Ref<Mesh> field = mesh_of(right, "Ground/Fill");
    const Ref<Mesh> edge = mesh_of(right, "Ground/Edge");
    ASSERT_TRUE(pattern && field && edge);
    // Each mesh is measured in its own district's coordinates, and the neighbour's origin lies one
    // width further right. With a width of 20 and a field starting at -12, the pattern would have
    // to end by 8, give or take 0.05.
    EXPECT_LE(extent(pattern).second, kWidth + extent(field).first + 0.05f);
    // The neighbour's band at its far left, before any fade of its own.
    const float first = extent(edge).first;
    for (int v = 0; v < edge->Vertices().Count(); ++v) {
      // Vertices away from the left edge are skipped, and the first one on it settles the matter.
      // Only red, green and blue are compared, so a different alpha doesn't count.
      if (edge->Vertices()[v].x > first + 0.01f) continue;
      const Color32 begins = edge->Colors()[v];
      const Color32 fades_into = right->LeftBlendColorOutline;
      EXPECT_EQ(std::tie(begins.r, begins.g, begins.b), std::tie(fades_into.r, fades_into.g, fades_into.b));
      break;
    }
  }
}

TEST_F(Globe, ScrollsToADistrictTheShortWayRoundAndLoopsTheRing) {
  // From Hometown (0), Mountains (4) is one to the left through the wrap.
  controller->ScrollToDistrict(Named("Mountains"), false);
  // With false as the second argument the scroll is a jump, complete after a single step.
  Step();
  EXPECT_NEAR(ScrollX(), kWidth, 1e-3f);
  EXPECT_EQ(Centre(), "Mountains");
  EXPECT_EQ(manager->GetShownDistricts()[0]->District->Data->Name, "Seaside");
  // Two to the right is shorter than three to the left.
  controller->ScrollToDistrict(Named("Downtown"), false);
  // The position now counts as -1, and Downtown is reached at 1 by going two right, or at -4 by
  // going three left. The second would put the transform at four widths instead of minus one.
  Step();
  EXPECT_NEAR(ScrollX(), -kWidth, 1e-3f);
  EXPECT_EQ(Centre(), "Downtown");
  EXPECT_EQ(manager->GetShownDistricts()[2]->District->Data->Name, "Countryside");
}

TEST_F(Globe, CountsLoopedPositionsIntoTheRing) {
  struct Case {
    int looped, count, index;
  };
  // Folding adds or removes whole rounds until the index lies from 0 up to count - 1. With four
  // districts -6 becomes -6 + 8 = 2, where the language's own remainder would give -2.
  for (const Case c : {Case{-1, 4, 3}, Case{-6, 4, 2}, Case{5, 4, 1}, Case{0, 4, 0}, Case{-4, 4, 0}}) {
    EXPECT_EQ(Manager::UnloopedIndex(c.looped, c.count), c.index) << c.looped;
  }
  EXPECT_FLOAT_EQ(Manager::UnloopedIndex(-1.5f, 4), 2.5f);
  // Rounds are counted downwards: -0.5 already lies in the round before the first, so it gives -1,
  // not 0.
  EXPECT_EQ(Manager::LoopCount(-0.5f, 4), -1);
  // Halves round to the even district.
  scroller->ScrollToLocalPosition(0.5f * kWidth, 1, false, false);
  // The position passed in rises with the index, opposite to the sign of ScrollX. The index
  // follows from it at once, without a step.
  EXPECT_EQ(manager->GetClosestLoopedDistrictIndex(), 0);
  scroller->ScrollToLocalPosition(1.5f * kWidth, 1, false, false);
  EXPECT_EQ(manager->GetClosestLoopedDistrictIndex(), 2);
}

TEST_F(Globe, AFlickSpringsToTheNeighbourAndRemembersIt) {
  VTouch touch;
  touch.TouchIndex = 0;
  const Ref<Camera> camera = Camera::Main();
  // The touch path is written in world units and converted to the screen, so the flick covers the
  // same stretch of map at any resolution.
  const auto at = [&](float x) { return camera->WorldToScreenPoint({x, 5, 0}); };
  touch.Position = at(4);
  scroller->OnPick(touch, true);
  for (const float x : {3.f, 1.f, -1.f, -2.f}) {
    touch.Position = at(x);
    scroller->OnMove(touch, true);
    // A step after each move spreads the drag over several frames, as a real finger would, before
    // the release decides where to go.
    Step();
  }
  scroller->OnRelease(touch, true);
  // The state is read before the next step, while the swipe is still under way. The flick
  // travelled six units to the left, which leads to the district on the right.
  EXPECT_EQ(scroller->GetState(), GlobeMapScroller::State::SwipeToNext);
  Settle();
  EXPECT_TRUE(scroller->IsIdle());
  EXPECT_EQ(Centre(), "Downtown");
  EXPECT_NEAR(manager->GetClosestDistrictOffset(), 0, 1e-3f);
  EXPECT_EQ(Settings::GetInt("has_scrolled_map"), 1);
  controller->UpdateLastVisitedDistrict();
  EXPECT_EQ(GlobeMapController::GetLastVisitedDistrict(), Named("Downtown"));
}

// Far round the ring a 32-bit position may never come within 0.0001 of a district; the snap must still end.
TEST_F(Globe, SnappingEndsFarRoundTheRing) {
  for (const float turns : {26.f, 61.f, 117.f}) {
    // 26 rounds of five districts plus 0.37 is position 130.37, between two districts, so there is
    // something to snap. Neighbouring float values lie further apart the larger the position gets.
    scroller->ScrollToLocalPosition((turns * 5 + 0.37f) * kWidth, 1, false, false);
    Step();
    VTouch touch;
    scroller->OnPick(touch, true);
    scroller->OnRelease(touch, true);
    // The count is taken after the jump, so exactly one more end must come from the snap itself:
    // none would mean it never finished, two that it finished twice.
    const int ends = scrollEnds;
    Settle(8);
    EXPECT_TRUE(scroller->IsIdle()) << turns;
    EXPECT_EQ(scrollEnds, ends + 1) << turns;
    EXPECT_LT(std::abs(manager->GetClosestDistrictRestOffset()), 0.01f) << turns;
  }
}

// A district wider than the view rests wherever its buildings stay in view, so that the one at its end can be tapped;
// beyond that it springs back to its end, not to its middle.
TEST_F(Globe, ADistrictWiderThanTheViewRestsWhereItsEndBuildingsShow) {
  // Jumps to a position, touches without dragging and lets go, so that any movement afterwards is
  // the snap's own. The rest offset must then be exactly zero, and the result is how far the
  // district stands from the middle.
  const auto release_at = [&](float localX) {
    scroller->ScrollToLocalPosition(localX, 1, false, false);
    Step();
    VTouch touch;
    scroller->OnPick(touch, true);
    scroller->OnRelease(touch, true);
    Settle(8);
    EXPECT_TRUE(scroller->IsIdle()) << localX;
    EXPECT_EQ(manager->GetClosestDistrictRestOffset(), 0) << localX;
    return manager->GetClosestDistrictOffset();
  };
  const Ref<Camera> camera = Camera::Main();
  // The orthographic size is half the view's height, and the aspect turns that into half its
  // width: 7.68 at 16:9 gives about 13.65.
  const float halfView = camera->OrthographicSize * camera->Aspect();
  float first = 0;
  for (const Ref<MapLocationSlot>& slot : manager->GetShownDistricts()[1]->District->BuildingSlots) {
    // The outer edge of the leftmost building counts, not its centre, since the whole of it has to
    // stay in view.
    first = std::min(first, slot->GetObject()->LocalPosition().x - Manager::kBuildingHalfWidth);
  }
  // Without at least a unit of overhang there would be no stretch in which the district may rest
  // off its middle, and the checks below would prove nothing.
  ASSERT_LT(first + halfView, -1) << "the district fits the view";
  const float end = -(first + halfView);
  // Half way to its end it stays; far beyond it, it comes back to the end, or a little inside it.
  EXPECT_NEAR(release_at(-end / 2), end / 2, 0.05f);
  // Were the first building's edge at -20 and half the view 13.65, the end would be 6.35. Released
  // at -3.175 the district stays with an offset of 3.175, and released at -12.35 it comes back to
  // between 5.35 and 6.36.
  const float back = release_at(-end - 6);
  EXPECT_LE(back, end + 0.01f);
  EXPECT_GT(back, end - 1);
}

TEST_F(Globe, ZoomsOntoALiveBuildingAlsoAfterTheMapWasRebuilt) {
  const Ref<GlobeMapCamera> camera = GlobeMapCamera::Instance;
  ASSERT_TRUE(camera);
  const Ref<GameObject> before = camera->ZoomTargetFor("Home");
  ASSERT_TRUE(before);
  // Rebuilding replaces the buildings, so a target looked up earlier is out of date. The camera
  // has to find the object for a location anew, which is why the second lookup must give a
  // different one.
  controller->UpdateUnlockedDistricts(true);
  Step(2);
  const Ref<GameObject> after = camera->ZoomTargetFor("Home");
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  EXPECT_FLOAT_EQ(camera->OnEnteringLocation("Home"), GlobeMapCamera::kZoomLoadDelay);
  // The result is the delay before loading. A location without a building on the map has nothing
  // to zoom onto, so it is entered without waiting.
  EXPECT_FLOAT_EQ(camera->OnEnteringLocation("Nowhere"), 0);
}

// A district that the globe has played in joins the ring where it belongs and stands in the middle.
TEST_F(Globe, AnInsertedDistrictJoinsTheRingInTheMiddle) {
  // A copy of an existing district's prefab stands in for a new one. Its data is assigned before
  // the insertion, so the ring takes in a complete district.
  const Ref<GlobeDistrict> made =
      Instantiate(Named("Seaside")->DistrictPrefabReference.GetPrefab())->GetComponent<GlobeDistrict>();
  made->Data = Named("Seaside");
  const auto& districts = manager->GetDistricts();
  // districts refers to the manager's live list, so both neighbours are copied out first. After
  // the insertion index 2 holds the new district, and the former one has moved to index 3.
  const auto before = districts[1];
  const auto after = districts[2];
  const auto wasLeft = manager->GetShownDistricts()[0];
  manager->OnDistrictInserted(std::make_shared<Manager::DistrictInfoContainer>(Manager::DistrictInfoContainer{made, 2}),
                              2);
  ASSERT_EQ(districts.Count(), 6);
  EXPECT_EQ(districts[2]->District, made);
  const auto& shown = manager->GetShownDistricts();
  EXPECT_EQ(shown[0], before);
  EXPECT_EQ(shown[1]->District, made);
  EXPECT_EQ(shown[2], after);
  EXPECT_NEAR(made->Position().x, 0, 1e-3f);
  EXPECT_NEAR(after->District->Position().x, kWidth, 1e-3f);
  // The view went from Hometown to the new district between Downtown and Countryside, so
  // Mountains, until now on the left, is no longer among the three.
  EXPECT_FALSE(wasLeft->District->IsActive());
  // Bringing the new district to the middle is a change of layout, not a scroll, so it leaves no
  // movement behind for that frame.
  EXPECT_FLOAT_EQ(scroller->GetDeltaMovement(), 0);
}

TEST_F(Globe, ScrollingToADistrictOffTheMapOnlyLogs) {
  // The message has to be announced before the call that logs it. Even with an animated scroll
  // requested, an unknown district leaves the scroller idle.
  test::ExpectLog("can't scroll to district Atlantis because it is not unlocked");
  const Ref<District> atlantis = MakeAsset<District>();
  atlantis->Name = "Atlantis";
  controller->ScrollToDistrict(atlantis, true);
  EXPECT_TRUE(scroller->IsIdle());
}

TEST_F(Globe, AFlyingObjectGoesOnRoundTheWholeGlobe) {
  const Ref<GlobeMapFlyingObject> balloon =
      test::AddObjects("{name: Balloon, at: [0, 4], GlobeMapFlyingObject: {direction: Left, speed: 300}}")
          ->GetComponent<GlobeMapFlyingObject>();
  int crossings = 0;
  for (int step = 0, last = balloon->DistrictIndex(); step < 300; ++step) {
    Step();
    const int now = balloon->DistrictIndex();
    if (now != last) {
      // Flying left, each crossing goes one district back, from the first to the last.
      EXPECT_EQ(now, last == 0 ? 4 : last - 1);
      ++crossings;
    }
    last = now;
    // The position is local to the district the object is flying over, so it starts afresh at each
    // crossing and stays within half a district either way.
    EXPECT_LE(std::abs(balloon->CurrentLocalPos().x), GlobeMapFlyingObject::kDistrictHalfWidth);
  }
  // Six crossings in a ring of five take it past every district and through the wrap from the
  // first to the last.
  EXPECT_GE(crossings, 6);
}

// Every visit to the map brings new poles; the list of animators to pause must not keep the destroyed ones.
TEST(GlobeSkiLift, PausingForgetsThePolesOfEarlierVisits) {
  const auto pole = [] { return test::AddObjects("{name: Pole, MeshAnimator: {}, SkiLiftPole: {}}"); };
  const Ref<GameObject> old = pole();
  Destroy(old);
  Step();
  const Ref<GameObject> current = pole();
  const Ref<GlobeMapSkiLift> lift = test::AddObjects("{name: Gondola, MeshAnimator: {}, GlobeMapSkiLift: {speed: 0}}")
                                        ->GetComponent<GlobeMapSkiLift>();
  lift->Pause(true);
  EXPECT_TRUE(lift->IsPaused());
  // The list is static and outlives the scene, so it held both poles. Pausing drops the destroyed
  // one and keeps the animator of the current one.
  ASSERT_EQ(GlobeMapSkiLift::additionalAnimatorsToPause.Count(), 1);
  EXPECT_EQ(GlobeMapSkiLift::additionalAnimatorsToPause[0], current->GetComponent<MeshAnimator>());
  lift->Pause(false);
  // A lift without speed never reaches a station.
  Step(30);
  // Resting at progress 0 must not be taken for arriving at a station, or a lift without speed
  // would keep turning round.
  EXPECT_FALSE(lift->IsChangingDirection());
  EXPECT_FLOAT_EQ(lift->Progress(), 0);
}

// A skewed object hands the shader its pivot, its flutter and its colour under the shader's own names; the bend of the
// planet comes from the opaque material.
TEST(GlobeSkew, AnObjectSetsItsPivotFlutterAndColourOnTheBlock) {
  // The settings are shared by all skewed objects, so they are reset first and read afresh here,
  // whatever an earlier test left in them.
  SkewableMapObject::ResetGlobalSettings();
  const Ref<SkewableMapObject> object =
      test::AddObjects(
          "{name: Tree, at: [2, 3, 4], SkewableMapObject: {flutterSpeedX: 1.5, flutterSpeedY: 2.5, "
          "flutterStrengthX: 3.5, flutterStrengthY: 4.5, ColorModification: [0.25, 0.5, 0.75, 1]}}")
          ->GetComponent<SkewableMapObject>();
  PropertyBlock block;
  object->ApplyShaderPropertiesToPropertyBlock(block, 0);
  EXPECT_EQ(block.GetVector("_ObjectOrigin"), Vector4(2, 3, 4, 0));
  for (const auto& [name, value] : {std::pair{"_FlutterSpeedX", 1.5f},
                                    {"_FlutterSpeedY", 2.5f},
                                    {"_FlutterStrengthX", 3.5f},
                                    {"_FlutterStrengthY", 4.5f}}) {
    EXPECT_EQ(block.GetFloat(name), value) << name;
  }
  EXPECT_EQ(block.GetColor("_Color"), Color(0.25f, 0.5f, 0.75f, 1));
  const SkewableMapObject::Settings& settings = SkewableMapObject::GlobalSettings();
  // The ids are looked up by name once and kept, so they must match what a new lookup of the same
  // names returns.
  EXPECT_EQ(settings.TensionPropertyID, ShaderProperty("_Tension").Id);
  EXPECT_EQ(settings.GlobalLightPropertyID, ShaderProperty("_GlobalLight").Id);
  const Ref<Material> opaque = LoadMapMaterial("Materials/MapSkewedObjectOpaque");
  ASSERT_TRUE(opaque);
  // Checking for values above zero first means that the comparison below can't succeed merely
  // because both sides are zero.
  EXPECT_GT(settings.LeanAmount, 0);
  EXPECT_GT(settings.Curvature, 0);
  EXPECT_EQ(
      std::tuple(settings.LeanAmount, settings.LeanSquash, settings.Curvature),
      std::tuple(opaque->GetFloat("_LeanAmount"), opaque->GetFloat("_LeanSquash"), opaque->GetFloat("_Curvature")));
}

// A street with a dead end that is a single lane: the vehicle reserves it a path ahead, turns back at it, and frees
// it when it drives on from the far end; it stands still while its district is off the globe.
TEST(GlobeTraffic, TurnsBackAtADeadEndAndHoldsTheSingleLane) {
  test::AddObjects("{name: Updater, BehaviourUpdater: {}}");
  // The two waypoints are connected to each other and nothing else, so the car has one way to go
  // from either of them. A waiting probability of 0 keeps random stops out of the run.
  const Ref<GameObject> town = test::AddObjects(R"(
name: Town
GlobeDistrict: {}
children:
  - name: Start
    CollisionArea: {}
    ComponentContainer: {MySaveState: {ignoreSerialize: true}, DepthSorting: {SortingType: Base, SortArea: .}}
    GlobeMapVehicleWaypoint: {Type: Street, probabilityOfUsingWaitTime: 0, ConnectedWaypoints: [{Waypoint: ../End}]}
    children: [{name: Car, GlobeMapVehicleWaypointFollower: {MySaveState: {ignoreSerialize: true}}}]
  - name: End
    at: [4, 0]
    CollisionArea: {}
    ComponentContainer: {MySaveState: {ignoreSerialize: true}, DepthSorting: {SortingType: Base, SortArea: .}}
    GlobeMapVehicleWaypoint: {Type: Street, probabilityOfUsingWaitTime: 0, ShouldOnlyAllowOneVehicleToPass: true,
                              ConnectedWaypoints: [{Waypoint: ../Start}]}
)");
  const Ref<GlobeDistrict> district = town->GetComponent<GlobeDistrict>();
  district->SetActive(nullptr, 0);
  const Ref<GlobeMapVehicleWaypoint> end = test::ComponentAt<GlobeMapVehicleWaypoint>("Town/End");
  const Ref<GlobeMapVehicleWaypointFollower> car = test::ComponentAt<GlobeMapVehicleWaypointFollower>("Town/Start/Car");
  Step(2);
  EXPECT_EQ(car->TargetWaypoint(), end);
  // The lane is reserved while the car is still on its way, so a second vehicle would find it
  // taken before either gets there. It goes from Earmarked to Occupied on arrival and to None once
  // the car has left.
  EXPECT_EQ(end->OccupationStatus, WaypointOccupation::Earmarked);
  EXPECT_EQ(end->CurrentlyAllowedVehicle, car);
  EXPECT_TRUE(car->IsTargetATurn());

  district->SetInactive(824);
  // The position is taken after the district was switched off, so a shift caused by switching it
  // off isn't mistaken for driving.
  const Vector3 parked = car->Position();
  Step(30);
  EXPECT_EQ(car->Position(), parked);
  district->SetActive(nullptr, 0);

  bool reachedEnd = false;
  // The bound of 1800 steps turns a car that never arrives into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 60 * 30 && !reachedEnd; ++i) {
    Step();
    reachedEnd = car->StartWaypoint() == end;
  }
  ASSERT_TRUE(reachedEnd);
  EXPECT_EQ(end->OccupationStatus, WaypointOccupation::Occupied);
  EXPECT_EQ(car->TargetWaypoint(), test::ComponentAt<GlobeMapVehicleWaypoint>("Town/Start"));
  // The end stays the car's start waypoint until it reaches the next one, so this loop waits for
  // the whole way back.
  for (int i = 0; i < 60 * 30 && car->StartWaypoint() == end; ++i) Step();
  EXPECT_EQ(end->OccupationStatus, WaypointOccupation::None);
  EXPECT_FALSE(end->CurrentlyAllowedVehicle);
}

TEST(GlobeTraffic, ChoosesTheStillFrameByHeading) {
  const Ref<GlobeMapVehicleAnimationController> looks =
      test::AddObjects("{name: Van, GlobeMapVehicleAnimationController: {}}")
          ->GetComponent<GlobeMapVehicleAnimationController>();
  struct Case {
    float angle;
    int frame;
    float scaleX;
  };
  // Three frames serve all headings with the help of mirroring. The sign of the angle alone
  // doesn't settle the mirror: -30 gives -1 in frame 0, while -150 gives 1 in frame 1. One object
  // runs through all cases, so each call must set the scale outright rather than flip the last
  // one.
  for (const Case c : {Case{0, 0, 1}, Case{-30, 0, -1}, Case{180, 1, -1}, Case{-150, 1, 1}, Case{90, 2, -1},
                       Case{-90, 2, 1}, Case{100, 2, -1}}) {
    looks->SetAnimationFrameBasedOnAngle(c.angle, 1);
    EXPECT_EQ(looks->ChosenFrame(), c.frame) << c.angle;
    EXPECT_EQ(looks->GetObject()->LocalScale().x, c.scaleX) << c.angle;
  }
}

TEST(DistrictHub, FindsTheFirstDistrictOfALocation) {
  const Ref<DistrictHub> hub = MakeAsset<DistrictHub>();
  const auto district = [&](std::string name, List<Ref<Building>> buildings) {
    const Ref<District> made = MakeAsset<District>();
    made->Name = std::move(name);
    made->DefaultBuildings = std::move(buildings);
    hub->Districts.Add(made);
    return made;
  };
  const Ref<Building> bakery = MakeAsset<Building>();
  bakery->Locations = {"Bakery", "Cellar"};
  const Ref<Building> cellar = MakeAsset<Building>();
  cellar->Locations = {"Cellar"};
  // The empty entry ahead of the bakery must be skipped in the search, not end it.
  const Ref<District> town = district("Town", {nullptr, bakery});
  district("Village", {cellar});
  // Both districts have a building with this location, and the order in the hub decides, so Town
  // wins over Village.
  EXPECT_EQ(hub->GetDistrictOfLocation("Cellar"), town);
  EXPECT_EQ(hub->GetDistrictOfLocation("Moon"), nullptr);
  EXPECT_EQ(DistrictHub::GetDistrictIndexWithName("Village", hub->Districts), 1);
  // Names are compared with their case, so the lower-case spelling finds nothing.
  EXPECT_EQ(DistrictHub::GetDistrictWithName("village", hub->Districts), nullptr);
}

TEST(MapOnboarding, TheCreatorBannerShowsOnFourVisitsOrUntilTapped) {
  GlobeMapOnboardingController rules;
  for (int visit = 0; visit < 4; ++visit) {
    EXPECT_TRUE(rules.ShouldShowCCShortcutBanner()) << visit;
    // The order within a visit matters: setting up the interface stores the progress as it stands
    // before this visit is counted, so the fourth visit still reads as during the banner.
    rules.NotifyInitUI();
    EXPECT_EQ(KeepBannerInfoAcrossScenesSorryForThis::GetCCBannerLastSavedProgressAsString(), "during-banner");
    rules.NotifyShowedCCShortcutBanner();
  }
  EXPECT_FALSE(rules.ShouldShowCCShortcutBanner());
  rules.NotifyInitUI();
  EXPECT_EQ(KeepBannerInfoAcrossScenesSorryForThis::GetCCBannerLastSavedProgressAsString(), "post-banner");

  // After four visits the banner is off anyway. Clearing the settings brings it back, so that the
  // tap alone is what switches it off.
  Settings::DeleteAll();
  rules.NotifyClickCCShortcutButtonOrBanner();
  EXPECT_FALSE(rules.ShouldShowCCShortcutBanner());
  // While the banner may show, the gift tooltip may not.
  Settings::DeleteAll();
  // The same rules object is used throughout, so it is the cleared settings that make the banner
  // due again and hold back the tooltip.
  EXPECT_FALSE(rules.ShouldShowGiftTooltip());
}

TEST(MapOnboarding, TheFirstTimeFlowStaysOffWhateverTheToggleSays) {
  Onboarding::SetEnabled(true);
  EXPECT_FALSE(Onboarding::Enabled());
  // The toggle's value is stored as asked, but Enabled() doesn't follow it, so a saved 1 is no
  // sign that the flow runs.
  EXPECT_EQ(Settings::GetInt(Onboarding::kEnabledKey), 1);
  EXPECT_FALSE(Onboarding::ShouldPlayFTUE());
  EXPECT_TRUE(Onboarding::ShouldShowGiftTooltip());
}

TEST(GlobeSky, IsOneQuadAcrossItsWidth) {
  const Ref<GlobeMapSky> sky =
      test::AddObjects("{name: Sky, GlobeMapSky: {size: {x: 100, y: 30}}}")->GetComponent<GlobeMapSky>();
  sky->BuildMesh();
  ASSERT_EQ(sky->VertexCountEdge(), 2);
  EXPECT_FLOAT_EQ(sky->Vertices()[0].x, -50);
  EXPECT_FLOAT_EQ(sky->Vertices()[1].x, 50);
  // The top edge lies at 25 and the bottom at -5, which together make the height of 30.
  EXPECT_FLOAT_EQ(sky->Vertices()[0].y, 25);
  EXPECT_FLOAT_EQ(sky->Vertices()[3].y, -5);
  // The first two vertices are the top edge and the next two the bottom one. The triangles share
  // the diagonal from 1 to 2 and run the same way round, so both face the same side.
  EXPECT_EQ(sky->Triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
  // Measured against the top's height, not the strip's.
  EXPECT_FLOAT_EQ(sky->GetNormalizedYForPositionOnSky(25), 1.2f);
}

TEST(GlobeSky, ABlendedColourOverAnOpaqueOneIsOpaque) {
  // Each channel is weighted by alpha and rounded to the nearest: red 91 at alpha 250 over 169 is
  // (91 * 250 + 169 * 5) / 255 = 92.5, which becomes 93. An alpha of 0 gives back the lower colour
  // unchanged.
  const Color32 under(0xa9, 0xe0, 0xf7);
  EXPECT_EQ(map_colors::Over(Color32(10, 20, 30, 0), under), under);
  EXPECT_EQ(map_colors::Over(Color32(10, 20, 30, 255), under), Color32(10, 20, 30));
  // The sky's colours stop a few steps short of opaque as they follow the districts'.
  EXPECT_EQ(map_colors::Over(Color32(91, 141, 234, 250), under), Color32(93, 143, 234));
  // At alpha 128 the lower colour keeps 127 parts of 255: 255 over 0 gives 128, 0 over 255 gives
  // 127, and two equal channels stay at 100.
  EXPECT_EQ(map_colors::Over(Color32(255, 0, 100, 128), Color32(0, 255, 100)), Color32(128, 127, 100));
}

TEST_F(Globe, TheSkyShowsTheDistrictsColoursOverWhatItsCameraClearsTo) {
  const Ref<Camera> camera = Camera::Main();
  // The clear colour is set before the sky is added, so the sky's first frame already blends over
  // it.
  camera->BackgroundColor = Color32(0xa9, 0xe0, 0xf7);
  const Ref<GlobeMapSky> sky = test::AddObjects(
                                   "{name: Sky, z: 90, GlobeMapSky: {size: {x: 140, y: 17}, offsetY: -6, material: "
                                   "Materials/MapSky, interpolationCurve: {0: 0, 1: 1}}}")
                                   ->GetComponent<GlobeMapSky>();
  Step();
  // It fades in from the clear colour, and is drawn opaque all the while.
  const Color32 behind(camera->BackgroundColor);
  EXPECT_LT(sky->FollowedColors()[0].a, 255);
  EXPECT_EQ(sky->ShownColors()[0], map_colors::Over(sky->FollowedColors()[0], behind));
  Step(60);
  const Color32 top = sky->FollowedColors()[0];
  // The colours approach those of the districts step by step and may stop short of full alpha,
  // hence a lower limit instead of exactly 255.
  EXPECT_GT(top.a, 240);
  EXPECT_NE(top, Color32(0, 0, 0, 0));
  ASSERT_EQ(sky->ShownColors().size(), sky->FollowedColors().size());
  for (size_t at = 0; at < sky->ShownColors().size(); ++at) {
    EXPECT_EQ(sky->ShownColors()[at], map_colors::Over(sky->FollowedColors()[at], behind));
  }
  // The mesh must carry the blended colours, not the followed ones, whose alpha would let the
  // background through a second time.
  const Ref<Mesh> mesh = sky->GetComponent<MeshFilter>()->SharedMesh;
  EXPECT_EQ(mesh->Colors(), sky->ShownColors());
}

TEST(GlobeMapButtons, TheCreatorShortcutDoesNothingWhileTheCreatorsSceneIsNotInTheBuild) {
  // The product lists two scenes, and the button's target, Nowhere, is neither of them.
  test::AddTestProduct("Start, Locations/Place");
  test::AddObjects("[{name: Updater, BehaviourUpdater: {}}, {name: Sounds, ResourcePackageMap: {}}]");
  const auto creator = test::AddObjects("{name: Creator, CharacterCreatorButton: {sceneName: Nowhere}}")
                           ->GetComponent<CharacterCreatorButton>();
  test::Step();
  creator->OnPress();
  EXPECT_NO_THROW(creator->OnRelease());
  // A few steps give a load begun by the release time to show. The lock is checked as well, since
  // leaving it set without a scene change would leave the interface unusable.
  test::Step(3);
  EXPECT_FALSE(LoadingManager::IsLoadingScene);
  EXPECT_FALSE(LoadingManager::LockGuiInteractions);
}

}  // namespace
}  // namespace kivo
