/*
 * Dresses a wearer in garments and checks both sides of it: what the garment and the clothing spot
 * record, and what the character's rig shows. A garment's object is hidden while worn, and its
 * animations are displayed by the rig instead. The fixture keeps one wearer and her spot, makes
 * garments on demand and runs a frame after each dressing so that late events arrive. Further
 * tests cover refusals, skates, glowing and the copying of a garment's layers.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "characters/rig/character_part_helper.h"
#include "characters/spots/clothing_spot.h"
#include "characters/test_wearer.h"
#include "core/containers/container.h"
#include "engine/base/enum_name.h"
#include "render/animation/mesh_animator.h"
#include "render/effects/glow_in_the_dark.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "world/collision/collision_area.h"

namespace kivo {
namespace {

using test::Step;
using Tag = Clothing::ClothesTagEnum;

class Dressing : public testing::Test {
 protected:
  Dressing() {
    test::AddCamera();
    test::AddCharacterSurroundings();
    wearer = test::AddWearer("Ann");
    spot = wearer->MyClothingSpot;
    Step();
  }

  // The doubled braces are literal ones for the formatter, so the defaults give
  // "ClothingComponent: {Enabled: true, ClothesTag: None, ForBabies: false}". A shirt look is
  // added so that the rig has something to show, and the child container lets a test make the
  // garment count as full.
  static Ref<Item> Garment(std::string_view name, Tag tag = Tag::None, bool forBabies = false) {
    const Ref<Item> garment =
        test::AddItem({.name = name,
                       .item = fmt::format("ClothingComponent: {{Enabled: true, ClothesTag: {}, ForBabies: {}}}",
                                           EnumName(tag), forBabies),
                       .children = "{name: Box, Container: {Owner: ..}}"});
    garment->ClothingComponent.ShirtAnimation = test::Look();
    Step();
    return garment;
  }

  /// Dresses, and lets the late attach event arrive.
  bool Dress(const Ref<Item>& garment) {
    const bool dressed = garment->ClothingComponent.Dress();
    Step();
    return dressed;
  }

  // The lower edge of the box the wearer stands on, which skates push down.
  float BoxBottom() const { return wearer->GroundBox()->BoxTestRect.BlPos.y; }
  // Reads what the rig displays, not what the garment carries, so it is null when the shirt is not
  // drawn.
  Ref<MeshAnimationAsset> ShirtShown() const { return wearer->CharacterPartHelper->ShirtFrontAnimator->Animation(); }

  Ref<Character> wearer;
  Ref<ClothingSpot> spot;
};

TEST_F(Dressing, AGarmentIsWornThroughTheRigAndTheOldOneDrops) {
  const Ref<Item> shirt = Garment("Shirt");
  const Ref<Item> dress = Garment("Dress");
  ASSERT_TRUE(Dress(shirt));
  EXPECT_TRUE(shirt->ClothingComponent.IsWorn);
  EXPECT_EQ(spot->CurrentClothingObject, shirt->GetObject());
  // The garment's own object is switched off while worn; without that it would be drawn a second
  // time beside the rig.
  EXPECT_FALSE(shirt->GetObject()->ActiveSelf());
  EXPECT_EQ(ShirtShown(), shirt->ClothingComponent.ShirtAnimation);

  // Putting on the second garment must release the first completely: no longer worn, visible again
  // and no longer a child of the spot.
  ASSERT_TRUE(Dress(dress));
  EXPECT_EQ(spot->CurrentClothingObject, dress->GetObject());
  EXPECT_FALSE(shirt->ClothingComponent.IsWorn);
  EXPECT_TRUE(shirt->GetObject()->ActiveSelf());
  EXPECT_NE(shirt->GetObject()->Parent(), spot->GetObject());
  EXPECT_EQ(ShirtShown(), dress->ClothingComponent.ShirtAnimation);
}

TEST_F(Dressing, OnlyWhatFitsAnAwakeWearerIsPutOn) {
  // Three separate reasons for a refusal: a garment for babies, a disabled spot, and a garment
  // with something in its container.
  EXPECT_FALSE(Dress(Garment("Romper", Tag::None, true)));
  spot->Disable();
  EXPECT_FALSE(Dress(Garment("Coat")));
  // Enabled again so that the full container is the only thing left that can cause the next
  // refusal.
  spot->Enable();
  const Ref<Item> full = Garment("Basket");
  full->MyContainers[0]->HasContent = true;
  EXPECT_FALSE(Dress(full));
  EXPECT_FALSE(spot->CurrentClothingObject);
}

TEST_F(Dressing, AGarmentTheBodyDoesNotShowIsWornUnseen) {
  // The spot skips drawing garments with this tag but still takes them, so the garment is recorded
  // as worn while the rig shows no shirt.
  spot->DontRenderTag = Tag::Skeleton;
  ASSERT_TRUE(Dress(Garment("Bones", Tag::Skeleton)));
  EXPECT_TRUE(spot->CurrentClothingObject);
  EXPECT_FALSE(ShirtShown());
}

TEST_F(Dressing, SkatesLowerTheGroundBoxExactlyWhileTheyAreWorn) {
  // Measured before any dressing, so the checks compare against the wearer's own box and not a
  // fixed number.
  const float bottom = BoxBottom();
  const Ref<Item> skates = Garment("Skates", Tag::IceSkates);
  // Put on a body that wore nothing, as a loaded one does.
  ASSERT_TRUE(Dress(skates));
  EXPECT_NEAR(BoxBottom(), bottom - 0.11f, 1e-5f);
  // Changing one pair for another must not add up: the box stays 0.11 lower, not 0.22, so the old
  // pair's offset is taken back as the new one's is applied.
  ASSERT_TRUE(Dress(Garment("More skates", Tag::IceSkates)));
  EXPECT_NEAR(BoxBottom(), bottom - 0.11f, 1e-5f);
  ASSERT_TRUE(Dress(Garment("Jumper")));
  EXPECT_NEAR(BoxBottom(), bottom, 1e-5f);
  ASSERT_TRUE(Dress(skates));
  // Resetting the spot is another way out of the skates, and it has to raise the box just as
  // changing clothes does.
  spot->Reset();
  EXPECT_NEAR(BoxBottom(), bottom, 1e-5f);
}

TEST_F(Dressing, AGlowingGarmentLightsTheRigAndKeepsItsGlowWhenSavedButNotWhenPooled) {
  const Ref<Item> glowing = Garment("Glowing", Tag::GlowInTheDark);
  // The tag alone does not add the glow component to a garment built this way, so it is set up
  // explicitly before dressing.
  Clothing::SetUpGlowInTheDark(glowing);
  ASSERT_TRUE(Dress(glowing));
  // The rig has a glow component of its own on the shirt animator, separate from the garment's.
  // Dressing switches this one on.
  const Ref<GlowInTheDark> rigGlow = wearer->CharacterPartHelper->ShirtFrontAnimator->GetComponent<GlowInTheDark>();
  EXPECT_TRUE(rigGlow->IsEnabled());

  Clothing::SerializableClothing record;
  // Saving only reads: the record notes the tag and that the garment is worn, while the live
  // garment keeps its glow component enabled.
  record.Save(glowing->ClothingComponent, *glowing);
  EXPECT_TRUE(record.IsClothing);
  EXPECT_TRUE(record.IsWorn);
  EXPECT_EQ(record.ClothesTag, Tag::GlowInTheDark);
  ASSERT_TRUE(glowing->GetComponent<GlowInTheDark>());
  EXPECT_TRUE(glowing->GetComponent<GlowInTheDark>()->IsEnabled());

  // The rig's component stays in place and is only disabled, so the same reference can be checked
  // after the change.
  ASSERT_TRUE(Dress(Garment("Plain")));
  EXPECT_FALSE(rigGlow->IsEnabled());
  glowing->ClothingComponent.RemoveGlow();
  // The removed component is looked for only after a frame has run.
  Step();
  EXPECT_FALSE(glowing->GetComponent<GlowInTheDark>());
}

TEST_F(Dressing, AGarmentMadeDuringPlayLightsOnlyWhenItGlows) {
  const Ref<Item> glowing = Garment("Glowing", Tag::GlowInTheDark);
  const Ref<Item> plain = Garment("Plain");
  ASSERT_FALSE(glowing->GetComponent<GlowInTheDark>());
  // The tag decides here: the sync adds an enabled glow to the garment tagged GlowInTheDark and
  // adds nothing to the plain one.
  glowing->SyncLoadStateWhenInstantiated();
  plain->SyncLoadStateWhenInstantiated();
  ASSERT_TRUE(glowing->GetComponent<GlowInTheDark>());
  EXPECT_TRUE(glowing->GetComponent<GlowInTheDark>()->IsEnabled());
  EXPECT_FALSE(plain->GetComponent<GlowInTheDark>());
}

// A garment's look names each of its six layers once, and a garment given a look keeps each layer where it wears it.
TEST_F(Dressing, AGarmentsLookCarriesEachLayerToItsPlaceAndBack) {
  const Ref<Item> coat = Garment("Coat", Tag::HideLegs);
  Clothing& clothing = coat->ClothingComponent;
  List<Ref<MeshAnimationAsset>> layers;
  // Six different looks, so that two layers exchanged anywhere on the way would be noticed.
  for (int i = 1; i <= 6; ++i) layers.Add(test::Look(i));
  // Assigned through tied references, pairing by position: shirt, back, left sleeve, left pant,
  // right sleeve, right pant. The comparison further down uses the same order and must be kept in
  // step with it.
  std::tie(clothing.ShirtAnimation, clothing.BackClothesAnimation, clothing.LeftSleeveAnimation,
           clothing.LeftPantAnimation, clothing.RightSleeveAnimation, clothing.RightPantAnimation) =
      std::tie(layers[0], layers[1], layers[2], layers[3], layers[4], layers[5]);

  const ClothingAnimations look = clothing.GetClothingAnimations();
  EXPECT_EQ(look.ShirtFrontAnimation, layers[0]);
  EXPECT_EQ(look.ShirtBackAnimation, layers[1]);
  EXPECT_EQ(look.LeftSleeveAnimation, layers[2]);
  EXPECT_EQ(look.LeftPantAnimation, layers[3]);
  EXPECT_EQ(look.RightSleeveAnimation, layers[4]);
  EXPECT_EQ(look.RightPantAnimation, layers[5]);
  // This flag is worked out from the HideLegs tag, as the untagged shirt on the next line shows by
  // coming out false.
  EXPECT_TRUE(look.HidesLegs);
  EXPECT_FALSE(Garment("Shirt")->ClothingComponent.GetClothingAnimations().HidesLegs);

  Clothing& other = Garment("Other")->ClothingComponent;
  other.SetClothingAnimations(look);
  EXPECT_EQ(std::tie(other.ShirtAnimation, other.BackClothesAnimation, other.LeftSleeveAnimation,
                     other.LeftPantAnimation, other.RightSleeveAnimation, other.RightPantAnimation),
            std::tie(layers[0], layers[1], layers[2], layers[3], layers[4], layers[5]));
  EXPECT_EQ(other.ClothesTag, Tag::None) << "the tag that hides the legs is the garment's own";
}

}  // namespace
}  // namespace kivo
