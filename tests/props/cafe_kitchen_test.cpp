/*
 * Checks three kitchen machines that work over time: a dish washer whose hood slides shut and
 * shakes, a waffle maker with a baking sequence, and a smoothie robot that blends and hands out
 * the chosen flavour. Each fixture makes short animations and builds its machine from YAML; the
 * tests call the machine's handlers directly and wait in scene time. The waits follow from
 * durations in those scenes, such as a CloseTime of 0.3 or a bakeTime of 1, so a change to one
 * needs a look at the other. Some tests break off a run halfway to see the machine return to rest.
 */
#include <gtest/gtest.h>

#include "core/items/item.h"
#include "core/items/test_items.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scenes.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "props/machines/cafe/dish_washer.h"
#include "props/machines/cafe/smoothie_robot.h"
#include "props/machines/cafe/waffle_maker.h"
#include "render/animation/mesh_animator.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"
#include "support/scene_fixture.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step, test::StepSeconds;

class DishWasherTest : public test::PropFixture {
 protected:
  DishWasherTest() {
    Animation("hood", 2);
    // The Tappable starts Off, so the first release closes the hood and the next one opens it.
    test::AddObjects(R"(
- name: Body
  CollisionArea: {BoxTestRect: [0, 1, 4, 2]}
  ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}
  children:
    - {name: Rack, from: world/base/surface, with: {area: [0, 2.4, 3, 0.2]}}
    - name: Hood
      at: [0, 2.44]
      CollisionArea: {BoxTestRect: [0, 0, 4, 4]}
      TouchInputParser: {}
      MeshAnimator: {}
      DishWasher:
        DepthSorting: {SortingType: Internal, SortInHierarchy: Front}
        Contents: ../Rack
        CloseTime: 0.3
        Tappable: {Enabled: true, State: Off, Animator: ., ToggleAnimation: hood}
)");
    washer = ComponentAt<DishWasher>("Body/Hood");
    hood = ObjectAt("Body/Hood");
    Step(2);
  }

  void Wash() {
    // After 0.6 seconds, twice the CloseTime, the hood has to be down and shaking. The further
    // 0.37 lets the shake move it off its place, so that a test can see it being straightened.
    washer->OnRelease({}, true);
    StepSeconds(0.6f);
    // A failed ASSERT leaves only Wash; the test that called it goes on.
    ASSERT_TRUE(washer->shaking);
    StepSeconds(0.37f);
  }

  Ref<DishWasher> washer;
  Ref<GameObject> hood;
};

TEST_F(DishWasherTest, ATapClosesItAndShakesItAndTheNextOpensItAgainUpright) {
  Wash();
  EXPECT_TRUE(washer->Tappable.IsOn());
  // The margin of 0.06 leaves room for the shake, while the hood at rest is checked to 0.0001.
  EXPECT_NEAR(hood->LocalPosition().y, DishWasher::CLOSED_Y, 0.06f);
  washer->OnRelease({}, true);
  // Turning off sets the hood square again before it rises, so that the next wash shakes around the same place.
  EXPECT_NEAR(hood->LocalPosition().x, 0, 1e-5f);
  // Place and angle are read before any step, so the straightening has to happen inside OnRelease.
  EXPECT_NEAR(hood->LocalEulerAngles().z, 0, 1e-3f);
  StepSeconds(0.6f);
  EXPECT_FALSE(washer->Tappable.IsOn());
  EXPECT_NEAR(hood->LocalPosition().y, DishWasher::OPEN_Y, 1e-4f);
}

TEST_F(DishWasherTest, ASaveOfTheWorldStoresItOpenAndOffEvenInTheMiddleOfASlide) {
  Wash();
  ZellSerialization::GoingToSaveWorld(true);
  // Read without a step, because a save may store the scene right after this call; the hood must
  // not need a frame to open.
  EXPECT_FALSE(washer->Tappable.IsOn());
  EXPECT_FALSE(washer->shaking);
  EXPECT_NEAR(hood->LocalPosition().y, DishWasher::OPEN_Y, 1e-4f);
  // A slide under way is stopped too, so that nothing moves the hood after the save.
  washer->OnRelease({}, true);
  // Three frames are far less than the CloseTime of 0.3 seconds, so the save meets the hood on its
  // way.
  Step(3);
  ZellSerialization::GoingToSaveWorld(true);
  // Longer than a whole slide, so a movement left running would show in the height.
  StepSeconds(0.5f);
  EXPECT_NEAR(hood->LocalPosition().y, DishWasher::OPEN_Y, 1e-4f);
  // The stopped slide must also give back the touch lock, or the hood would no longer take a tap.
  EXPECT_FALSE(washer->touchParser->TouchBusy);
}

