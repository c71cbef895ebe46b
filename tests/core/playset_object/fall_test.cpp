#include <gtest/gtest.h>

#include "core/items/item.h"
#include "core/items/test_items.h"
#include "scenes/world/zell_serialization.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"
#include "world/surfaces/world_surface.h"

namespace kivo {
namespace {

using test::AddItem, test::Step;

/// A unit box stands on the shelf's top edge with its middle half a unit up.
constexpr float kRestingY = 0.5f;

// Drops as play does, inside a frame, so that the surface learns of the thing before it lands.
Routine DropOnto(Ref<Item> cup, Ref<WorldSurface> shelf) {
  co_await NextFrame();
  cup->MoveToCollider({0.3f, 0}, Ref(&shelf->SurfaceCollider));
}

// A drop ends on its goal, lands once and hops, also when it starts on the goal already, and also on a shelf that
// reacts to landings and passes the news on itself.
TEST(Falling, EveryDropLandsOnItsGoalOnce) {
  test::AddCamera();
  ZellSerialization::IsLoaded = true;
  test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
  const Ref<WorldSurface> shelf =
      test::AddObjects("{name: Shelf, from: world/base/surface, with: {kind: Shelf}, at: [0, 0]}")
          ->GetComponent<WorldSurface>();
  Step();
  int heard_by_shelf = 0;
  for (const bool reacting : {false, true}) {
    if (reacting) shelf->OnObjectLandedOnThis.Add(shelf.Get(), [&](Ref<ComponentContainer>) { ++heard_by_shelf; });
    for (const float height : {0.5f, 1.0f, 2.5f, 4.2f}) {
      SCOPED_TRACE(fmt::format("from {}, {}", height, reacting ? "reacting" : "plain"));
      const Ref<Item> cup = AddItem({.name = "Cup", .object = fmt::format("at: [0.3, {}]", height)});
      Step();
      int landings = 0;
      cup->OnObjectLandedOnSurface.Add(cup.Get(), [&](const Ref<WorldSurface>& on) {
        EXPECT_EQ(on, shelf);
        ++landings;
      });
      heard_by_shelf = 0;
      cup->StartRoutine(DropOnto(cup, shelf));
      Step();
      ASSERT_TRUE(cup->MovingToSurface);
      for (int frame = 0; frame < 120 && cup->MovingToSurface; ++frame) Step();
      EXPECT_FALSE(cup->MovingToSurface);
      EXPECT_EQ(landings, 1);
      EXPECT_EQ(heard_by_shelf, reacting ? 1 : 0);
      EXPECT_TRUE(cup->Falling) << "the landing hop";
      Step(30);
      EXPECT_FALSE(cup->Falling);
      EXPECT_NEAR(cup->Position().y, kRestingY, 1e-4f);
      EXPECT_EQ(landings, 1);
      Destroy(cup->GetObject());
      Step();
    }
  }
}

}  // namespace
}  // namespace kivo
