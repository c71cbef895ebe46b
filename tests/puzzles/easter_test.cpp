#include <gtest/gtest.h>

#include "characters/spots/hat_spot.h"
#include "characters/test_wearer.h"
#include "core/attaching/hand.h"
#include "core/identity/id_component.h"
#include "puzzles/secrets/easter.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

TEST(Easter, TheTriggerIsBuiltFromTheSameIdentityHashOnEveryMachine) {
  // The scene title's hash, as saved worlds of version 19 and below wrote it, and the id within the scene: numbers
  // that fit an unsigned 32-bit text, so that a stack of three can match a text of three.
  EXPECT_EQ(Easter::LegacyIdentityHash(IDcomponent("SkiResort", 397)), 1818684156u);
  EXPECT_EQ(Easter::LegacyIdentityHash(IDcomponent("SkiResort", 400)), 1818684159u);
  EXPECT_EQ(Easter::LegacyIdentityHash(IDcomponent("Home", 12)), 69924530u + 12u);
}

class SecretHat : public testing::Test {
 protected:
  SecretHat() {
    test::AddCamera();
    test::AddCharacterSurroundings();
    test::AddResource("test/secret_hat", test::ItemYaml({.name = "SecretHat", .attachable = "AttachToHead: true"}));
    test::AddResource("test/ice", test::ItemYaml({.name = "Ice"}));
    wearer = test::AddWearer("Ann", "[0, 0]", ", LeftHand: ./LeftHand",
                             ", {name: LeftHand, CollisionArea: {}, Hand: {HandArea: ., Owner: ..}},"
                             " {name: HatSpot, at: [0, 3], CollisionArea: {}, HatSpot: {}}");
    hand = test::ComponentAt<Hand>("Ann/LeftHand");
    Step();
  }

  /// The ice hole's secret, on a snowball of its own.
  Ref<Item> MakeHat() {
    Ref<PlaysetObject> ball = test::AddItem({.name = "Snowball"});
    ball->MySaveState.MyID = IDcomponent("SkiResort", 397);
    Step();
    Easter::IceHoleSecret(ball,
                          {KivoPrefabReference::FromPath("test/secret_hat"), KivoPrefabReference::FromPath("test/ice")},
                          Easter::StackText(ball));
    return ball.As<Item>();
  }

  /// Puts a cup into the hand; whether it is then waiting to freeze.
  bool CupFreezes(std::string_view name) {
    const Ref<Item> cup = test::AddItem({.name = name});
    Step();
    cup->DepthSorting.AttachToParentDepthSorter(hand->GetObject(), false, -1);
    Step(2);
    return std::ranges::any_of(cup->CCRs, [](const Routine& routine) { return routine.IsRunning(); });
  }

  Ref<Character> wearer;
  Ref<Hand> hand;
};

TEST_F(SecretHat, AHatGoneFromTheHeadWithoutADetachLeavesNoFreezingHands) {
  const Ref<Item> hat = MakeHat();
  ASSERT_TRUE(hat);
  EXPECT_EQ(hat->GetObject()->Name(), "SecretHat(Clone)");
  const int handlers = hand->DepthSorting.OnAttachPost.Count();
  hat->DepthSorting.AttachToParentDepthSorter(test::ObjectAt("Ann/HatSpot"), false, -1);
  StepSeconds(0.5f);
  ASSERT_EQ(hand->DepthSorting.OnAttachPost.Count(), handlers + 1);
  EXPECT_TRUE(CupFreezes("FirstCup")) << "the worn hat freezes what the hand holds";

  // The hat leaves the head without being taken off, as when the body is kept for another scene and the hat is not.
  hat->GetObject()->SetParent(nullptr);
  Step();
  EXPECT_FALSE(CupFreezes("SecondCup"));
  EXPECT_EQ(hand->DepthSorting.OnAttachPost.Count(), handlers) << "the handler took itself away";
}

TEST_F(SecretHat, AHatTakenOffAndPutOnAgainLeavesOneHandlerOnTheHand) {
  const Ref<Item> hat = MakeHat();
  ASSERT_TRUE(hat);
  const int handlers = hand->DepthSorting.OnAttachPost.Count();
  for (int round = 0; round < 2; ++round) {
    hat->DepthSorting.AttachToParentDepthSorter(test::ObjectAt("Ann/HatSpot"), false, -1);
    StepSeconds(0.5f);
    EXPECT_EQ(hand->DepthSorting.OnAttachPost.Count(), handlers + 1) << round;
    hat->DepthSorting.DetachFromParentDepthSorter();
    Step();
    EXPECT_EQ(hand->DepthSorting.OnAttachPost.Count(), handlers) << round;
  }
  EXPECT_FALSE(CupFreezes("Cup"));
}

}  // namespace
}  // namespace kivo