class WaffleMakerTest : public test::PropFixture {
 protected:
  WaffleMakerTest() {
    Animation("batter", 4);
    Animation("lid", 4);
    Animation("on", 1);
    Animation("off", 1);
    // With SpawnOnTap false a tap alone hands out nothing. The blocker starts inactive, so finding
    // it active tells that a sequence has put it up.
    test::AddObjects(R"(
- name: Maker
  from: items/base/item
  art: food/apple
  Item:
    StatelessTappable: {Enabled: true, Animator: ./Button, Animation: on, TapSounds: {Enabled: true, AudioClips: [one]}}
    SpawnerComponent: {Enabled: true, SpawnOnTap: false, NumberOfObjects: 3, SpawnObjectPrefabReferences: [items/food/apple], SpawnTransform: ./Drop}
  WaffleMaker:
    waffleContainer: ./Tray
    batterAnimator: ./Batter
    batterAnimation: batter
    lidAnimator: ./Lid
    lidAnimation: lid
    buttonOnAnimation: on
    buttonOffAnimation: off
    bakeTime: 1
    steamParticle: ./Steam
    touchBlocker: ./Blocker
  children:
    - {name: Batter, MeshAnimator: {}}
    - {name: Lid, MeshAnimator: {}}
    - {name: Button, MeshAnimator: {}}
    - {name: Tray, from: world/base/inside, with: {area: [5, 0, 2, 1]}, TagBehaviour: {}}
    - {name: Drop, at: [9, 0]}
    - {name: Steam, ParticleSystem: {PlayOnAwake: false}}
    - {name: Blocker, active: false}
)");
    maker = ComponentAt<WaffleMaker>("Maker");
    Step(2);
  }

  Ref<WaffleMaker> maker;
};

TEST_F(WaffleMakerTest, DisabledInTheMiddleOfABakeItComesBackAtRestAndBakesAgain) {
  maker->StartAnimationSequence();
  // Half of the bakeTime, so the sequence is still under way.
  StepSeconds(0.5f);
  ASSERT_TRUE(maker->sequenceIsPlaying);
  maker->SetEnabled(false);
  // Disabling leaves the blocker up. The reset comes with enabling, which is why the resting state
  // is checked only after that.
  EXPECT_TRUE(ObjectAt("Maker/Blocker")->ActiveSelf());
  maker->SetEnabled(true);
  EXPECT_FALSE(maker->sequenceIsPlaying);
  EXPECT_FALSE(ObjectAt("Maker/Blocker")->ActiveSelf());
  // Frame 0 is the resting place of both lid and batter, from which the next bake starts.
  EXPECT_EQ(ComponentAt<MeshAnimator>("Maker/Lid")->CurrentFrame, 0);
  EXPECT_EQ(ComponentAt<MeshAnimator>("Maker/Batter")->CurrentFrame, 0);
  // A second start shows that nothing left over from the broken-off bake holds it back.
  maker->StartAnimationSequence();
  EXPECT_TRUE(maker->sequenceIsPlaying);
}

class SmoothieRobotTest : public test::PropFixture {
 protected:
  SmoothieRobotTest() {
    Animation("blend", 6, 4);
    Animation("flavours", 3);
    PlaysetScene::CacheScene()->StartEmpty();
    // Each item bears the name of its flavour, so that a test can tell by name what was handed
    // out.
    for (const char* flavour : {"Berry", "Banana", "Mint"}) {
      test::AddResource(fmt::format("test/{}", flavour), test::ItemYaml({.name = flavour}));
    }
    // The selector's frame serves as the index into the prefab references: 0 is Berry, 1 Banana
    // and 2 Mint. Hence the three frames of the flavours animation, and one colour for each
    // flavour.
    test::AddObjects(R"(
- name: Hatch
  from: items/base/item
  art: food/apple
  Item:
    SpawnerComponent: {Enabled: true, SpawnOnTap: false, NumberOfObjects: 2, SpawnTransform: ./Drop,
                       SpawnObjectPrefabReferences: [test/Berry, test/Banana, test/Mint]}
  children: [{name: Drop, at: [6, 0]}]
- name: Robot
  SmoothieRobot:
    spawner: ../Hatch
    selectionButton: ./Selector
    spawnButton: ./Blend
    blenderAnimators: [./Jug]
    smoothieColors: [ffb3c1, ffcf4d, a8e6cf]
    emptyScreen: ./Empty
  children:
    - {name: Jug, SvgMeshInterface: {Art: food/apple}, MeshAnimator: {AnimationAsset: blend}}
    - {name: Empty, SvgMeshInterface: {Art: food/apple}, MeshRenderer: {enabled: false}, ComponentContainer: {}}
    - name: Selector
      at: [3, 0]
      CollisionArea: {BoxTestRect: [0, 0, 1.2, 1.2]}
      TouchInputParser: {}
      MeshAnimator: {}
      EffectObject:
        StatelessTappable: {Enabled: true}
        StepTappable: {Enabled: true, Animator: ., Animation: flavours, FramesPerClick: 1, TouchParserToLock: .}
    - {name: Blend, at: [-3, 0], CollisionArea: {BoxTestRect: [0, 0, 1.2, 1.2]}, TouchInputParser: {IsTapOnly: true},
       SvgMeshInterface: {Art: food/apple}, MeshRenderer: {}}
)");
    robot = ComponentAt<SmoothieRobot>("Robot");
    selector = ComponentAt<EffectObject>("Robot/Selector");
    Step(3);
  }

