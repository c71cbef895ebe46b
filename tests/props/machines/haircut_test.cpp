// The salon's haircut machine: a dome lowered over someone it cannot style rises again and lets go.

#include <gtest/gtest.h>

#include "characters/character/character.h"
#include "interactions/prop_fixture.h"
#include "props/machines/salon/haircut_machine.h"
#include "render/animation/mesh_animator.h"
#include "support/scene_fixture.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

class HaircutTest : public test::PropFixture {
 protected:
  HaircutTest() {
    Animation("pictures", 5);
    test::AddObjects(
        "[{name: Dome, at: [0, 3], CollisionArea: {}, TouchInputParser: {}, MeshAnimator: {}, SceneObject: "
        "{DepthSorting: {SortingType: Base, SortArea: .}, Drag: {Enabled: true, LockedX: true, MinY: 0.3, MaxY: 0.01,"
        " CenterTouch: false, AutoScrollingEnabled: false}}},"
        " {name: Salon, HaircutMachine: {HairDome: /Dome, DomeTouchParser: /Dome, ChangeTime: 0.2,"
        " HairAssets: [characters/features/hair/Short008], SelectionWheel: {AllImages: pictures, TopAnimator: ./Top,"
        " CenterAnimator: ./Center, BottomAnimator: ./Bottom, ButtonUp: /Up, ButtonDown: /Down}},"
        " children: [{name: Top, MeshAnimator: {}}, {name: Center, MeshAnimator: {}}, {name: Bottom, MeshAnimator: "
        "{}}]},"
        " {name: Rosa, from: characters/people/Rosa}, {name: Sounds, ResourcePackageGeneral: {}},"
        " {name: Up, at: [9, 3], CollisionArea: {}, TouchInputParser: {}, MeshAnimator: {AnimationAsset: pictures}},"
        " {name: Down, at: [9, -3], CollisionArea: {}, TouchInputParser: {}, MeshAnimator: {AnimationAsset: "
        "pictures}}]");
    machine = test::ComponentAt<HaircutMachine>("Salon");
    rosa = test::ComponentAt<Character>("Rosa");
    test::Step();
    machine->currentCharacter = rosa;
  }

  /// A tap on the dome lowers it over Rosa; then the machine has its time.
  void LowerAndWait() {
    Tap(0, kDome);
    ASSERT_TRUE(rosa->TouchParser->TouchBusy) << "the dome is on its way down";
    test::StepSeconds(3);
  }

  static constexpr Vector2 kDome{0, 3};
  static constexpr Vector2 kUp{9, 3};
  static constexpr Vector2 kDown{9, -3};

  Ref<HaircutMachine> machine;
  Ref<Character> rosa;
};

TEST_F(HaircutTest, WithoutAHairstyleForThePictureTheDomeRisesAndLetsGo) {
  machine->HairAssets.clear();
  LowerAndWait();
  EXPECT_FALSE(machine->DomeTouchParser->TouchBusy);
  EXPECT_FALSE(rosa->TouchParser->TouchBusy);
}

TEST_F(HaircutTest, WithoutASpotForHairTheDomeRisesAndLetsGo) {
  rosa->FrontHairSpot = nullptr;
  LowerAndWait();
  EXPECT_FALSE(machine->DomeTouchParser->TouchBusy);
  EXPECT_FALSE(rosa->TouchParser->TouchBusy);
}

// A touch of the dome lowers it only when it is a tap: shorter than a quarter of a second, judged at the release.
TEST_F(HaircutTest, OnlyATapOfTheDomeLowersIt) {
  for (const auto& [heldFrames, lowers] : {std::pair{13, true}, {14, false}}) {
    Tap(heldFrames, kDome);
    EXPECT_EQ(rosa->TouchParser->TouchBusy, lowers) << heldFrames + 1 << " frames from pick to release";
    test::StepSeconds(3);
    EXPECT_FALSE(machine->DomeTouchParser->TouchBusy);
  }
}

// Each button of the wheel shows itself pressed from its pick to its release, and turns the wheel its own way.
TEST_F(HaircutTest, AWheelButtonLooksPressedUntilItIsLetGo) {
  test::AddObjects("{name: SalonSounds, ResourcePackageHairsalon: {}}");
  const auto look = [](const char* button) { return test::ComponentAt<MeshAnimator>(button)->CurrentIndex(); };
  const ImageWheel& wheel = machine->SelectionWheel;
  for (const auto& [button, at, center] : {std::tuple{"Up", kUp, 1}, {"Down", kDown, 0}}) {
    test::FingerDown(0, at);
    EXPECT_EQ(look(button), 1) << button;
    EXPECT_EQ(wheel.curIndex.center, center) << button;
    test::FingerUp(0);
    EXPECT_EQ(look(button), 0) << button;
  }
  EXPECT_EQ(look("Up"), 0);
}

}  // namespace
}  // namespace kivo
