/*
 * Checks how a pool hands out garments by template path and takes them back. A request is served
 * by a parked garment of the same template or by a blank that is turned into the wanted one; a
 * returned garment is parked under the pool's own transform and kept for reuse. The fixture sets
 * up two templates, a shirt for babies and a coat, and the tests follow garments through handing
 * out, parking, clearing and running out.
 */
#include <gtest/gtest.h>

#include "characters/pools/clothes_pool.h"
#include "characters/test_wearer.h"
#include "core/containers/container.h"
#include "core/items/test_items.h"
#include "engine/physics/collider.h"
#include "support/fingers.h"

namespace kivo {
namespace {

class Clothes : public testing::Test {
 protected:
  // The blank is registered before the pool is created, because the pool names it as its
  // blueprint. LoadPoolClothes comes last, since it needs the pool instance and its cache to
  // exist.
  Clothes() {
    test::AddCamera();
    test::AddResource("garments/blank",
                      test::ItemYaml({.name = "Blank", .item = "ClothingComponent: {Enabled: false}"}));
    test::AddObjects(
        "{name: Pool, ClothesPool: {clothesBlueprint: garments/blank, clothesPoolCache: {ClothesPoolCache: "
        "{PooledClothes: [{PrefabPath: garments/shirt.yaml, Name: shirt, ForBabies: true},"
        " {PrefabPath: garments/coat, Name: coat}]}}}}");
    pool = ClothesPool::Instance();
    ClothesPool::LoadPoolClothes();
  }

  Ref<Item> Get(const std::string& path) const { return pool->GetClothes(path)->GetComponent<Item>(); }
  // A garment counts as parked purely by its parent, so one that is handed out must have left the
  // pool's transform.
  bool Parked(const Ref<Item>& garment) const { return garment->GetObject()->Parent() == pool->ClothesTransform; }

