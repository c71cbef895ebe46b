/*
 * Checks the palette of the creator from its models up to its rows of pooled buttons. Scene text
 * sets up a disabled creator, whose front feature set tells the items what is worn and what age
 * the character has. An item answers with a feature set that describes a change: 0 leaves a field
 * alone and -1 takes a feature off. ApplyFeatureSet merges such a change into the front set, from
 * which selection marks and the colour slider follow. The tests of the controller enter categories
 * through the creator, so the creator, the hubs and the palette have to exist first.
 */
#include <gtest/gtest.h>

#include "core/assets/avatar_color_swatch_hub.h"
#include "core/assets/character_feature_hub.h"
#include "core/audio/sound_fixture.h"
#include "creator/features/character_feature_asset.h"
#include "creator/menu/avatar_feature_category.h"
#include "creator/palette/avatar_color_slider.h"
#include "creator/palette/avatar_palette_controller.h"
#include "creator/palette/avatar_palette_items.h"
#include "creator/screens/avatar_interface_manager.h"
#include "engine/base/enum_name.h"
#include "engine/data/resources.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using Category = CharacterFeatureCategoryEnum;

// The same IDs stand as defaults in the scene text of AddCreator, so the two places have to change
// together.
constexpr int kArm = 17001, kBabyArm = 17004, kLeg = 13001, kBabyLeg = 13003, kWrinkles = 25001;

/// A creator that is not started: what the palette's models read of it, the front set and the defaults.
Ref<AvatarInterfaceManager> AddCreator() {
  test::AddObjects("{from: scenes/base/screen}");
  test::AddObjects(R"(
- {name: UI, KivoUIManager: {}}
- {name: InterfaceTouches, CollisionArea: {TestType: NONE}, ZellUITouchInputParser: {}, ZellUITouches: {}}
- name: Creator
  AvatarInterfaceManager: {enabled: false, DefaultArmID: 17001, DefaultLegID: 13001, DefaultBabyArmID: 17004,
                           DefaultBabyLegID: 13003, DefaultWrinklesID: 25001}
)");
  return AvatarInterfaceManager::Instance();
}

// The ID is part of the path, so features with different IDs never replace each other among the
// resources. The category goes in as the enum's name, which is what the asset's text holds.
Ref<CharacterFeatureAsset> Feature(int id, Category category) {
  const std::string path = "f/" + std::to_string(id);
  test::AddResource(path, "CharacterFeatureAsset: {ID: " + std::to_string(id) +
                              ", Category: " + std::string(EnumName(category)) + "}");
  return Resources::Load<CharacterFeatureAsset>(path);
}

