/*
 * Checks the map's appearance animations by building small scenes from text, stepping simulated
 * time and reading transforms, states and flags in between. Queued buildings gather in one group
 * per district, and the groups play in turn while inputs stay blocked. Props are prepared and
 * mostly updated by hand, without that queue. A district insertion goes through a wait, a rumble
 * and a growth that pushes its neighbours apart. Expected times follow from the delays, frame
 * counts and curves set in the fixtures, so a change to one of those shifts the checks.
 */
#include "navigation/map/map_animation.h"
#include "core/audio/audio_params.h"
#include "core/audio/randomized_audio_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/resources.h"
#include "engine/graphics/camera.h"
#include "navigation/map/globe_district.h"
#include "navigation/map/globe_map_controller.h"
#include "navigation/map/globe_map_district_manager.h"
#include "navigation/map/globe_map_scroller.h"
#include "navigation/map/map_location_button.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "support/scene_fixture.h"
#include "world/touch/touch_parser_manager.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::Step;

// Empty mesh references are enough, as the tests depend on the number of frames and their rate,
// not on pictures. At 12 frames a second, 6 frames last 0.5 seconds and 3 last 0.25.
Ref<MeshAnimationAsset> Frames(int count) {
  const Ref<MeshAnimationAsset> animation = MakeAsset<MeshAnimationAsset>();
  for (int i = 0; i < count; ++i) animation->frameReferences.Add(SVGMeshResource::Reference{});
  animation->FPS = 12;
  return animation;
}

// Reads one flag on the shared touch manager, so it tells that inputs are blocked but not which
// object blocked them.
bool InputsBlocked() { return TouchParserManager::Instance()->BlockAllInputs; }

// A manager with scaffolds and base settings, and three slots: two buildings and a placeholder tile.
class MapAnimations : public testing::Test {
 protected:
  MapAnimations() {
    test::AddObjects(R"(
- {name: MainCamera, tag: MainCamera, at: [0, 0, -1000], Camera: {OrthographicSize: 7.68}}
- {name: Scaffold, at: [500, 0, 0], MeshAnimator: {}}
- {name: Animations, MapAnimationManager: {ScaffoldAnimationPrefab: /Scaffold}}
- {name: SlotA, MapLocationAnimation: {}, children: [{name: House, MapLocation: {}}]}
- {name: SlotB, MapLocationAnimation: {}, children: [{name: Shop, MapLocation: {}}]}
- {name: SlotC, MapLocationAnimation: {}, children: [{name: Tile}]}
- {name: Prop, at: [0, 2, 0], PoofAppearAnimation: {}, RiseUpAnimation: {RiseDistance: 4}}
)");
    manager = test::ComponentAt<MapAnimationManager>("Animations");
    settings = MakeAsset<LocationAnimationSettings>();
    settings->FrontAnimation = Frames(6);
    settings->BackAnimation = Frames(3);
    settings->BackAnimationFrameDelay = 2;
    // Frame 3 at 12 frames a second comes 0.25 seconds in, so a building that first waits 0.3
    // seconds begins to grow at about 0.55.
    settings->BuildingScaleStartFrame = 3;
    settings->BuildingScaleX = AnimationCurve::Linear(0, 0, 0.2f, 1);
    settings->BuildingScaleY = AnimationCurve::Linear(0, 0, 0.2f, 1);
    manager->BaseLocationAnimationSettings = settings;
    poof = MakeAsset<BasicAppearSettings>();
    // The curves end at different times, x after 1 second and y after 0.5, so the measured length
    // of a pop shows that the longer one decides it.
    poof->XScaleCurve = AnimationCurve::Linear(0, 0, 1, 1);
    poof->YScaleCurve = AnimationCurve::Linear(0, 0, 0.5f, 1);
    manager->BasePoofSettings = poof;
    // Counting the calls lets a test tell one signal for the whole queue from one for each group
    // or building.
    manager->AnimationStarted.Add(&*manager, [this] { ++started; });
    manager->AnimationFinished.Add(&*manager, [this] { ++finished; });
  }

  Ref<MapLocationSlot> Slot(std::string_view path) {
    const Ref<GameObject> object = test::ObjectAt(path);
    // The scene text gives the slots of this fixture no MapLocationSlot, so the first call for a
    // path adds it and later calls return the same one.
    return object->GetOrAddComponent<MapLocationSlot>();
  }
  Ref<MapLocationAnimation> Animation(std::string_view path) { return test::ComponentAt<MapLocationAnimation>(path); }

