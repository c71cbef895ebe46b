/*
 * Drops characters over chairs, beds and water and checks which surface takes them and what their
 * legs do. Being seated shows as parenting: the character becomes a child of the surface's object,
 * and MiddleOnRelease returns true. One test goes through real finger input to cover the drag
 * before the drop. The last one checks items that start inside or outside a hand.
 */
#include <gtest/gtest.h>

#include "characters/limbs/leg_animator.h"
#include "characters/test_character.h"
#include "core/attaching/hand.h"
#include "core/items/test_items.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "world/surfaces/surface_collider.h"
#include "world/surfaces/world_surface.h"

namespace kivo {
namespace {

using test::FingerDown, test::FingerMove, test::FingerUp, test::Step, test::StepSeconds;
using LegState = LegAnimator::LegStateEnum;

class Carrying : public testing::Test {
 protected:
  Carrying() {
    test::AddCamera();
    test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
    test::AddResource("Data/Character/CharacterFeatureHub", "CharacterFeatureHub: {}");
  }

  /// A seat or bed whose area is its unit box.
  static Ref<WorldSurface> AddSeat(std::string_view name, std::string_view type, Vector3 at) {
    // Z is the depth that decides between overlapping surfaces, and the smaller value is nearer: a
    // chair at 1 wins over one at 2. The type is pasted in as text and must be a name that
    // SurfaceCollider knows.
    return test::AddObjects(fmt::format("{{name: {}, at: [{}, {}, {}], CollisionArea: {{}}, BoxCollider: {{}},"
                                        " WorldSurface: {{DepthSorting: {{SortingType: Base, SortArea: .}},"
                                        " SurfaceCollider: {{Type: {}, OverlapDetectionArea: .}}}}}}",
                                        name, at.x, at.y, at.z, type))
        ->GetComponent<WorldSurface>();
  }