// One item serves the whole table, so it has to read the age and the worn limbs afresh at each
// GetFeatureSet rather than keep them from its construction.
TEST(PaletteItems, ALimbGoesRightBothLeftAndBackToTheDefaultsOfTheCharactersAge) {
  const Ref<AvatarInterfaceManager> creator = AddCreator();
  AvatarFeatureSet& front = creator->frontFeatureSet->Value;
  struct Case {
    AgeSetting age;
    int left, right;
    int newLeft, newRight;  // 0: unchanged
  };
  // An arm that is no default of any age, so a result of 17003 can only come from the item itself.
  constexpr int kArmFeature = 17003;
  const Case cases[] = {
      {AgeSetting::Adult, kArm, kArm, 0, kArmFeature},         // neither: the right one takes it
      {AgeSetting::Adult, kArm, kArmFeature, kArmFeature, 0},  // right only: both
      {AgeSetting::Adult, kArmFeature, kArmFeature, 0, kArm},  // both: the left keeps it
      {AgeSetting::Adult, kArmFeature, kArm, kArm, 0},         // left only: back to the default
      {AgeSetting::Baby, kArmFeature, kBabyArm, kBabyArm, 0},  // a baby gets a baby's arm back
      {AgeSetting::Baby, kArmFeature, kArmFeature, 0, kBabyArm},
  };
  const AvatarPaletteLimbsFeatureItem item(Feature(kArmFeature, Category::ArmLeft));
  // The four adult rows form a circle, each starting from what the row before leaves. From
  // 17001/17001 the arm goes on the right, then on both sides, then stays on the left only, and
  // the last row restores 17001/17001.
  for (const Case& c : cases) {
    front.Age = c.age;
    front.ArmLeftID = c.left;
    front.ArmRightID = c.right;
    const AvatarFeatureSet set = item.GetFeatureSet();
    EXPECT_EQ(set.ArmLeftID, c.newLeft) << EnumName(c.age) << " " << c.left << "/" << c.right;
    EXPECT_EQ(set.ArmRightID, c.newRight) << EnumName(c.age) << " " << c.left << "/" << c.right;
    // An arm's change must keep its hands off legs and hair, which stay at 0 for unchanged.
    EXPECT_EQ(set.LegLeftID + set.LegRightID + set.HairID, 0);
  }

  // A leg on a baby whose legs both wear it: the right goes back to a baby's leg.
  front.Age = AgeSetting::Baby;
  front.LegLeftID = front.LegRightID = 13002;
  // This feature is filed under the right leg and the arm above under the left arm, yet both lose
  // the right side first: the category names the kind of limb, not the side to change.
  EXPECT_EQ(AvatarPaletteLimbsFeatureItem(Feature(13002, Category::LegRight)).GetFeatureSet().LegRightID, kBabyLeg);
  EXPECT_EQ(AvatarPaletteLimbsFeatureItem(Feature(9, Category::Hair)).GetFeatureSet().HairID, 0) << "no limb";
}

TEST(PaletteItems, BodyTypesResetsAndColoursMakeTheirOwnChange) {
  const Ref<AvatarInterfaceManager> creator = AddCreator();
  creator->adultFeatureSet.Value = {};
  creator->adultFeatureSet.Value.Age = AgeSetting::Old;
  creator->adultFeatureSet.Value.WrinklesID = 25002;
  creator->adultFeatureSet.Value.HairID = 9101;

  // A body type hands over a whole set instead of a few fields. The hair 9101 therefore comes
  // along, while the wrinkles 25002 give way to -1 for a kid and to the default 25001 for the old.
  const AvatarFeatureSet kid = AvatarPaletteBodyTypeItem(AgeSetting::Kid).GetFeatureSet();
  EXPECT_EQ(kid.Age, AgeSetting::Kid);
  EXPECT_EQ(kid.HairID, 9101) << "the stored grown-up set, as a kid";
  EXPECT_EQ(kid.WrinklesID, -1);
  EXPECT_EQ(AvatarPaletteBodyTypeItem(AgeSetting::Old).GetFeatureSet().WrinklesID, kWrinkles);
  EXPECT_TRUE(AvatarPaletteBodyTypeItem(AgeSetting::Old).IsSelected());
  EXPECT_FALSE(AvatarPaletteBodyTypeItem(AgeSetting::Adult).IsSelected());

  const List<Category> worn = {Category::Hat, Category::Mask};
  // Hat and mask can be absent, so their reset is -1. An arm or a leg cannot, so further down the
  // reset of limbs gives the default ID of the character's age.
  const AvatarFeatureSet off = AvatarPaletteResetItem(worn).GetFeatureSet();
  EXPECT_EQ(off.HatID, -1);
  EXPECT_EQ(off.MaskID, -1);
  EXPECT_EQ(off.HairID + off.ArmLeftID + off.ClothingID, 0);
  EXPECT_FALSE(AvatarPaletteResetItem(worn).IsSelected());
  const List<Category> limbs = {Category::ArmRight, Category::LegLeft};
  EXPECT_EQ(AvatarPaletteResetItem(limbs).GetFeatureSet().ArmRightID, kArm);
  EXPECT_EQ(AvatarPaletteResetItem(limbs).GetFeatureSet().LegLeftID, kLeg);
  // The front set is a pointer into the creator. Turning it to the baby's set makes the same reset
  // answer 17004 and 13003 where it gave 17001 and 13001 before.
  creator->frontFeatureSet = &creator->babyFeatureSet;
  creator->babyFeatureSet.Value.Age = AgeSetting::Baby;
  EXPECT_EQ(AvatarPaletteResetItem(limbs).GetFeatureSet().ArmRightID, kBabyArm);
  EXPECT_EQ(AvatarPaletteResetItem(limbs).GetFeatureSet().LegLeftID, kBabyLeg);

  // Black to white makes each channel equal to the shade, so 0.25 must come out as a red of 0.25.
  test::AddResource("s/a", "AvatarColorSwatch: {ID: 701, Category: Hair, ColorA: 000000, ColorB: ffffff}");
  test::AddResource("s/b", "AvatarColorSwatch: {ID: 702, Category: Hair}");
  const auto a = Resources::Load<AvatarColorSwatch>("s/a");
  const AvatarPaletteColorItem item(a, 0.25f);
  EXPECT_FALSE(item.IsSelected());
  // This goes into the baby's set because that is the front one by now. The worn shade is 0.9 and
  // the item's is 0.25, so only the swatch itself can make them match.
  creator->babyFeatureSet.Value.SelectColor(AvatarColorSelection{a, 0.9f});
  EXPECT_TRUE(item.IsSelected()) << "whatever the shade";
  // The reverse case: the shade equals the worn 0.9, but the swatch is another one.
  EXPECT_FALSE(AvatarPaletteColorItem(Resources::Load<AvatarColorSwatch>("s/b"), 0.9f).IsSelected());
  EXPECT_NEAR(item.GetColor().r, 0.25f, 1e-5f);
  const AvatarFeatureSet colour = item.GetFeatureSet();
  ASSERT_TRUE(colour.HairColorSelection);
  EXPECT_FLOAT_EQ(colour.HairColorSelection->LerpAmount, 0.25f);
  // None is to the age what 0 is to an ID: choosing a colour leaves the body type as it is.
  EXPECT_EQ(colour.Age, AgeSetting::None);
}