  Ref<MapAnimationManager> manager;
  Ref<LocationAnimationSettings> settings;
  Ref<BasicAppearSettings> poof;
  int started = 0;
  int finished = 0;
};

TEST_F(MapAnimations, BuildingsOfOneDistrictBuildOneAfterTheOtherBehindScaffolds) {
  // Slots queued with a null district share one group. Within it the delays begin at 0.3 seconds
  // and grow by 0.4 with each slot queued before: 0.3, 0.7, 1.1.
  for (const char* slot : {"SlotA", "SlotB", "SlotC"}) manager->QueueBuildingAnimation(Slot(slot), nullptr);
  ASSERT_EQ(manager->PendingGroups().Count(), 1);
  EXPECT_FLOAT_EQ(Animation("SlotA")->Delay, 0.3f);
  EXPECT_FLOAT_EQ(Animation("SlotB")->Delay, 0.7f);
  EXPECT_FLOAT_EQ(Animation("SlotC")->Delay, 1.1f);
  // Blocking begins with the queuing itself: no step has run yet at this point.
  EXPECT_TRUE(InputsBlocked());

  // The building hides between a front scaffold (last) and a back one (first); the tile gets none.
  const Ref<GameObject> slotA = test::ObjectAt("SlotA");
  // Three children are the building and its two scaffolds. The order matters, since the back
  // scaffold has to come before the building and the front one after it.
  ASSERT_EQ(slotA->ChildCount(), 3);
  EXPECT_EQ(slotA->Child(1)->Name(), "House");
  EXPECT_EQ(slotA->Child(0)->LocalPosition(), MapLocationAnimation::kScaffoldPosition);
  // Only x and y shrink to zero; z keeps its 1 throughout, which is why the end check can compare
  // with (1, 1, 1).
  EXPECT_EQ(test::ObjectAt("SlotA/House")->LocalScale(), Vector3(0, 0, 1));
  EXPECT_EQ(test::ObjectAt("SlotC")->ChildCount(), 1);
  // The tile has no MapLocation, so there is nothing to build and its state is final at once, even
  // though it was given the third delay.
  EXPECT_EQ(Animation("SlotC")->GetState(), MapLocationAnimation::State::Finished);

  Step();
  EXPECT_EQ(started, 1);
  // The first waits its 0.3 seconds, the second starts 0.4 seconds later.
  test::StepSeconds(0.45f);
  EXPECT_EQ(Animation("SlotA")->GetState(), MapLocationAnimation::State::RunningAnimation);
  EXPECT_EQ(Animation("SlotB")->GetState(), MapLocationAnimation::State::Delay);
  EXPECT_EQ(test::ObjectAt("SlotB/Shop")->LocalScale(), Vector3(0, 0, 1));

  // The second building waits 0.7 seconds and its 6 front frames take 0.5 more, so this leaves
  // ample time for both to end and for the scaffolds to be removed.
  test::StepSeconds(3);
  EXPECT_TRUE(manager->PendingGroups().empty());
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(InputsBlocked());
  for (const char* building : {"SlotA/House", "SlotB/Shop"}) {
    EXPECT_EQ(test::ObjectAt(building)->LocalScale(), Vector3(1, 1, 1)) << building;
    EXPECT_EQ(test::ObjectAt(building)->Parent()->ChildCount(), 1) << "scaffolds stay behind";
  }
}

