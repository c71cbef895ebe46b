/*
 * Casts rays and a box down through three colliders and checks which are hit, in what order and
 * where.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

TEST(Casts, HitNearestFirstByLayerAndFollowMovesAtOnce) {
  test::AddObjects(R"(
- {name: Floor, layer: 14, BoxCollider: {Size: [20, 2]}}
- {name: Roof, layer: 8, at: [0, 5], PolygonCollider: {Points: [[-2, 0], [2, 0], [0, 2]]}}
- {name: Ghost, layer: 2, at: [0, 3], BoxCollider: {}}
)");
  const Vector2 down(0, -1);
  const List<RaycastHit> hits = Physics::RaycastAll({1, 10}, down);
  ASSERT_EQ(hits.Count(), 2);
  // At x 1 Roof's slope from (2, 0) to (0, 2) is 1 high, and Roof stands at 5: the hit is at 6.
  EXPECT_NEAR(hits[0].Point.y, 6, 1e-4f);
  EXPECT_EQ(hits[1].Collider->Name(), "Floor");
  EXPECT_EQ(Physics::Raycast({1, 10}, down, kInfinity, 1 << 14).Distance, 9);
  EXPECT_FALSE(Physics::Raycast({1, 10}, down, 3));
  EXPECT_EQ(Physics::Raycast({5, 0.5f}, down).Point, Vector2(5, 0.5f));
  EXPECT_EQ(Physics::BoxCast({2.4f, 10}, {1, 1}, 0, down).Collider->Name(), "Roof");

  test::ObjectAt("Roof")->SetPosition({9, 5, 0});
  // No step runs after the move. The ray also passes Ghost at x 0, whose layer 2 is left out
  // without a mask.
  EXPECT_EQ(Physics::Raycast({0, 10}, down).Collider->Name(), "Floor");
}

}  // namespace
}  // namespace kivo