  // What the hatch can still hand out; it starts at the 2 of NumberOfObjects.
  int Remaining() const { return ComponentAt<Item>("Hatch")->SpawnerComponent.GetRemainingSpawnCount(); }
  // The robot holds the selector's touch lock during a blend, so the flavour cannot be changed
  // meanwhile.
  bool Locked() const { return ComponentAt<TouchInputParser>("Robot/Selector")->TouchBusy; }
  bool ButtonShown() const { return ComponentAt<Renderer>("Robot/Blend")->IsEnabled(); }
  bool EmptyShown() const { return ComponentAt<Renderer>("Robot/Empty")->IsEnabled(); }

  Ref<SmoothieRobot> robot;
  Ref<EffectObject> selector;
};

TEST_F(SmoothieRobotTest, ABlendLastsAsLongAsTheJugsSwirlAndHandsOutTheChosenFlavour) {
  // FramesPerClick is 1, so one tap moves the selector from frame 0 to frame 1 and chooses Banana.
  selector->StepTappable.OnTap(1);
  ASSERT_EQ(selector->StepTappable.CurrentFrame, 1);
  robot->SpawnObject({}, true);
  EXPECT_TRUE(robot->mixingSmoothie);
  // The jug's blend animation has six frames at four a second: 6 / 4 = 1.5 seconds.
  EXPECT_FLOAT_EQ(robot->animationTimer, 1.5f);
  EXPECT_TRUE(Locked());
  // A second press while it blends starts nothing more.
  StepSeconds(0.5f);
  robot->SpawnObject({}, true);
  // After 0.5 of 1.5 seconds about 1.0 is left; a restart would have put the timer back to 1.5.
  EXPECT_LT(robot->animationTimer, 1.1f);
  StepSeconds(0.8f);
  // At 1.3 seconds it still mixes and both smoothies are there; at 1.7 it is done and one is gone.
  // So the smoothie is handed out at the end of the blend, not at the press.
  EXPECT_TRUE(robot->mixingSmoothie);
  EXPECT_EQ(Remaining(), 2);
  StepSeconds(0.4f);
  EXPECT_FALSE(robot->mixingSmoothie);
  EXPECT_EQ(Remaining(), 1);
  EXPECT_EQ(ComponentAt<Item>("Hatch")->SpawnerComponent.GetForcedSpawnIndex(), 1);
  // Only the start of the name is compared, as a spawned copy need not bear exactly the name of
  // its prefab.
  EXPECT_TRUE(std::ranges::any_of(FindAllInScene<Item>(),
                                  [](const Ref<Item>& item) { return item->Name().starts_with("Banana"); }));
  // The selector is given one more step, as its lock need not open in the very frame in which the
  // blend ends.
  Step(1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(ButtonShown());
}

TEST_F(SmoothieRobotTest, WithNothingLeftItShowsItsEmptyScreenUntilSomethingComesBack) {
  // One blend now empties the hatch, and the 1.7 seconds below cover its 1.5.
  ComponentAt<Item>("Hatch")->SpawnerComponent.SetNumberOfObjects(1);
  robot->SpawnObject({}, true);
  StepSeconds(1.7f);
  EXPECT_EQ(Remaining(), 0);
  EXPECT_TRUE(EmptyShown());
  EXPECT_FALSE(ButtonShown());
  // Both button handlers are tried while nothing is left; neither may start a blend.
  robot->SpawnButtonDown({}, true);
  robot->SpawnObject({}, true);
  EXPECT_FALSE(robot->mixingSmoothie);
  // The hatch is filled without telling the robot, which has to notice it within the next step.
  ComponentAt<Item>("Hatch")->SpawnerComponent.SetNumberOfObjects(1);
  Step(1);
  EXPECT_FALSE(EmptyShown());
  EXPECT_TRUE(ButtonShown());
  EXPECT_FALSE(Locked());
}

TEST_F(SmoothieRobotTest, WithoutJugsABlendLastsOneSecond) {
  // Without jugs there is no animation to take the length from, so the timer starts at 1 instead
  // of 1.5.
  robot->blenderAnimators.clear();
  robot->SpawnObject({}, true);
  EXPECT_FLOAT_EQ(robot->animationTimer, 1);
  // Just past the one second and short of the 1.5 that a blend with the jug takes.
  StepSeconds(1.05f);
  EXPECT_FALSE(robot->mixingSmoothie);
  EXPECT_EQ(Remaining(), 1);
}

}  // namespace
}  // namespace kivo
