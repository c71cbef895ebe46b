/*
 * Checks the geometry of collision areas, and the scene blockers and bottom edges built on it.
 * Areas are made from short pieces of scene data, then asked whether they hold a point, touch each
 * other or where their lowest points lie. A blocker uses an area of its own to decide whether the
 * bottom of another area is covered.
 */
#include <gtest/gtest.h>

#include "support/scene_fixture.h"
#include "world/collision/bottom_edge.h"
#include "world/collision/collision_area.h"
#include "world/collision/scene_blocker.h"

namespace kivo {
namespace {

// The shape goes inside the CollisionArea and may be left out; the pose belongs to the object
// around it. The doubled braces come out of fmt::format as single ones. Areas share one name, so
// keep the returned reference instead of looking them up.
Ref<CollisionArea> Area(std::string_view shape, std::string_view pose = "z: 0") {
  return test::AddObjects(fmt::format("{{name: Area, {}, CollisionArea: {{{}}}}}", pose, shape))
      ->GetComponent<CollisionArea>();
}

constexpr const char* kUnitCircle = "TestType: RADIUS, RadiusTestCircle: [0, 0, 1]";

TEST(CollisionArea, ContainsItsEdgeButNothingWhenFlat) {
  EXPECT_TRUE(Area("", "at: [2, 0]")->Contains({2.5f, 0.5f}));
  EXPECT_FALSE(Area("", "at: [2, 0]")->Contains({2.6f, 0}));
  EXPECT_TRUE(Area(kUnitCircle, "scale: 2")->Contains({0, 2}));
  EXPECT_FALSE(Area("", "scale: [0, 1, 1]")->Contains({0, 0}));
  EXPECT_FALSE(Area("TestType: NONE")->Contains({0, 0}));
}

TEST(CollisionArea, TouchesInBothOrders) {
  // Bars crossed at a right angle hold none of each other's corners, so a test of corners alone
  // would miss them. The circle at (1.3, 1.3) is about 1.13 from the box corner (0.5, 0.5), more
  // than its radius of 1. Two circles 2.5 apart stay separate because Touches adds the plain
  // radii, 1 + 1, and leaves out the scale of 3, which Contains does apply.
  const struct {
    const char *why, *shape, *other, *other_pose;
    bool touches;
  } cases[] = {
      {"shared edge", "", "", "at: [1, 0]", true},
      {"apart", "", "", "at: [1.1, 0]", false},
      {"only edges cross", "BoxTestRect: [0, 0, 6, 1]", "BoxTestRect: [0, 0, 6, 1]", "angle: 90", true},
      {"box inside circle", "BoxTestRect: [0.4, 0, 0.2, 0.2]", kUnitCircle, "z: 0", true},
      {"circle inside box", "BoxTestRect: [0, 0, 9, 9]", kUnitCircle, "z: 0", true},
      {"circle on an edge", "BoxTestRect: [0, 0, 9, 1]", kUnitCircle, "at: [0, 1.4]", true},
      {"circle off a corner", "", kUnitCircle, "at: [1.3, 1.3]", false},
      {"circles ignore scale", kUnitCircle, kUnitCircle, "at: [2.5, 0], scale: 3", false},
      {"circles", kUnitCircle, kUnitCircle, "at: [2, 0]", true},
      {"no shape", "", "TestType: NONE", "z: 0", false},
  };
  for (const auto& row : cases) {
    const Ref<CollisionArea> one = Area(row.shape);
    const Ref<CollisionArea> other = Area(row.other, row.other_pose);
    EXPECT_EQ(one->Touches(other), row.touches) << row.why;
    EXPECT_EQ(other->Touches(one), row.touches) << row.why;
  }
}

TEST(CollisionArea, ExtremesFollowMirroringAndTurning) {
  // The box is given by its centre and size. A scale of -2 turns its width of 4 into 8 around x
  // 10, so the left end is at 6 and not at the mirrored 14.
  const Ref<CollisionArea> mirrored = Area("BoxTestRect: [0, 1, 4, 2]", "at: [10, 0], scale: [-2, 1, 1]");
  EXPECT_EQ(mirrored->GetBottomLeftWorldPoint(), Vector2(6, 0));
  EXPECT_EQ(mirrored->GetWorldSize(), Vector2(8, 2));

  // Turning by 90 degrees takes the centre (0, 1) to (-1, 0) and swaps the sides to 2 by 4, so the
  // bottom is at 0 - 2 = -2.
  const Ref<CollisionArea> turned = Area("BoxTestRect: [0, 1, 4, 2]", "angle: 90");
  EXPECT_EQ(turned->GetBottomCenterWorldPoint(), Vector2(-1, -2));
  EXPECT_EQ(turned->GetWorldSize(), Vector2(2, 4));
  EXPECT_NEAR(CollisionArea::LowestYInSet({mirrored, turned}), -2, 1e-5f);
  EXPECT_THROW(CollisionArea::LowestYInSet({}), Exception);
}

TEST(SceneBlocker, CountsOnlyInFrontAndOutsideTheExcludedHierarchy) {
  const Ref<CollisionArea> thing = Area("BoxTestRect: [0, 1, 4, 2]");
  SceneBlocker blocker;
  blocker.BlockerArea = Area("", "z: 5");
  blocker.MyTransform = blocker.BlockerArea->GetObject();
  blocker.OnOwnerEnable();
  blocker.ActivateAlternativeArea();

  // Smaller z is nearer. The blocker at z 5 counts for something at depth 6 but not at its own
  // depth of 5, nor when its hierarchy is the excluded one. No alternative area was given, and
  // BlockerArea still applies.
  EXPECT_TRUE(SceneBlocker::DoesOverlapWithSceneBlockers(thing, 6));
  EXPECT_FALSE(SceneBlocker::DoesOverlapWithSceneBlockers(thing, 5));
  EXPECT_FALSE(SceneBlocker::DoesOverlapWithSceneBlockers(thing, 6, blocker.MyTransform));
  blocker.TestType = SceneBlocker::TestTypeEnum::Corners;
  EXPECT_FALSE(SceneBlocker::DoesOverlapWithSceneBlockers(thing, 6));
}

// The points of a tested area are the ends and the middle of its bottom; a blocker covers the middle, or with
// `Corners` either end.
TEST(SceneBlocker, CoversTheMiddleOfTheBottomOrWithCornersAnEnd) {
  const BottomEdge thing = BottomEdge::GetPoints(*Area("BoxTestRect: [0, 1, 4, 2]"));
  EXPECT_EQ(thing.left, -2);
  EXPECT_EQ(thing.right, 2);
  EXPECT_EQ(thing.y, 0);
  SceneBlocker blocker;
  EXPECT_FALSE(blocker.OverlapsWithBlocker(thing)) << "without an active area";
  blocker.BlockerArea = Area("");
  blocker.ActivateDefaultArea();
  // The blocker covers -0.5 to 0.5 both ways, edges included. Points from 0.2 to 3 have their
  // middle at 1.6, outside, but their left end inside, so only Corners finds them. The last row is
  // centred but at height 0.6, just above the area.
  const struct {
    SceneBlocker::TestTypeEnum test;
    BottomEdge points;
    bool covered;
  } cases[] = {{SceneBlocker::TestTypeEnum::Center, thing, true},
               {SceneBlocker::TestTypeEnum::Corners, thing, false},
               {SceneBlocker::TestTypeEnum::Center, {0.2f, 3, 0}, false},
               {SceneBlocker::TestTypeEnum::Corners, {0.2f, 3, 0}, true},
               {SceneBlocker::TestTypeEnum::Corners, {-3, -0.4f, 0.5f}, true},
               {SceneBlocker::TestTypeEnum::Center, {-0.5f, 0.5f, 0.6f}, false}};
  for (const auto& [test, points, covered] : cases) {
    blocker.TestType = test;
    EXPECT_EQ(blocker.OverlapsWithBlocker(points), covered)
        << points.left << ".." << points.right << " at " << points.y;
  }
}

TEST(CollisionArea, ACloneTakesTheOthersShapeAndLooks) {
  const Ref<CollisionArea> other = Area(
      "TestType: RADIUS, BoxTestRect: [1, 2, 3, 4], RadiusTestCircle: [5, 6, 7], AreaName: Lid, "
      "GraphicEditingEnabled: false");
  other->AreaColor = CollisionArea::COLOR_DEPTH;
  const Ref<CollisionArea> clone = Area("");
  clone->CloneFrom(other);
  EXPECT_EQ(clone->TestType, AreaTestType::RADIUS);
  EXPECT_EQ(clone->BoxTestRect.BlPos, other->BoxTestRect.BlPos);
  EXPECT_EQ(clone->BoxTestRect.Size, Vector2(3, 4));
  EXPECT_EQ(clone->RadiusTestCircle.Center, Vector2(5, 6));
  EXPECT_EQ(clone->RadiusTestCircle.Radius, 7);
  EXPECT_EQ(clone->AreaName, "Lid");
  EXPECT_EQ(clone->AreaColor, CollisionArea::COLOR_DEPTH);
  EXPECT_FALSE(clone->GraphicEditingEnabled);
}

}  // namespace
}  // namespace kivo