  Ref<ClothesPool> pool;
};

TEST_F(Clothes, AReturnedGarmentComesBackAsItWasAndABlankIsMorphedFirst) {
  const Ref<Item> shirt = Get("garments/shirt.yaml");
  EXPECT_EQ(shirt->Name(), "shirt");
  EXPECT_TRUE(shirt->ClothingComponent.Enabled) << "the blank is dressed as none, what it turns into is a garment";
  EXPECT_TRUE(shirt->ClothingComponent.ForBabies);
  EXPECT_FALSE(shirt->GetObject()->Parent());

  pool->ReturnClothes(shirt, false);
  EXPECT_TRUE(Parked(shirt));
  // The coat is asked for while only a shirt is parked, so it has to come from a blank and the
  // shirt stays where it is. The next request, for a shirt, then finds that very object again.
  EXPECT_EQ(Get("garments/coat")->Name(), "coat");
  EXPECT_TRUE(Parked(shirt)) << "a blank goes before a parked garment of another template";
  EXPECT_EQ(Get("garments/shirt.yaml"), shirt);
  EXPECT_FALSE(Parked(shirt));
}

TEST_F(Clothes, AGarmentTakesItsRuleForBabiesItsLayersAndItsBoxAndIsDescribedWithThemAndItsTag) {
  // The child holds both the collider and the container, so the box that the pool resizes is
  // reached through the garment's container.
  const Ref<Item> sailor = test::AddItem({.name = "Sailor",
                                          .item = "ClothingComponent: {ClothesTag: Skeleton}",
                                          .children = "{name: Box, BoxCollider: {}, Container: {Owner: ..}}"});
  // A blank is dressed as none until it turns into a garment.
  sailor->ClothingComponent.Enabled = false;
  // No tag is set in this description, so the Skeleton tag read back at the end can only be the
  // garment's own, which dressing left alone.
  PooledClothes pooled;
  pooled.ForBabies = true;
  pooled.BoxCollider2dOffset = {1, 2};
  pooled.BoxCollider2dSize = {3, 4};
  pooled.ClothingAnimations.LeftPantAnimation = test::Look();
  pooled.DressGarment(*sailor);
  EXPECT_TRUE(sailor->ClothingComponent.Enabled);
  EXPECT_EQ(sailor->ClothingComponent.LeftPantAnimation, pooled.ClothingAnimations.LeftPantAnimation);
  // Stops the test before the list is indexed, as an empty list would make the next line invalid.
  ASSERT_FALSE(sailor->MyContainers.empty());
  const Ref<BoxCollider> box = sailor->MyContainers[0]->GetCollider2D();
  ASSERT_TRUE(box);
  EXPECT_TRUE(sailor->ClothingComponent.ForBabies);
  EXPECT_EQ(box->Offset, Vector2(1, 2));
  EXPECT_EQ(box->Size, Vector2(3, 4));

  // Goes the other way, from a garment to a description, and must give back the values that were
  // just applied.
  const PooledClothes described = PooledClothes::Describe(sailor);
  EXPECT_EQ(described.ClothesTag, Clothing::ClothesTagEnum::Skeleton);
  EXPECT_TRUE(described.ForBabies);
  EXPECT_EQ(described.BoxCollider2dOffset, Vector2(1, 2));
  EXPECT_EQ(described.BoxCollider2dSize, Vector2(3, 4));
}

TEST_F(Clothes, AGarmentHandedOutGoesWithTheOpenScene) {
  const Ref<Item> shirt = Get("garments/shirt.yaml");
  // The flag flips with ownership: a garment out in the scene is unloaded with it, while a parked
  // one has to survive a scene change to be reused.
  EXPECT_FALSE(shirt->GetObject()->IsKeptAcrossScenes());
  pool->ReturnClothes(shirt, false);
  EXPECT_TRUE(shirt->GetObject()->IsKeptAcrossScenes());
  EXPECT_FALSE(Get("garments/shirt.yaml")->GetObject()->IsKeptAcrossScenes()) << "taken back from the parked ones";
}

TEST_F(Clothes, OfTwoParkedTwinsTheLaterIsTakenBack) {
  const Ref<Item> first = Get("garments/coat");
  const Ref<Item> second = Get("garments/coat");
  // Both are requested before either is returned, so they must be two bodies; otherwise the order
  // tested below would mean nothing.
  ASSERT_NE(first, second);
  pool->ReturnClothes(first, false);
  pool->ReturnClothes(second, false);
  EXPECT_EQ(Get("garments/coat"), second);
  // With the later twin out again, the next request is not served by the earlier one, which
  // remains parked.
  const Ref<Item> third = Get("garments/coat");
  EXPECT_NE(third, first);
  EXPECT_TRUE(Parked(first));
}

TEST_F(Clothes, ClearingTheCacheLeavesOnlyBlanks) {
  const Ref<Item> coat = Get("garments/coat");
  pool->ReturnClothes(coat, false);
  // Clearing turns the parked coat back into a blank under the default name. It stays parked, and
  // the next coat is made from another body.
  pool->ClearCache();
  EXPECT_EQ(coat->Name(), ClothesPool::DEFAULT_CLOTHES_NAME);
  EXPECT_NE(Get("garments/coat"), coat);
  EXPECT_TRUE(Parked(coat));
}

TEST_F(Clothes, MoreGarmentsThanThePoolHoldsStillGetABody) {
  List<Ref<Item>> worn;
  // The loop includes the limit itself, so it asks for one garment more than the pool's maximum.
  // None is returned in between, so the last must be a new body and not the first one taken from
  // its wearer.
  for (int i = 0; i <= ClothesPool::MAX_CLOTHES_AMOUNT; ++i) worn.Add(Get("garments/coat"));
  EXPECT_EQ(worn.back()->Name(), "coat");
  EXPECT_NE(worn.back(), worn.front());
}

TEST_F(Clothes, AnUnknownGarmentIsRefusedByName) {
  // Caught by hand rather than with a throw assertion, so that the message can be checked to
  // contain the requested path; FAIL covers the case where nothing is thrown.
  try {
    Get("garments/hat");
    FAIL() << "made a garment without a description";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), "Clothes garments/hat is missing pool version of itself!");
  }
}

}  // namespace
}  // namespace kivo
