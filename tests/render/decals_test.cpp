/*
 * Checks a decal mesh that has a fixed number of slots with four vertices each, filled in turn and
 * overwritten from the start when the last is used. Tests place decals on one object and read the
 * positions and texture coordinates back from the mesh that its filter holds.
 */
#include "render/decals/decals.h"

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "support/scene_fixture.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::ComponentAt;

class Stains : public testing::Test {
 protected:
  Stains() {
    test::AddObjects("{name: Shirt, MeshRenderer: {}}");
    decals = test::ObjectAt("Shirt")->AddComponent<Decals>();
    decals->Init(3);
    atlas = MakeAsset<Texture>(4, 4);
    // The sprite is the 2 x 2 part at (0, 2) of a 4 x 4 atlas, so its coordinates run from 0 to
    // 0.5 across and from 0.5 to 1 up.
    splash = MakeAsset<Sprite>(atlas, Rect(0, 2, 2, 2));
  }

  Decals::Decal Splash(Vector3 at) const {
    Decals::Decal decal;
    decal.position = at;
    decal.up = {0, 1, 0};
    decal.right = {1, 0, 0};
    decal.sprite = splash;
    decal.color = Color(1, 1, 1, 1);
    decal.size = Rect(0, 0, 2, 1);
    return decal;
  }

  const Mesh& Drawn() const { return *test::ObjectAt("Shirt")->GetComponent<MeshFilter>()->SharedMesh; }

  Ref<Decals> decals;
  Ref<Texture> atlas;
  Ref<Sprite> splash;
};

TEST_F(Stains, ADecalSpansItsScaledSizeAndShowsItsSpriteRegion) {
  ASSERT_EQ(Drawn().VertexCount(), 12);
  EXPECT_EQ(Drawn().Uv()[5], Vector2(0, 1)) << "free slots have the plain quad's coordinates";
  // Size 2 x 1 scaled by 0.5 is 1 x 0.5, centred on (3, 4): x runs from 2.5 to 3.5 and y from 3.75
  // to 4.25.
  const Decals::Decal placed = decals->Create(Splash({3, 4, 0}), 0.5f);
  EXPECT_EQ(placed.index, 0);
  EXPECT_FLOAT_EQ(placed.size.width, 1);
  EXPECT_EQ(Drawn().Vertices()[0], Vector3(2.5f, 3.75f, 0));
  EXPECT_EQ(Drawn().Vertices()[2], Vector3(3.5f, 4.25f, 0));
  EXPECT_EQ(Drawn().Uv()[0], Vector2(0, 1)) << "the sprite's top lies on the side against up";
  EXPECT_EQ(Drawn().Uv()[2], Vector2(0.5f, 0.5f));
  EXPECT_EQ(ComponentAt<MeshRenderer>("Shirt")->SharedMaterial()->MainTexture(), atlas);
}

TEST_F(Stains, TheRingOverwritesTheOldestAndARemovedSlotWaitsItsTurn) {
  const Decals::Decal first = decals->Create(Splash({1, 0, 0}), 1);
  const Decals::Decal second = decals->Create(Splash({2, 0, 0}), 1);
  decals->Remove(second);
  // The second decal owns vertices 4 to 7; removing it moves them to the origin.
  EXPECT_EQ(Drawn().Vertices()[4], Vector3());
  EXPECT_EQ(decals->Create(Splash({3, 0, 0}), 1).index, 2) << "not the removed slot";
  EXPECT_EQ(decals->Create(Splash({4, 0, 0}), 1).index, 0) << "the fourth of three takes the first slot";
  // The decal at x = 4 is 2 wide, so its left edge is at 4 - 1 = 3.
  EXPECT_NEAR(Drawn().Vertices()[0].x, 3, 1e-5f);

  Decals::Decal fading = first;
  // Reduce returns the changed decal and leaves its argument alone, so the result is passed on
  // each time; the first decal still prints alpha 1 below.
  for (int i = 0; i < 4; ++i) fading = decals->Reduce(fading, 0.25f);
  EXPECT_FLOAT_EQ(fading.color.a, 0);
  fading = decals->Reduce(fading, 0.25f);
  EXPECT_FLOAT_EQ(fading.color.a, -0.25f) << "not clamped";
  EXPECT_EQ(first.ToString(), "index-> 0position-> (1.0, 0.0, 0.0)alpha-> 1");
}

}  // namespace
}  // namespace kivo
