// The salon's haircut machine: a dome lowered over someone it cannot style rises again and lets go.

#include <gtest/gtest.h>

#include "characters/character/character.h"
#include "interactions/prop_fixture.h"
#include "props/machines/salon/haircut_machine.h"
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
        " CenterAnimator: ./Center, BottomAnimator: ./Bottom}},"
        " children: [{name: Top, MeshAnimator: {}}, {name: Center, MeshAnimator: {}}, {name: Bottom, MeshAnimator: "
        "{}}]},"
        " {name: Rosa, from: characters/people/Rosa}]");
    machine = test::ComponentAt<HaircutMachine>("Salon");
    rosa = test::ComponentAt<Character>("Rosa");
    test::Step();
    machine->currentCharacter = rosa;
  }

  /// A tap on the dome lowers it over Rosa; then the machine has its time.
  void LowerAndWait() {
    machine->OnPick(VTouch(), true);
    machine->OnDomeDropped(VTouch(), true);
    test::StepSeconds(3);
  }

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

}  // namespace
}  // namespace kivo
