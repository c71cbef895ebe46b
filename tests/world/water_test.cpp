#include <gtest/gtest.h>

#include "characters/character/character.h"
#include "core/items/test_items.h"
#include "core/resource_packages/resource_package_water.h"
#include "props/rides/raft/zave_raft_attach_to_water.h"
#include "support/fingers.h"
#include "world/bobbing/bobber.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"

namespace kivo {
namespace {

using test::FingerDown, test::FingerMove, test::FingerUp, test::Step, test::StepSeconds;

// A pond from y -4 to 0 beside a bank at the same height, with plain effects; a duck that floats and a pebble that
// does not, held over the water.
class Water : public testing::Test {
 protected:
  Water() {
    test::AddCamera();
    test::AddResource("effects/plain", "{name: Effect}");
    test::AddObjects(
        "[{name: Sounds, ResourcePackageGeneral: {}},"
        " {name: Water, ResourcePackageWater: {WaterLine: effects/plain, SplashRipple: effects/plain, WaterLineDetach:"
        " effects/plain, PfxSplash: effects/plain, PfxSinkingBubbles: effects/plain, PfxWaterPoof: effects/plain,"
        " PfxSinkingBubblesSort: effects/plain}},"
        " {name: Pond, from: world/base/floor, with: {area: [0, -2, 12, 4], kind: Water}},"
        " {name: Bank, from: world/base/floor, with: {area: [-8, -2, 4, 4]}}]");
    duck = test::AddItem({.name = "Duck", .item = "UseFloatBool: true, FloatsOnWater: true", .object = "at: [0, 2]"});
    pebble =
        test::AddItem({.name = "Pebble", .item = "UseFloatBool: true, FloatsOnWater: false", .object = "at: [3, 2]"});
    Step(3);
  }

  static void Drop(Vector2 from, Vector2 to) {
    FingerDown(0, from);
    FingerMove(0, to);
    StepSeconds(0.5f);
    FingerUp(0);
    StepSeconds(3);
  }

  static bool HasWaterline(const Ref<Item>& thing) {
    return static_cast<bool>(thing->GetObject()->Find("Effect(Clone)"));
  }

