#include "core/items/item.h"
#include "core/items/test_items.h"
#include "scenes/world/zell_serialization.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"
#include "world/surfaces/world_surface.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::AddItem, test::Step;

/// A unit box stands on the shelf's top edge with its middle half a unit up.
constexpr float kRestingY = 0.5f;

// A drop ends on its goal, lands once and hops, also when it starts on the goal already.
TEST(Falling, EveryDropLandsOnItsGoalOnce) {
  test::AddCamera();
  ZellSerialization::IsLoaded = true;
  test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
  const Ref<WorldSurface> shelf =
      test::AddObjects("{name: Shelf, from: world/base/surface, with: {kind: Shelf}, at: [0, 0]}")
          ->GetComponent<WorldSurface>();
  Step();
  for (const float height : {0.5f, 1.0f, 2.5f, 4.2f}) {
    const Ref<Item> cup = AddItem({.name = "Cup", .object = fmt::format("at: [0.3, {}]", height)});
    Step();
    int landings = 0;
    cup->OnObjectLandedOnSurface.Add(cup.Get(), [&](const Ref<WorldSurface>& on) {
      EXPECT_EQ(on, shelf);
      ++landings;
    });
    cup->MoveToCollider({0.3f, 0}, Ref(&shelf->SurfaceCollider));
    for (int frame = 0; frame < 120 && cup->MovingToSurface; ++frame) Step();
    EXPECT_FALSE(cup->MovingToSurface) << height;
    EXPECT_EQ(landings, 1) << height;
    EXPECT_TRUE(cup->Falling) << "the landing hop, from " << height;
    Step(30);
    EXPECT_FALSE(cup->Falling) << height;
    EXPECT_NEAR(cup->Position().y, kRestingY, 1e-4f) << height;
    EXPECT_EQ(landings, 1) << height;
    Destroy(cup->GetObject());
    Step();
  }
}

}  // namespace
}  // namespace kivo