/// The creator with the shipped palette, on a 4:3 screen, and a hub of seven eyes and two hair colours.
struct PaletteFixture {
  // Initialised before the constructor's body runs, which already needs the creator to attach the
  // palette and to read the interface's rectangle.
  Ref<AvatarInterfaceManager> creator = AddCreator();
  Ref<AvatarPaletteController> palette;
  AvatarMenuGroup group;

  PaletteFixture() {
    std::string hub = "CharacterFeatureHub: {items: [";
    for (int i = 1; i <= 7; ++i) {
      test::AddResource("f/eyes" + std::to_string(i),
                        "CharacterFeatureAsset: {ID: " + std::to_string(3000 + i) + ", Category: Eyes}");
      // Leaves a comma after the last entry, which a YAML list in brackets allows. The eyes get
      // the IDs 3001 to 3007.
      hub += "f/eyes" + std::to_string(i) + ", ";
    }
    test::AddResource(CharacterFeatureHub::RESOURCE_PATH, hub + "]}");
    // An eyebrow swatch sits in the hub on purpose: a palette of hair colours has to leave it out
    // and show two items, not three.
    test::AddResource("s/brow", "AvatarColorSwatch: {ID: 201, Category: Eyebrows}");
    test::AddResource("s/hair1", "AvatarColorSwatch: {ID: 701, Category: Hair, ColorA: ff0000, ColorB: 0000ff}");
    test::AddResource("s/hair2", "AvatarColorSwatch: {ID: 702, Category: Hair}");
    test::AddResource(AvatarColorSwatchHub::RESOURCE_PATH, "AvatarColorSwatchHub: {items: [s/brow, s/hair1, s/hair2]}");
    // Without the surprise button and the previews of the body types, which dress copies of the mannequin.
    palette = test::AddObjects(R"(
from: creator/palette/palette
AvatarPaletteController: {PaletteBodyTypeButtonPrefab: creator/palette/simple_button}
children: [{name: Drawer/RandomButton, remove: true}]
)")
                  ->GetComponent<AvatarPaletteController>();
    creator->PaletteController = palette;
    creator->adultFeatureSet.Value.Age = AgeSetting::Adult;
    test::Step();
    // The number of rows that fit depends on this size, so the counts in the tests hold for this
    // rectangle only.
    palette->AdaptToScreenSize(creator->InterfaceRect);
    palette->Show(0.5f);
    group.SelectedItemColor = Color::Red();
  }

