/*
 * Checks that a helper puts clothes, features and whole looks on the right parts of a rig and
 * keeps the visibility of its layers straight. The helper finds its parts by object name, so the
 * fixture only has to create children with the expected names. Legs can be hidden by clothes and
 * by a surface independently, and the tests combine the two in different orders. The last test
 * builds a second, fuller rig and drives it through a feature hub from ids alone.
 */
#include <gtest/gtest.h>

#include "characters/limbs/arm_animator.h"
#include "characters/limbs/leg_animator.h"
#include "characters/rig/character_part_helper.h"
#include "characters/test_character.h"
#include "core/assets/character_feature_hub.h"
#include "creator/features/character_feature_asset.h"
#include "engine/base/enum_name.h"
#include "engine/base/strings.h"
#include "engine/graphics/renderer.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "support/expected_log.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Frames, test::Step;
using Category = CharacterFeatureCategoryEnum;
using Purpose = CharacterPartHelper::LegHidePurpose;

// Each call makes a new asset, so two features of the same category still count as different ones.
// The template argument is needed for the setters that take hair.
template <class Asset = CharacterFeatureAsset>
Ref<Asset> Feature(Category category, int frames = 7) {
  const Ref<Asset> asset = MakeAsset<Asset>();
  asset->Category = category;
  asset->FrontAnimation = Frames(frames);
  asset->BackAnimation = Frames(frames);
  return asset;
}

/// A rig whose parts the helper finds by their names.
class Rig : public testing::Test {
 protected:
  Rig() {
    test::AddCamera();
    const auto part = [](const char* name, std::string_view more = "") {
      return fmt::format("{{name: {}, MeshAnimator: {{}}, MeshRenderer: {{}}{}}},", name, more);
    };
    // Only the left trouser leg names its side; the right one relies on the default of its
    // LegAnimator.
    const std::string legs = part("LeftPant", ", LegAnimator: {Leg: Left}") + part("RightPant", ", LegAnimator: {}");
    test::AddObjects(fmt::format(
        "{{name: Body, CollisionArea: {{}}, ComponentContainer: {{DepthSorting: {{SortingType: Base, SortArea: .}}}}, "
        "CharacterPartHelper: {{}}, children: [{}{}{}{}{}{}{}{}{}{}{}{}{}{}]}}",
        legs, part("LeftSleeve", ", ArmAnimator: {}"), part("RightSleeve", ", ArmAnimator: {}"), part("LegLeftMesh"),
        part("LegLeftAccessory"), part("LegRightMesh"), part("LegRightAccessory"), part("ShirtFront"),
        part("ShirtBack"), part("Eyes"), part("HairFront"), part("HairBack"), part("Ears"), part("EarsAccessory")));
    helper = test::ComponentAt<CharacterPartHelper>("Body");
    Step();
  }

  // Looks at the renderer alone. Whether the animator on the same part is enabled is a separate
  // matter that the hair test checks by itself.
  static bool Shown(std::string_view part) {
    return test::ComponentAt<Renderer>(fmt::format("Body/{}", part))->IsEnabled();
  }
  // Puts the three layers of the left leg into one text, so a failed comparison shows the state of
  // all of them at once.
  static std::string LeftLeg() {
    return fmt::format("leg {} accessory {} pant {}", Shown("LegLeftMesh"), Shown("LegLeftAccessory"),
                       Shown("LeftPant"));
  }
  void Clothes(bool hidesLegs) {
    ClothingAnimations animations;
    animations.HidesLegs = hidesLegs;
    animations.LeftPantAnimation = Frames(2);
    helper->SetClothingAnimations(animations, true);
  }
  // Hides or shows the left leg for the surface's reason only, so a reason set by the clothes
  // stays in force. The flag is inverted because the helper asks whether the renderers are
  // enabled.
  void Surface(bool hidesLeft) {
    helper->TrySetLegRenderersEnabled(DirectionX::Left, !hidesLeft, Purpose::ParentSurfaceHidesLegs, false);
  }

  Ref<CharacterPartHelper> helper;
};

TEST_F(Rig, FindsItsPartsByName) {
  EXPECT_EQ(helper->LegLeftAnimator, test::ComponentAt<MeshAnimator>("Body/LegLeftMesh"));
  EXPECT_EQ(helper->PantLeftAnimator, test::ComponentAt<LegAnimator>("Body/LeftPant"));
  EXPECT_EQ(helper->SleeveRightAnimator, test::ComponentAt<ArmAnimator>("Body/RightSleeve"));
  // The fixture makes no nose, and a part that is missing simply stays empty.
  EXPECT_FALSE(helper->NoseAnimator);
  // Clothes have no part named after them and share the torso's animator.
  EXPECT_EQ(helper->GetPartAnimator(Category::Clothes), helper->TorsoAnimator);
  EXPECT_EQ(helper->GetPartAnimator(Category::Hair), helper->HairFrontAnimator);
  EXPECT_EQ(helper->GetPartAnimator(Category::LegLeft), helper->LegLeftAnimator);
  test::ExpectLog("77 hasn't been properly implemented yet!");
  EXPECT_FALSE(helper->GetPartAnimator(static_cast<Category>(77)));
}

