#include "engine/scene/application.h"
#include "support/scene_fixture.h"
#include "world/surfaces/world_surface.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::Step;

Ref<WorldSurface> AddSurface(std::string_view name, std::string_view kind) {
  return test::AddObjects(fmt::format("{{name: {}, from: world/base/surface, with: {{kind: {}}}}}", name, kind))
      ->GetComponent<WorldSurface>();
}

TEST(Surfaces, TheSceneHasIceWhileAnyIceSurfaceIsEnabled) {
  const Ref<WorldSurface> rink = AddSurface("Rink", "Ice");
  const Ref<WorldSurface> pond = AddSurface("Pond", "Ice");
  AddSurface("Floor", "Counter");
  Step();
  EXPECT_TRUE(WorldSurface::SceneContainsIceSurface);
  rink->GetObject()->SetActive(false);
  EXPECT_TRUE(WorldSurface::SceneContainsIceSurface);
  pond->SetEnabled(false);
  EXPECT_FALSE(WorldSurface::SceneContainsIceSurface);
  rink->GetObject()->SetActive(true);
  EXPECT_TRUE(WorldSurface::SceneContainsIceSurface);
  Destroy(rink->GetObject());
  Step();
  EXPECT_FALSE(WorldSurface::SceneContainsIceSurface);
}

TEST(Surfaces, OnlyWhatWasAttachedIsUncounted) {
  const Ref<WorldSurface> shelf = AddSurface("Shelf", "Shelf");
  const Ref<ComponentContainer> cup =
      test::AddObjects("{name: Cup, ComponentContainer: {}}")->GetComponent<ComponentContainer>();
  const Ref<ComponentContainer> jug =
      test::AddObjects("{name: Jug, ComponentContainer: {}}")->GetComponent<ComponentContainer>();
  Step();
  shelf->AttachThing(cup);
  // Attached and taken off again within one frame: its attach was never delivered.
  shelf->DetachThing(jug);
  shelf->DetachThing(cup);
  shelf->DetachThing(cup);
  EXPECT_EQ(shelf->AttachedThingsCount(), 0);
  shelf->AttachThing(jug);
  EXPECT_EQ(shelf->AttachedThingsCount(), 1);
  EXPECT_EQ(shelf->GetAttachedThings().Count(), 1);
}

}  // namespace
}  // namespace kivo
