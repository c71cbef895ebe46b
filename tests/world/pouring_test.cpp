/*
 * Plays out pouring as a player does it, by dragging a jug with a finger to a tap, over cups and
 * onto a stove, and checks what each container holds afterwards. The fixture sets up the tap, jug
 * and cup, and each test adds whatever else it needs. Results depend on positions and on time: a
 * held jug hangs above the finger, a pour comes only after a delay, and a boil runs for seconds,
 * so the finger positions and the waits belong together.
 */
#include <gtest/gtest.h>

#include "core/audio/sound_fixture.h"
#include "core/items/test_items.h"
#include "support/fingers.h"
#include "world/liquids/liquid_manager.h"
#include "world/liquids/liquid_source.h"

namespace kivo {
namespace {

using test::FingerDown, test::FingerMove, test::FingerUp, test::Step, test::StepSeconds;

// A tap of blue water, a jug with a spout on its right, and a cup of red juice. A held thing is lifted a unit above
// the finger.
class Pouring : public test::SoundFixture {
 protected:
  Pouring() {
    Screen::SetSize(2000, 1000);
    test::AddObjects(
        "[{name: Updater, BehaviourUpdater: {}}, {name: Manager, LiquidManager: {}},"
        " {name: Sounds, ResourcePackageGeneral: {Sfx_PourLiquid: one}},"
        " {name: Tap, at: [-4, 2], CollisionArea: {},"
        "  LiquidSource: {ContainerArea: ., LiquidComponent: {LiquidColor: 0000ffff, ClearAmount: 1}}}]");
    // The jug is the only container here that may fill others. Its spout has an area of its own,
    // so what it reaches is judged from the spout and not from the middle of the jug.
    jug = test::AddItem(
        {.name = "Jug",
         .item = "LiquidHolder: {Enabled: true, CanFillOthers: true, ShowParticles: false, MouthDetectionArea: .,"
                 " PouringArea: ./Spout}",
         .children = "{name: Spout, at: [0.7, 0.4], CollisionArea: {BoxTestRect: [0, 0, 0.3, 0.3]}}"});
    // Not draggable, so that a finger moving about near the cup can't pick it up in place of the
    // jug.
    cup = test::AddItem({.name = "Cup",
                         .item = "LiquidHolder: {Enabled: true, ShowParticles: false, MouthDetectionArea: .,"
                                 " LiquidComponent: {LiquidColor: ff0000ff, ClearAmount: 1}}",
                         .object = "at: [4, 0]",
                         .draggable = false});
    // A container fills at most once in a second and a half, the first time too.
    StepSeconds(2);
  }