TEST_F(MapAnimations, BuildingsOfTwoDistrictsPlayInTwoGroups) {
  // The component only serves as a second district to group by; where it sits in the scene does
  // not matter here.
  const Ref<GlobeDistrict> other = test::ObjectAt("Prop")->AddComponent<GlobeDistrict>();
  manager->QueueBuildingAnimation(Slot("SlotA"), nullptr);
  manager->QueueBuildingAnimation(Slot("SlotB"), other);
  ASSERT_EQ(manager->PendingGroups().Count(), 2);
  // Delays start over at 0.3 in each group. In one shared group this slot would have got 0.7.
  EXPECT_FLOAT_EQ(Animation("SlotB")->Delay, 0.3f);
  // The second district waits for the first, whose building is already growing.
  test::StepSeconds(0.6f);
  EXPECT_EQ(manager->PendingGroups().Count(), 2);
  EXPECT_EQ(Animation("SlotA")->GetState(), MapLocationAnimation::State::RunningAnimation);
  EXPECT_EQ(Animation("SlotB")->GetState(), MapLocationAnimation::State::Delay);
  // This makes 1.1 seconds in all. The first building waits 0.3 and its front frames run 0.5, so
  // its group ends at about 0.8 and leaves the list.
  test::StepSeconds(0.5f);
  EXPECT_EQ(manager->PendingGroups().Count(), 1);
  test::StepSeconds(3);
  EXPECT_TRUE(manager->PendingGroups().empty());
  EXPECT_EQ(Animation("SlotB")->GetState(), MapLocationAnimation::State::Finished);
  // Start and finish are each signalled once for the whole queue, not once per group.
  EXPECT_EQ(started, 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(MapAnimations, ASlotWithoutABuildingIsNotQueuedAsAnAnimation) {
  manager->QueueBuildingAnimation(Slot("Prop"), nullptr);
  EXPECT_TRUE(manager->PendingGroups().empty());
  EXPECT_FALSE(InputsBlocked());
}

TEST_F(MapAnimations, PropsPopUpAndRiseWithTheirSpeed) {
  const Ref<PoofAppearAnimation> pop = test::ComponentAt<PoofAppearAnimation>("Prop");
  pop->SpeedModifier = 0.5f;
  pop->PrepareAnimation();
  // The prop has no settings of its own in the scene, so preparing it takes the manager's base
  // settings.
  EXPECT_EQ(pop->Settings, poof);
  EXPECT_EQ(test::ObjectAt("Prop")->LocalScale(), Vector3(0, 0, 1));
  int frames = 0;
  // The limit on frames keeps a pop whose progress never reaches 1 from hanging the test; it would
  // fail on the time check instead.
  while (pop->Progress() < 1 && frames < 1000) {
    pop->UpdateAnimation();
    ++frames;
  }
  // Twice the curves' one second.
  EXPECT_NEAR(frames * Time::kStep, 2, 2 * Time::kStep);
  EXPECT_EQ(test::ObjectAt("Prop")->LocalScale(), Vector3(1, 1, 1));
  EXPECT_TRUE(pop->hasPlayedSFX);

  const Ref<RiseUpAnimation> rise = test::ComponentAt<RiseUpAnimation>("Prop");
  rise->PrepareAnimation();
  // Preparing lowers the prop by its RiseDistance: 2 - 4 = -2. The finished rise brings it back to
  // the 2 it had in the scene.
  EXPECT_NEAR(test::ObjectAt("Prop")->LocalPosition().y, -2, 1e-5f);
  // The whole rise is shorter than the skyline sound's lead, so it sounds at once.
  rise->UpdateAnimation();
  EXPECT_TRUE(rise->hasPlayedSFX);
  while (rise->Progress() < 1) rise->UpdateAnimation();
  EXPECT_NEAR(test::ObjectAt("Prop")->LocalPosition().y, 2, 1e-5f);
}

TEST_F(MapAnimations, APropWaitsItsDelayFirst) {
  const Ref<PoofAppearAnimation> pop = test::ComponentAt<PoofAppearAnimation>("Prop");
  pop->PrepareAnimation();
  pop->Delay = 0.5f;
  // Runs exactly as many updates as fit in the delay. The animation's own timer must not have
  // moved by then, so the wait is not counted as progress.
  for (int i = 0; i < RoundToInt(0.5f / Time::kStep); ++i) pop->UpdateAnimation();
  EXPECT_FLOAT_EQ(pop->animationTimer, 0);
  // Two more updates leave room for one that only ends the wait before the timer starts to run.
  pop->UpdateAnimation();
  pop->UpdateAnimation();
  EXPECT_GT(pop->animationTimer, 0);
}

// The shipped globe with an animation manager beside its district manager.
class GlobeInsertion : public testing::Test {
 protected:
  GlobeInsertion() {
    test::AddObjects(R"(
- {name: MainCamera, tag: MainCamera, at: [0, 0, -1000], Camera: {OrthographicSize: 7.68, FarClipPlane: 2000},
   GlobeMapCamera: {}, BehaviourUpdater: {}}
- {name: Music, from: world/base/music}
- name: Map
  GlobeMapMVCSetup: {globeMapController: ., globeMapDistrictManager: ., music: /Music}
  GlobeMapController: {DistrictManager: ., AnimationManager: ., SkewableObjectManager: ., Scroller: ., mapMusic: /Music}
  GlobeMapDistrictManager: {scroller: .}
  MapAnimationManager: {}
  SkewableMapObjectManager: {scroller: .}
  GlobeMapScroller: {scrollTransform: /Globe/ScrollTransform, districtManager: ., moveToTargetCurve: {0: 0, 1: 1}}
- {name: Globe, children: [{name: ScrollTransform}]}
- {name: Sign, MapAnimationDisabler: {gameObjectsToDisable: [/Sign/Board]}, children: [{name: Board}]}
)");
    // The controller comes from its singleton and the manager from the controller, so the tests
    // use the objects that the scene text linked together.
    controller = GlobeMapController::GetInstance();
    manager = controller->AnimationManager;
    const Ref<ScaleUpDistrictSettings> settings = MakeAsset<ScaleUpDistrictSettings>();
    // The keys make a rumble of 0.5 seconds that pushes the camera furthest, 0.3, at 0.25 seconds.
    // The y curve stays 0, so the shake shows in x alone.
    settings->CameraRumbleX = {{0, 0}, {0.25f, 0.3f}, {0.5f, 0}};
    settings->CameraRumbleY = AnimationCurve::Constant(0);
    // Growth is linear over one second.
    settings->ScaleX = AnimationCurve::Linear(0, 0, 1, 1);
    manager->BaseScaleUpSettings = settings;
    Step(2);
  }

  Ref<GlobeMapController> controller;
  Ref<MapAnimationManager> manager;
};

TEST_F(GlobeInsertion, ADistrictGrowsOutOfTheSeamAndItsNeighboursSlideApart) {
  // The static instance has to be the manager of this scene, or a caller that goes through it
  // would reach another one.
  ASSERT_EQ(MapAnimationManager::Instance, manager);
  manager->ScheduleImmediateMapInsertion(0);
  EXPECT_TRUE(InputsBlocked());
  Step();
  const auto shown = controller->DistrictManager->GetShownDistricts();
  // The list runs from left to right: the new district is in the middle, with its neighbours at 0
  // and 2.
  const Ref<GlobeDistrict> centre = shown[1]->District;
  const Ref<ScaleUpDistrictAnimation> animation = centre->GetComponent<ScaleUpDistrictAnimation>();
  ASSERT_TRUE(animation);
  // The first step may already have counted against the delay, hence a tolerance of one step.
  EXPECT_NEAR(animation->Delay, 1.5f, Time::kStep);
  EXPECT_TRUE(manager->ShouldControlSkyColor());
  // The neighbours start at half their final distance, 41.2 / 2 = 20.6, and the centre has almost
  // no width, so the gap for it is still closed.
  EXPECT_NEAR(shown[0]->District->Position().x, -20.6f, 1e-3f);
  EXPECT_NEAR(shown[2]->District->Position().x, 20.6f, 1e-3f);
  EXPECT_LT(centre->GetObject()->LocalScale().x, 1e-3f);

  // What should not show while the globe animates is hidden from the next frame on.
  Step();
  EXPECT_FALSE(test::ObjectAt("Sign/Board")->ActiveSelf());
  // The ground rumbles after the wait: the camera shakes.
  test::StepSeconds(1.45f - Time::kStep);
  EXPECT_EQ(animation->GetState(), ScaleUpDistrictAnimation::State::Delay);
  test::StepSeconds(0.3f);
  EXPECT_EQ(animation->GetState(), ScaleUpDistrictAnimation::State::Rumbling);
  EXPECT_GT(Camera::Main()->Position().x, 0.01f);

  // Half way through the growth the neighbours are half way out.
  test::StepSeconds(0.5f + 0.5f);
  ASSERT_EQ(animation->GetState(), ScaleUpDistrictAnimation::State::RunningScaleUp);
  const float a = centre->GetObject()->LocalScale().x;
  // The bounds are loose because only the link between scale and position matters. The neighbour
  // is checked against the measured scale: at 0.6 it would stand at -20.6 - 0.6 * 20.6 = -32.96.
  EXPECT_GT(a, 0.3f);
  EXPECT_LT(a, 0.9f);
  EXPECT_NEAR(shown[0]->District->Position().x, LerpUnclamped(-20.6f, -41.2f, a), 1e-3f);

  test::StepSeconds(1);
  // The animation removes its component when done, so it is looked up again here; the reference
  // held above would not show that.
  EXPECT_FALSE(centre->GetComponent<ScaleUpDistrictAnimation>());
  EXPECT_FALSE(manager->ShouldControlSkyColor());
  EXPECT_FALSE(InputsBlocked());
  EXPECT_NEAR(centre->GetObject()->LocalScale().x, 1, 1e-5f);
  EXPECT_NEAR(shown[0]->District->Position().x, -41.2f, 1e-3f);
  EXPECT_NEAR(shown[2]->District->Position().x, 41.2f, 1e-3f);
  // What was hidden for the animation has to come back by itself at its end.
  EXPECT_TRUE(test::ObjectAt("Sign/Board")->ActiveSelf());
}

// Uses stored settings and a stored scaffold in place of made-up ones, so it checks outcomes and
// leaves generous time rather than testing exact moments.
TEST(MapAnimationContent, TheTestSettingsBuildARealBuildingAndPopAProp) {
  test::AddObjects(R"(
- {name: MainCamera, tag: MainCamera, at: [0, 0, -1000], Camera: {OrthographicSize: 7.68}}
- name: Animations
  MapAnimationManager:
    BasePoofSettings: scenes/test/props/map_poof
    BaseLocationAnimationSettings: scenes/test/props/map_build_up
    ScaffoldAnimationPrefab: scenes/test/props/map_scaffold
- {name: Slot, MapLocationSlot: {}, MapLocationAnimation: {}, children: [{name: Home, from: map/buildings/buildings/home}]}
- {name: Bush, from: map/base/skewed, with: {art: map/bush}, PoofAppearAnimation: {}}
)");
  const Ref<MapAnimationManager> manager = test::ComponentAt<MapAnimationManager>("Animations");
  manager->QueueBuildingAnimation(test::ComponentAt<MapLocationSlot>("Slot"), nullptr);
  // The building plus two scaffolds; the same count falls back to 1 once they are gone.
  EXPECT_EQ(test::ObjectAt("Slot")->ChildCount(), 3);
  const Ref<PoofAppearAnimation> bush = test::ComponentAt<PoofAppearAnimation>("Bush");
  bush->PrepareAnimation();
  test::StepSeconds(4);
  EXPECT_TRUE(manager->PendingGroups().empty());
  EXPECT_EQ(test::ObjectAt("Slot")->ChildCount(), 1);
  // The end scale comes from curves in stored assets, so it is compared with a tolerance.
  EXPECT_NEAR(test::ObjectAt("Slot/Home")->LocalScale().x, 1, 1e-4f);
  EXPECT_NEAR(test::ObjectAt("Slot/Home")->LocalScale().y, 1, 1e-4f);
  while (bush->Progress() < 1) bush->UpdateAnimation();
  EXPECT_NEAR(test::ObjectAt("Bush")->LocalScale().y, 1, 1e-4f);
}

TEST(MapAnimationSounds, SmallAppearSoundsInOneFrameSoundOnceAndBigOnesEveryTime) {
  test::AddObjects(R"(
- {name: MainCamera, tag: MainCamera, at: [0, 0, -1000], Camera: {OrthographicSize: 7.68}}
- {name: Managers, AudioManager: {}}
- {name: Animations, MapAnimationManager: {}}
)");
  Step();
  const Ref<MapAnimationManager> manager = test::ComponentAt<MapAnimationManager>("Animations");
  // Each play draws another clip, so that only the spacing of small sounds can hold one back.
  const auto clips = [](std::string_view name) {
    // Each call makes a new asset with a single clip, so the choice of clip is not random here.
    const Ref<RandomizedAudioClip> made = MakeAsset<RandomizedAudioClip>();
    made->AvailableClips.Add(Resources::Load<AudioClip>(name));
    return made;
  };
  const auto playing = [] { return AudioParams::AllActiveParams.Count(); };
  // Sounds are counted against this starting value, so whatever already plays does not disturb the
  // sums.
  const int before = playing();
  manager->environmentAppearSmall = clips("sounds/general/pick_up_soft");
  manager->PlayEnvironmentAppearSound(manager->GetObject(), false);
  manager->environmentAppearSmall = clips("sounds/general/pick_up_light");
  manager->PlayEnvironmentAppearSound(manager->GetObject(), false);
  // Two small sounds were asked for without a step between them, and only the first one counts.
  EXPECT_EQ(playing(), before + 1);
  manager->environmentAppearBig = clips("sounds/general/poof");
  manager->PlayEnvironmentAppearSound(manager->GetObject(), true);
  manager->environmentAppearBig = clips("sounds/general/sparkle");
  manager->PlayEnvironmentAppearSound(manager->GetObject(), true);
  // One small sound and two big ones make 3: big sounds are not held back, even in the same frame.
  EXPECT_EQ(playing(), before + 3);
  test::StepSeconds(0.1f);
  // Counted afresh, because earlier sounds may have ended during the wait. After 0.1 seconds a
  // small sound may play again.
  const int later = playing();
  manager->PlayEnvironmentAppearSound(manager->GetObject(), false);
  EXPECT_EQ(playing(), later + 1);
}
}  // namespace
}  // namespace kivo