// The leg and its accessory show only when neither the clothes nor the surface hides them. The
// trouser leg follows the surface alone, which is why it stays visible over a leg hidden by
// clothes.
TEST_F(Rig, ATrouserLegHidesExactlyWhileASurfaceHidesItsSide) {
  Clothes(true);
  EXPECT_EQ(LeftLeg(), "leg false accessory false pant true");
  Surface(true);
  EXPECT_EQ(LeftLeg(), "leg false accessory false pant false");
  // Taking the hiding clothes off must not reveal a leg that the surface still hides.
  Clothes(false);
  EXPECT_EQ(LeftLeg(), "leg false accessory false pant false");
  Surface(false);
  EXPECT_EQ(LeftLeg(), "leg true accessory true pant true");

  // The same two reasons in the other order: putting clothes on and off again in between must not
  // cancel the surface's.
  Surface(true);
  Clothes(true);
  Clothes(false);
  EXPECT_EQ(LeftLeg(), "leg false accessory false pant false");
  Surface(false);
  EXPECT_EQ(LeftLeg(), "leg true accessory true pant true");
  // Everything so far was asked of the left side, so the right leg must still be visible.
  EXPECT_TRUE(Shown("LegRightMesh"));

  Surface(true);
  Clothes(true);
  // ShowLegs drops both reasons at once, although neither was taken back by the one that set it.
  helper->ShowLegs();
  EXPECT_EQ(LeftLeg(), "leg true accessory true pant true");
}

TEST_F(Rig, NewClothesPutTheirLayersOnTheFrameOfTheLimbsPose) {
  // The limb sits before it has any clothes. The layer put on afterwards must start at frame 1,
  // the sitting one, and not at 0.
  helper->PantLeftAnimator->Animate(LegAnimator::LegStateEnum::Sitting);
  Clothes(false);
  EXPECT_EQ(helper->PantLeftAnimator->GetClothingAnimator()->CurrentIndex(), 1);
  EXPECT_FALSE(helper->ShirtFrontAnimator->Animation());
}

TEST_F(Rig, TheSameFeatureKeepsItsFrameAndAForeignOneIsRefused) {
  const Ref<CharacterFeatureAsset> eyes = Feature(Category::Eyes);
  helper->SetEyes(eyes);
  // Frame 3 serves as a marker: it survives setting the same asset again, and another asset of the
  // same category resets it to 0.
  helper->EyesAnimator->Jump(3);
  helper->SetEyes(eyes);
  EXPECT_EQ(helper->EyesAnimator->CurrentIndex(), 3);
  helper->SetEyes(Feature(Category::Eyes));
  EXPECT_EQ(helper->EyesAnimator->CurrentIndex(), 0);

  test::ExpectLog("Trying to set a");
  // A feature of the wrong category is logged and the eyes keep what they had. Passing null, in
  // contrast, clears them.
  helper->SetEyes(Feature(Category::Mouth));
  EXPECT_NE(helper->EyesAnimator->Animation(), nullptr);
  helper->SetEyes(nullptr);
  EXPECT_FALSE(helper->EyesAnimator->Animation());
}

TEST_F(Rig, ALimbDrawnForTheOtherSideIsMirrored) {
  const Ref<CharacterFeatureAsset> right = Feature(Category::LegRight);
  // A right leg worn on the left side gets an x scale of -1. The same asset is unmirrored on its
  // own side, so the flip belongs to the part and not to the feature.
  helper->SetLegLeft(right);
  EXPECT_EQ(helper->LegLeftAnimator->GetObject()->LocalScale().x, -1);
  helper->SetLegRight(right);
  EXPECT_EQ(helper->LegRightAnimator->GetObject()->LocalScale().x, 1);
  // A matching leg must take the mirroring back, or it would inherit the flip from the one before.
  helper->SetLegLeft(Feature(Category::LegLeft));
  EXPECT_EQ(helper->LegLeftAnimator->GetObject()->LocalScale().x, 1);
}

TEST_F(Rig, HairThatHidesTheEarsHidesThemUntilOtherHairComes) {
  const auto hair = Feature<CharacterFeatureHairAsset>(Category::Hair);
  hair->HidesEars = true;
  helper->SetHair(hair);
  EXPECT_FALSE(Shown("Ears"));
  EXPECT_FALSE(Shown("EarsAccessory"));
  // Hiding the ears switches off their animator as well as their renderer.
  EXPECT_FALSE(helper->EarsAnimator->IsEnabled());
  helper->SetHair(Feature<CharacterFeatureHairAsset>(Category::Hair));
  EXPECT_TRUE(Shown("Ears"));
  EXPECT_TRUE(Shown("EarsAccessory"));

  // Gives the ears an animation, so that the check for an empty one below has something to prove.
  helper->SetEars(Feature(Category::Ears));
  helper->HideHairAndEars();
  EXPECT_FALSE(helper->HairFrontAnimator->Animation());
  EXPECT_FALSE(helper->HairBackAnimator->Animation());
  EXPECT_FALSE(helper->EarsAnimator->Animation());
  // HideHairAndEars works by emptying the animations. The ears' animator stays enabled, unlike
  // under hair that hides them.
  EXPECT_TRUE(helper->EarsAnimator->IsEnabled());
}