  Ref<Item> jug, cup;
};

TEST_F(Pouring, ATapFillsAJugThatIsHeldUnderItAndTheJugPoursIntoACup) {
  FingerDown(0, {0, 0});
  // With the lift of one unit the jug hangs at (-4, 2), right at the tap.
  FingerMove(0, {-4, 1});
  StepSeconds(0.5f);
  EXPECT_TRUE(test::ComponentAt<LiquidSource>("Tap")->IsTurnedOn);
  ASSERT_TRUE(jug->LiquidHolder.Filled());
  EXPECT_EQ(jug->LiquidHolder.LiquidComponent.LiquidColor, (Color{0, 0, 1, 1}));

  // Over the cup the jug tilts, then pours all of its water.
  FingerMove(0, {3.4f, -1.4f});
  StepSeconds(0.3f);
  // Still the cup's own juice: after 0.3 seconds the jug has not poured yet.
  EXPECT_EQ(cup->LiquidHolder.LiquidComponent.ClearAmount, 1);
  StepSeconds(1.5f);
  EXPECT_FALSE(jug->LiquidHolder.Filled());
  EXPECT_EQ(cup->LiquidHolder.LiquidComponent.ClearAmount, 2);
  // One part of blue into one of red gives the even mean of the two colours.
  EXPECT_EQ(cup->LiquidHolder.LiquidComponent.LiquidColor, (Color{0.5f, 0, 0.5f, 1}));
  FingerUp(0);
  StepSeconds(2);
  EXPECT_FALSE(test::ComponentAt<LiquidSource>("Tap")->IsTurnedOn);
  EXPECT_NEAR(jug->ScaleComponent.ScaleTransform->LocalEulerAngles().z, 0, 0.5f);
}

TEST_F(Pouring, AFilledJugOnAHotStoveBoilsAwayUnlessItIsTakenOffInTime) {
  test::AddObjects("{name: Stove, from: world/base/surface, with: {area: [0, -3, 6, 1], kind: CookingSurface}}");
  Step();
  Liquid water;
  water.LiquidColor = Color(0, 0, 1, 1);
  water.ClearAmount = 1;
  jug->LiquidHolder.AddLiquid(water);

  FingerDown(0, {0, 0});
  FingerMove(0, {0, -3});
  StepSeconds(0.3f);
  FingerUp(0);
  StepSeconds(1);
  // The rest only means something if the jug has landed on the stove, so the test stops here if it
  // hasn't.
  ASSERT_EQ(jug->GetObject()->Parent(), test::ObjectAt("Stove"));
  EXPECT_TRUE(jug->LiquidHolder.IsBoiling);
  // Lifted off the heat before its three seconds are up, it keeps its water.
  FingerDown(0, jug->Position().XY());
  FingerMove(0, {-3, 2});
  // Longer than the whole boil, so a boil that went on in the air would have emptied the jug by
  // now.
  StepSeconds(4);
  EXPECT_TRUE(jug->LiquidHolder.Filled());
  EXPECT_FALSE(jug->LiquidHolder.IsBoiling);

  FingerMove(0, {0, -3});
  StepSeconds(0.3f);
  FingerUp(0);
  // The boil has to start over from its full three seconds. If the earlier second on the stove
  // still counted, the reaction would begin about a second sooner and could be over by this check.
  StepSeconds(3.2f);
  EXPECT_TRUE(jug->LiquidHolder.LiquidComponent.isReacting);
  StepSeconds(1);
  EXPECT_FALSE(jug->LiquidHolder.Filled());
}

TEST_F(Pouring, AJugKeepsPouringIntoTheCupItFirstFoundWhenAnotherLeaves) {
  // The bowl is added before the glasses and stands far from the spout. Its removal would shift
  // any place number kept for a container added after it.
  const Ref<Item> bowl =
      test::AddItem({.name = "Bowl",
                     .item = "LiquidHolder: {Enabled: true, ShowParticles: false, MouthDetectionArea: .}",
                     .object = "at: [-8, -4]",
                     .draggable = false});
  List<Ref<Item>> cups;
  for (const char* at : {"[4, 4]", "[4.2, 4]"}) {
    cups.Add(test::AddItem({.name = "Glass",
                            .item = "LiquidHolder: {Enabled: true, ShowParticles: false, MouthDetectionArea: .}",
                            .object = fmt::format("at: {}", at),
                            .draggable = false}));
  }
  Step();
  Liquid water;
  water.LiquidColor = Color(0, 0, 1, 1);
  water.ClearAmount = 1;
  jug->LiquidHolder.AddLiquid(water);
  StepSeconds(1);

  // The spout reaches both glasses; the first is the one it pours into, even when the bowl goes meanwhile.
  FingerDown(0, {0, 0});
  // Puts the untilted spout at (4.1, 4), midway between the glasses at x 4 and 4.2, so that both
  // are in reach.
  FingerMove(0, {3.4f, 2.6f});
  StepSeconds(0.3f);
  // Comes after the jug has found its glass but before it pours, which is when a changed choice
  // would show.
  Destroy(bowl->GetObject());
  StepSeconds(1.5f);
  EXPECT_FALSE(jug->LiquidHolder.Filled());
  EXPECT_EQ(cups[0]->LiquidHolder.LiquidComponent.ClearAmount, 1);
  EXPECT_EQ(cups[1]->LiquidHolder.LiquidComponent.ClearAmount, 0);
  FingerUp(0);
}

TEST_F(Pouring, AShowerGoesOnFillingWhenAThingUnderItIsThrownAwayWhileItWaits) {
  // Two pots, because the shower below spreads its times at random only when it has many to fill.
  List<Ref<Item>> pots;
  for (const char* at : {"[0, -6]", "[0.3, -6]"}) {
    pots.Add(test::AddItem({.name = "Pot",
                            .item = "LiquidHolder: {Enabled: true, ShowParticles: false, MouthDetectionArea: .}",
                            .object = fmt::format("at: {}", at),
                            .draggable = false}));
  }
  test::AddObjects(
      "{name: Shower, at: [0, -6], CollisionArea: {}, LiquidSource: {ContainerArea: ., IsTurnedOn: true,"
      " DispensesIndependently: true, RandomizeDispenseTimeWhenMany: true,"
      " LiquidComponent: {LiquidColor: 00ff00ff, ClearAmount: 1}}}");
  Step();
  // Removed at once, one frame after the shower has started, so that the shower is left waiting on
  // a pot that is gone.
  DestroyImmediate(pots[0]->GetObject());
  StepSeconds(5);
  // The waits are random, so the check asks only that something arrived and not how much.
  EXPECT_GT(pots[1]->LiquidHolder.LiquidComponent.ClearAmount, 0);
}

}  // namespace
}  // namespace kivo