  Ref<Item> duck, pebble;
};

TEST_F(Water, AFloaterRidesAtTheSurfaceAndASinkerGoesDown) {
  Drop({0, 2}, {0, -1});
  FingerDown(0, {3, 2});
  FingerMove(0, {3, -1});
  StepSeconds(0.5f);
  const float let_go = pebble->Position().y;
  FingerUp(0);
  StepSeconds(0.5f);
  // Sinking takes its time.
  EXPECT_GT(pebble->Position().y, let_go - 0.9f);
  StepSeconds(3);

  EXPECT_TRUE(duck->IsInWater());
  EXPECT_TRUE(pebble->IsInWater());
  EXPECT_TRUE(HasWaterline(duck));
  EXPECT_TRUE(HasWaterline(pebble));
  // Half of the duck lies under the surface; the pebble goes the water's depth below where it was let go.
  EXPECT_NEAR(duck->GroundBox()->GetBottomCenterWorldPoint().y, -0.5f, 0.05f);
  EXPECT_NEAR(pebble->Position().y, let_go - 1, 0.05f);

  // Back on the bank the duck is dry again.
  Drop(duck->Position().XY(), {-8, -1});
  EXPECT_FALSE(duck->IsInWater());
  EXPECT_FALSE(HasWaterline(duck));
  EXPECT_LT(duck->Position().x, -6);
}

TEST_F(Water, ARaftTakesItsWaterShapeAfloatAndGivesItBackOnLand) {
  const Ref<Item> raft = test::AddItem(
      {.name = "Raft",
       .object = "at: [-8, 2], ZaveRaftAttachToWater: {inWaterObject: ./Afloat, onLandObject: ./Ashore,"
                 " defaultWorldCollisionArea: ., alternateWorldCollisionArea: ./Wide}",
       .attachable = "AttachToHand: true, AttachToContainer: true",
       .children = "{name: Afloat}, {name: Ashore}, {name: Wide, CollisionArea: {BoxTestRect: [0, 0, 3, 1]}},"
                   " {name: Deck, from: world/base/surface, with: {area: [0, 1.2, 1, 0.2], kind: Normal}}"});
  Step(2);
  const auto shape = [&] {
    return fmt::format("{} {} {} {}", test::ObjectAt("Raft/Afloat")->ActiveSelf(),
                       test::ObjectAt("Raft/Ashore")->ActiveSelf(), raft->Attachable.AttachToHand,
                       raft->Attachable.AttachToContainer);
  };
  EXPECT_EQ(shape(), "false true true true");
  Drop({-8, 2}, {-2, -1});
  ASSERT_TRUE(raft->IsInWater());
  EXPECT_EQ(shape(), "true false false false");
  EXPECT_EQ(raft->WorldCollisionDetector.GroundCollisionBox, test::ComponentAt<CollisionArea>("Raft/Wide"));

  // A passenger keeps it a raft out of the water, until it steps off.
  Drop({3, 2}, raft->Position().XY() + Vector2(0, 1.5f));
  ASSERT_TRUE(pebble->GetObject()->IsAtOrBelow(raft->GetObject()));
  Drop(raft->Position().XY() + Vector2(-0.4f, -0.3f), {-8, -1});
  EXPECT_FALSE(raft->IsInWater());
  EXPECT_EQ(shape(), "true false false false");
  Drop(pebble->Position().XY(), {-9, -1.5f});
  EXPECT_FALSE(pebble->GetObject()->IsAtOrBelow(raft->GetObject()));
  EXPECT_EQ(shape(), "false true true true");
}

// A tank beside the pond whose water pulls down what does not float.
TEST_F(Water, ATankLetsGoOfWhatLeavesItAndOfWhatIsThrownAway) {
  test::AddObjects(
      "{name: Tank, from: world/base/surface, with: {area: [12, -2, 4, 4], kind: Normal},"
      " BobStuffOnSurface: {BobHeight: 0.1, isSinkingEnabled: true, sinkSpeed: 0.5}}");
  Step();
  Drop({3, 2}, {12, 0.5f});
  ASSERT_EQ(pebble->GetObject()->Parent(), test::ObjectAt("Tank"));
  EXPECT_LT(pebble->Position().y, 0);

  // Made to float while down there, and taken to the bank: the tank no longer pulls at it.
  pebble->FloatsOnWater = true;
  FingerDown(0, pebble->Position().XY());
  FingerMove(0, {-8, -1});
  StepSeconds(0.5f);
  FingerUp(0);
  StepSeconds(0.5f);
  ASSERT_NE(pebble->GetObject()->Parent(), test::ObjectAt("Tank"));
  const float ashore = pebble->Position().y;
  StepSeconds(2);
  EXPECT_EQ(pebble->Position().y, ashore);

  pebble->FloatsOnWater = false;
  Drop(pebble->Position().XY(), {12, 0.5f});
  ASSERT_EQ(pebble->GetObject()->Parent(), test::ObjectAt("Tank"));
  Destroy(pebble->GetObject());
  StepSeconds(1);
}

// A forced face on a bobbing surface stops the blinking of the people it carries; letting go gives each its own back.
TEST_F(Water, ABobberKeepsTheBlinkingOfPeopleOnlyAndGivesEachItsOwnBack) {
  const Ref<Character> rosa = test::AddObjects("{name: Rosa, from: characters/people/Rosa}")->GetComponent<Character>();
  Step();
  for (const bool blinking : {true, false}) {
    rosa->BlinkBehaviour.Active = blinking;
    Bobber bobber(duck);
    bobber.AddBlinks({duck, rosa, pebble, rosa});
    bobber.ForceStopBlinking(true);
    EXPECT_FALSE(rosa->BlinkBehaviour.Active);
    bobber.ForceStopBlinking(false);
    EXPECT_EQ(rosa->BlinkBehaviour.Active, blinking) << "as it was when it came";
  }
}

}  // namespace
}  // namespace kivo
