/*
 * Checks how a WrappingSpot hides an item inside a wrapper, how unwrapping brings it back, and how
 * the number of wrapping scraps is limited. The fixture builds a ball, a wrapping table and a gift
 * resource; the tests wrap the ball and look up the gift with Wrapper. The trash test needs no
 * scene and works on the static SpawnedCount that the counters share.
 */
#include <gtest/gtest.h>

#include "core/items/item.h"
#include "engine/math/random.h"
#include "engine/scene/scenes.h"
#include "online/wrapping/wrapping_spot.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using test::ComponentAt, test::Step;

class Wrapping : public testing::Test {
 protected:
  Wrapping() {
    test::AddCamera();
    // The enabled WrappingComponent is what Wrapper searches for, so no other item in this scene
    // may have it enabled.
    test::AddResource(
        "test/gift",
        "{name: Gift, from: items/base/item, art: food/apple, Item: {WrappingComponent: {Enabled: true}}}");
    test::AddObjects(R"(
- {name: Package, ResourcePackageGeneral: {}}
- name: Table
  at: [-5, 0]
  BoxCollider: {Size: [2, 0.2]}
  CollisionArea: {}
  WrappingSpot: {WrappingArea: ., WrappingPrefabReferences: [test/gift], DepthSorting: {SortKidsInto: AheadParent}}
- {name: Ball, from: items/base/item, art: food/apple, at: [5, 0]}
)");
    ball = ComponentAt<Item>("Ball");
    table = ComponentAt<WrappingSpot>("Table");
    Step(2);
  }

  static Ref<Item> Wrapper() {
    // Inactive items are searched too, and null means that no wrapper exists yet.
    for (const Ref<Item>& item : FindAllInScene<Item>(Inactive::Include)) {
      if (item->WrappingComponent.Enabled) return item;
    }
    return nullptr;
  }

  Ref<Item> ball;
  Ref<WrappingSpot> table;
};

TEST_F(Wrapping, AWrappedThingComesOutWhenTheWrapperIsTappedAndTheWrapperGoesNextFrame) {
  // With these flags false the gift is there when the call returns; the delayed test passes true
  // for the first two.
  WrappingSpot::CreateWrapper(ball, KivoPrefabReference::FromPath("test/gift"), false, false, false);
  const Ref<Item> gift = Wrapper();
  ASSERT_TRUE(gift);
  EXPECT_FALSE(ball->GetObject()->ActiveSelf());
  EXPECT_TRUE(ball->GetObject()->IsAtOrBelow(gift->GetObject()));
  EXPECT_EQ(gift->WrappingComponent.ContainedItem(), ball->GetObject());
  // The gift appears where the ball stood, at x = 5.
  EXPECT_NEAR(gift->Position().x, 5, 1e-4f);
  Step(2);

  EXPECT_TRUE(gift->WrappingComponent.UnWrap());
  EXPECT_TRUE(ball->GetObject()->ActiveSelf());
  EXPECT_TRUE(gift) << "still there in the frame of the unwrapping";
  Step(2);
  EXPECT_FALSE(gift);
  // The ball has to leave the gift's hierarchy before the gift is destroyed, or it would go with
  // it.
  EXPECT_TRUE(ball);
}

TEST_F(Wrapping, AGiftOnTheWrappingTableStaysClosed) {
  table->CreateWrapper(ball);
  const Ref<Item> gift = Wrapper();
  ASSERT_TRUE(gift);
  // This gift hangs below the table, unlike the loose one above, and here UnWrap refuses and
  // returns false.
  EXPECT_EQ(gift->GetObject()->Parent(), table->GetObject());
  Step(2);
  EXPECT_FALSE(gift->WrappingComponent.UnWrap());
  EXPECT_FALSE(ball->GetObject()->ActiveSelf());
}

TEST_F(Wrapping, ADelayedWrappingWaitsAFrame) {
  WrappingSpot::CreateWrapper(ball, KivoPrefabReference::FromPath("test/gift"), true, true, false);
  EXPECT_FALSE(Wrapper());
  Step();
  EXPECT_TRUE(Wrapper());
  EXPECT_FALSE(ball->GetObject()->ActiveSelf());
}

TEST(WrappingTrash, IsLeftHalfOfTheTimeAndNeverMoreThanFivePieces) {
  // The seed makes the 200 draws repeatable. About 100 should be allowed, and the bounds lie 40 to
  // either side.
  Random::Seed(7);
  // One below the limit of five, so chance alone decides; at five the answer has to be no in each
  // of the 50 tries.
  WrappingTrashCounter::SpawnedCount = 4;
  int allowed = 0;
  for (int i = 0; i < 200; ++i) allowed += WrappingTrashCounter::IsSpawnAllowed() ? 1 : 0;
  EXPECT_GT(allowed, 60);
  EXPECT_LT(allowed, 140);
  WrappingTrashCounter::SpawnedCount = 5;
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(WrappingTrashCounter::IsSpawnAllowed());

  WrappingTrashCounter scrap;
  scrap.OnOwnerEnable();
  EXPECT_EQ(WrappingTrashCounter::SpawnedCount, 5) << "a counter that is not enabled does not count";
  scrap.Enabled = true;
  // Enabled by now, the counter gives its place back, from 5 to 4, although its OnOwnerEnable
  // counted nothing.
  scrap.OnOwnerDisable();
  EXPECT_EQ(WrappingTrashCounter::SpawnedCount, 4);
}

}  // namespace
}  // namespace kivo