  // Inside the fixture this name hides the alias of the enum. Each call takes the next number for
  // its path, beginning with c/1, so a category loaded earlier keeps its own resource.
  Ref<AvatarFeatureCategory> Category(const std::string& yaml) {
    test::AddResource("c/" + std::to_string(++categories), "AvatarFeatureCategory: " + yaml);
    return Resources::Load<AvatarFeatureCategory>("c/" + std::to_string(categories));
  }

  int categories = 0;
};

TEST(Palette, ShowsItsItemsInRowsOfPooledButtonsWithTheResetFirst) {
  PaletteFixture f;
  f.creator->TransitionToCategory(f.Category("{FeatureCategories: [Eyes], CanReset: true, ButtonType: Simple}"),
                                  f.group, false, true);
  test::Step();
  // Seven eyes and the reset make eight items. At three to a row they need three rows, with one
  // slot left over.
  EXPECT_EQ(f.palette->GetPaletteItems().Count(), 8);
  EXPECT_EQ(f.palette->GetRowCount(), 3);
  ASSERT_EQ(f.palette->GetActiveRows().Count(), 3) << "all three rows fit the list";
  // Rows only move between the list and the pool, so the two counts together stay at the pool's
  // size.
  EXPECT_EQ(f.palette->GetActiveRows().Count() + f.palette->GetPooledRowCount(),
            AvatarPaletteController::ROW_POOL_SIZE);
  const Ref<AvatarPaletteRow> first = f.palette->GetActiveRows().At(0);
  EXPECT_EQ(f.palette->GetResetButtonAnchor()->Parent(), first->GetObject()) << "the reset takes the first slot";
  EXPECT_TRUE(f.palette->GetResetButtonAnchor()->ActiveSelf());
  // The reset is an object of its own laid over the slot, so the row's button there has to be
  // hidden.
  EXPECT_FALSE(first->Buttons[0]->GetObject()->ActiveSelf());
  // This row holds the items with index 6 and 7, the eyes 3006 and 3007.
  const Ref<AvatarPaletteRow> last = f.palette->GetActiveRows().At(2);
  EXPECT_TRUE(last->Buttons[1]->GetObject()->ActiveSelf());
  EXPECT_FALSE(last->Buttons[2]->GetObject()->ActiveSelf()) << "the ninth slot has no item";

  // A tap on the second eyes puts them on and marks them chosen.
  const Ref<AvatarPaletteButton> eyes = first->Buttons[1];
  ASSERT_TRUE(eyes->Item);
  // Applies the item's change directly instead of pressing the button. Slot 0 belongs to the
  // reset, so slot 1 carries the first feature of the hub, 3001.
  f.creator->ApplyFeatureSet(eyes->Item->GetFeatureSet());
  EXPECT_EQ(f.creator->frontFeatureSet->Value.EyesID, 3001);
  EXPECT_TRUE(eyes->Item->IsSelected());

  // Body types come in two rows of two; the reset is parked.
  f.creator->TransitionToCategory(f.Category("{ButtonType: BodyType}"), f.group, false, true);
  test::Step();
  EXPECT_EQ(f.palette->GetRowCount(), 2);
  EXPECT_EQ(f.palette->GetItemsPerRow(), 2);
  EXPECT_FALSE(f.palette->GetResetButtonAnchor()->ActiveSelf());
  // Back under the palette itself, the anchor is no longer a child of a row that may return to the
  // pool.
  EXPECT_EQ(f.palette->GetResetButtonAnchor()->Parent(), f.palette->GetObject());
}