  static bool SitsOn(const Ref<Character>& character, std::string_view seat) {
    // A character standing free may have no parent, which counts as not sitting.
    const Ref<GameObject> parent = character->GetObject()->Parent();
    return parent && parent->Name() == seat;
  }
};

TEST_F(Carrying, ADropOverTwoFreeChairsTakesTheFrontOne) {
  const Ref<Character> kid = test::AddCharacter();
  // The chairs are offset by 0.3 to either side, so their unit boxes span -0.2 to 0.8 and -0.8 to
  // 0.2. Both cover the character at x 0, and depth has to decide.
  AddSeat("Back", "Chair", {0.3f, 0, 2});
  AddSeat("Front", "Chair", {-0.3f, 0, 1});
  Step();
  EXPECT_TRUE(kid->MiddleOnRelease(VTouch()));
  EXPECT_TRUE(SitsOn(kid, "Front"));
}

TEST_F(Carrying, OnEqualDepthTheLaterChairWins) {
  const Ref<Character> kid = test::AddCharacter();
  // The depths are equal here, so the order of adding breaks the tie.
  AddSeat("First", "Chair", {0.3f, 0, 1});
  AddSeat("Second", "Chair", {-0.3f, 0, 1});
  Step();
  EXPECT_TRUE(kid->MiddleOnRelease(VTouch()));
  EXPECT_TRUE(SitsOn(kid, "Second"));
}

TEST_F(Carrying, WithoutASeatABedTakesTheCharacterAndWithoutThatItStands) {
  const Ref<Character> kid = test::AddCharacter();
  AddSeat("Bed", "Bed", {0, 0, 1});
  Step();
  EXPECT_TRUE(kid->MiddleOnRelease(VTouch()));
  EXPECT_TRUE(SitsOn(kid, "Bed"));

  const Ref<Character> other = test::AddCharacter("Other");
  // Twenty units away, this character is clear of the bed at the origin. Its legs are set to sit
  // first, so that finding them standing proves the failed drop changed them.
  other->GetObject()->SetPosition({20, 0, 0});
  other->LeftLegAnimator->Animate(LegState::Sitting);
  Step();
  EXPECT_FALSE(other->MiddleOnRelease(VTouch()));
  EXPECT_EQ(other->LeftLegAnimator->LegState, LegState::Standing);
  EXPECT_EQ(other->RightLegAnimator->LegState, LegState::Standing);
}

TEST_F(Carrying, LegsSitWhileAFreeSeatIsBelowAndTheDropSeatsTheCharacter) {
  const Ref<Character> kid = test::AddCharacter();
  AddSeat("Chair", "Chair", {4, 0, 1});
  Step();
  // The press lands on the character at the origin, and the two moves start the drag before the
  // chair at x 4 is reached.
  FingerDown(0, {0, 0});
  FingerMove(0, {1, 0});
  FingerMove(0, {2, 0});
  // Only moves look for a seat, and the finger wiggles to keep moving.
  const auto wiggleAt = [](float x) {
    // wiggleAt(4) alternates between 3.95 and 4.05, so no two moves in a row have the same
    // position.
    for (int frame = 0; frame < 30; ++frame) FingerMove(0, {x + (frame % 2 ? 0.05f : -0.05f), 0});
  };
  wiggleAt(4);
  EXPECT_TRUE(kid->HoldStart);
  EXPECT_EQ(kid->LeftLegAnimator->LegState, LegState::Sitting);
  // Six units past the chair the legs must straighten again. The return to 4 then makes the
  // release happen over the seat.
  wiggleAt(10);
  EXPECT_EQ(kid->LeftLegAnimator->LegState, LegState::Standing);
  wiggleAt(4);
  FingerUp(0);
  StepSeconds(1);
  EXPECT_TRUE(SitsOn(kid, "Chair"));
  EXPECT_EQ(kid->LeftLegAnimator->LegState, LegState::Sitting);
  EXPECT_GT(kid->InteractedWithTimeStamp, 0);
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST_F(Carrying, TheCharacterThatScrolledTheSidewalkIsNeverSeatedByThatDrop) {
  const Ref<Character> kid = test::AddCharacter();
  AddSeat("Chair", "Chair", {0, 0, 1});
  Step();
  // This is static state shared by all characters. The drop has to clear it, or it would carry
  // over into later drops and tests.
  Character::CharacterContollingSideWalk = kid;
  EXPECT_FALSE(kid->MiddleOnRelease(VTouch()));
  EXPECT_FALSE(Character::CharacterContollingSideWalk);
  EXPECT_FALSE(SitsOn(kid, "Chair"));
  EXPECT_EQ(kid->LeftLegAnimator->LegState, LegState::Standing);
}

TEST_F(Carrying, ACharacterInWaterStaysThere) {
  test::AddResource("test/waterline", "{name: WaterLine, ComponentContainer: {}, MeshAnimator: {}}");
  test::AddObjects("{name: WaterThings, ResourcePackageWater: {WaterLine: test/waterline}}");
  // The collider is a member of the WorldSurface, so the reference is made from its address. The
  // surface lives on in the scene after the temporary that AddSeat returned is gone.
  const Ref<SurfaceCollider> pond = &AddSeat("Pond", "Water", {0, -1, 3})->SurfaceCollider;
  // The chair is nearer than the pond and lies under the character, where a drop would normally
  // seat it. Staying unseated therefore comes from being in the water.
  AddSeat("Chair", "Chair", {0, 0, 1});
  const Ref<Character> kid = test::AddCharacter();
  Step();
  kid->AttachToWater(pond, true);
  EXPECT_FALSE(kid->MiddleOnRelease(VTouch()));
  EXPECT_FALSE(SitsOn(kid, "Chair"));
  EXPECT_TRUE(kid->IsInWater());
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

/// A mug that its record put back into a hand stays there when it starts; on its own it drops onto the counter.
TEST_F(Carrying, AThingThatStartsInAHandStaysThereWhereAFreeOneFalls) {
  const Ref<Character> kid = test::AddCharacter();
  AddSeat("Counter", "Counter", {0, -3, 1});
  const Ref<Item> held = test::AddItem({.name = "Held", .item = "FallOnStart: true"});
  const Ref<Item> loose = test::AddItem({.name = "Loose", .item = "FallOnStart: true", .object = "at: [0, 0.5]"});
  // Parenting comes first because the local position is relative to the new parent; zeroing it
  // then puts the item on the hand. Both happen before the first step, so the item is already held
  // when it starts.
  held->GetObject()->SetParent(kid->RightHand->GetObject());
  held->GetObject()->SetLocalPosition({});
  Step();
  test::StepSeconds(1);
  EXPECT_EQ(held->GetObject()->Parent(), kid->RightHand->GetObject());
  // Without a parent the next line would follow an empty reference, so the test stops here
  // instead.
  ASSERT_TRUE(loose->GetObject()->Parent());
  EXPECT_EQ(loose->GetObject()->Parent()->Name(), "Counter");
}

}  // namespace
}  // namespace kivo