TEST_F(Rig, ClothesWithoutATemplateStripTheBody) {
  // Starts with trousers on and the legs hidden, so that stripping has both to undo.
  Clothes(true);
  helper->SetClothes(MakeAsset<CharacterFeatureClothesAsset>());
  EXPECT_FALSE(helper->PantLeftAnimator->GetClothingAnimator()->Animation());
  EXPECT_EQ(LeftLeg(), "leg true accessory true pant true");
}

// Every id of a look that a part shows reaches the part of its own category, front and back.
TEST_F(Rig, ALookShowsEachOfItsFeaturesOnItsPart) {
  std::string parts;
  for (const std::string& name :
       Split("Blush Eyebrows EyebrowsAccessory Eyes Freckles Mouth Nose NoseAccessory Wrinkles Scar LegLeftMesh "
             "LegLeftAccessory LegRightMesh LegRightAccessory ArmLeftMesh ArmLeftAccessory ArmRightMesh "
             "ArmRightAccessory HairFront HairBack HairFacialFront HairFacialBack Torso TorsoBack TorsoAccessory Head "
             "Ears EarsAccessory",
             ' ')) {
    parts += fmt::format("{{name: {}, MeshAnimator: {{}}, MeshRenderer: {{}}}}, ", name);
  }
  test::AddObjects(fmt::format("{{name: Whole, CharacterPartHelper: {{}}, children: [{}]}}", parts));
  const Ref<CharacterPartHelper> whole = test::ComponentAt<CharacterPartHelper>("Whole");

  // One feature of each category that a part shows, numbered after it.
  std::vector<std::string> items;
  CharacterFeatureSet look;
  // The loop relies on the enum's order: the categories before Clothes are those with a part to
  // show. Each id is 100 plus the category's number, so an expected feature can be worked out from
  // its category.
  for (int at = 0; at < static_cast<int>(Category::Clothes); ++at) {
    const auto category = static_cast<Category>(at);
    // Hair and beard features are made as the hair asset type, the others as the general one.
    const bool hair = category == Category::Hair || category == Category::Beard;
    items.push_back(fmt::format("features/{}", at));
    test::AddResource(items.back(), fmt::format("{{{}: {{ID: {}, Category: {}}}}}",
                                                hair ? "CharacterFeatureHairAsset" : "CharacterFeatureAsset", 100 + at,
                                                EnumName(category)));
    look.SetFeatureByCategory(category, 100 + at);
  }
  test::AddResource(CharacterFeatureHub::RESOURCE_PATH,
                    fmt::format("{{CharacterFeatureHub: {{items: [{}]}}}}", Join(items, ", ")));
  const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
  for (int at = 0; at < static_cast<int>(Category::Clothes); ++at) {
    const Ref<CharacterFeatureAsset> feature = hub->GetCharacterFeature(100 + at);
    // The resource text gives only an id and a category, so the animations are added here, before
    // the look is applied and hands them to the parts.
    feature->FrontAnimation = Frames(2);
    feature->BackAnimation = Frames(2);
  }
  Step();

  whole->ApplyFeatureSet(look, false);
  for (int at = 0; at < static_cast<int>(Category::Clothes); ++at) {
    const auto category = static_cast<Category>(at);
    // Compares the animation itself, so a feature that landed on a neighbouring part would fail
    // even though all have two frames.
    EXPECT_EQ(whole->GetPartAnimator(category)->Animation(), hub->GetCharacterFeature(100 + at)->FrontAnimation)
        << EnumName(category);
  }
  // The back layers have no category of their own here. They are filled from the BackAnimation of
  // the feature whose front is shown, so the torso's id also dresses the torso's back.
  EXPECT_EQ(whole->TorsoBackAnimator->Animation(), hub->GetCharacterFeature(100 + int(Category::Torso))->BackAnimation);
  EXPECT_EQ(whole->HairBackAnimator->Animation(), hub->GetCharacterFeature(100 + int(Category::Hair))->BackAnimation);
  EXPECT_EQ(whole->FacialHairBackAnimator->Animation(),
            hub->GetCharacterFeature(100 + int(Category::Beard))->BackAnimation);

  // An id of clothes that names a feature of another kind is refused.
  look.ClothingID = 100 + int(Category::Head);
  // Unlike the setter for the eyes, which logs a wrong category and carries on, this mismatch
  // throws.
  EXPECT_THROW(whole->ApplyFeatureSet(look, false), Exception);
}

}  // namespace
}  // namespace kivo