// The slider needs an item of the palette to work on. Swatch 201 is worn as hair colour but is not
// among the hair items, so the lookup by ID finds nothing and the slider stays hidden.
TEST(Palette, AChosenSwatchOfAnotherCategoryCountsAsNoChoice) {
  PaletteFixture f;
  // A file in which the hair colour holds an eyebrow swatch.
  f.creator->frontFeatureSet->Value.HairColorSelection =
      AvatarColorSelection{Resources::Load<AvatarColorSwatch>("s/brow"), 0.3f};
  const Ref<AvatarFeatureCategory> hair = f.Category("{ColorCategory: Hair}");
  // The third argument is true where a category is entered for its colours and false for features
  // and body types.
  f.creator->TransitionToCategory(hair, f.group, true, true);
  test::Step();
  EXPECT_EQ(f.palette->GetPaletteItems().Count(), 2) << "the palette is built whole";
  EXPECT_EQ(f.palette->GetActiveRows().Count(), 1);
  EXPECT_FALSE(f.palette->IsColorSliderShown());
  EXPECT_FALSE(f.palette->ColorSlider->GetObject()->ActiveSelf());
  EXPECT_FALSE(f.palette->GetColorItem(201));

  // Choosing a swatch of the category brings the slider, set to it.
  const auto red = f.palette->GetColorItem(701);
  ASSERT_TRUE(red);
  // The item found is the palette's own, so its shade is what the slider takes over when the
  // swatch is applied.
  red->LerpAmount = 0.2f;
  f.creator->ApplyFeatureSet(red->GetFeatureSet());
  test::Step();
  EXPECT_TRUE(f.palette->IsColorSliderShown());
  EXPECT_TRUE(f.palette->ColorSlider->GetObject()->ActiveSelf());
  EXPECT_EQ(f.palette->ColorSlider->GetColorItem(), red);
  EXPECT_NEAR(f.palette->ColorSlider->colorSlider->GetValue(), 0.2f, 1e-3f);

  // Dragging the knob to the right end gives the swatch's second colour.
  f.palette->ColorSlider->colorSlider->SetValue(1);
  // The test calls the handler itself after setting the value. At 1 the blend from ff0000 has
  // arrived at 0000ff, hence a blue of 1.
  f.palette->ColorSlider->SliderMoved(f.palette->ColorSlider->colorSlider);
  ASSERT_TRUE(f.creator->frontFeatureSet->Value.HairColorSelection);
  EXPECT_NEAR(f.creator->frontFeatureSet->Value.HairColorSelection->LerpAmount, 1, 1e-3f);
  EXPECT_NEAR(f.creator->frontFeatureSet->Value.HairColorSelection->GetColor().b, 1, 1e-3f);

  // Entering again starts the other swatches at the middle and the chosen one at its shade.
  f.creator->TransitionToCategory(f.Category("{ButtonType: BodyType}"), f.group, false, true);
  f.creator->TransitionToCategory(hair, f.group, true, true);
  // Items are looked up by ID again after the return. 701 takes its shade of 1 from the front set,
  // and 702, not being worn, starts at 0.5.
  EXPECT_NEAR(f.palette->GetColorItem(701)->LerpAmount, 1, 1e-3f);
  EXPECT_FLOAT_EQ(f.palette->GetColorItem(702)->LerpAmount, 0.5f);
  EXPECT_TRUE(f.palette->IsColorSliderShown());
}

using PaletteSounds = test::SoundFixture;

TEST_F(PaletteSounds, PlayFlatWithTheNearDistanceOfSoundsMadeInCode) {
  AvatarPaletteButton::PlaySound(Clip("one"));
  AvatarPaletteButton::PlaySound(Clip("one"));
  // Has to stop the test on failure, since the next line takes the first entry of the list.
  ASSERT_EQ(AudioParams::AllActiveParams.Count(), 1) << "a second press while the first plays is not doubled";
  const AudioParams& sound = *AudioParams::AllActiveParams[0];
  EXPECT_TRUE(sound.Force2D);
  EXPECT_FALSE(sound.Loop);
  EXPECT_FLOAT_EQ(sound.Volume, 1);
  EXPECT_FLOAT_EQ(sound.MinDistance, 3);
  EXPECT_FLOAT_EQ(sound.MaxDistance, 60);
  EXPECT_FLOAT_EQ(sound.Spread, 113);
}

}  // namespace
}  // namespace kivo
