/*
 * Checks what the character creator offers and how its menus are laid out. Features, swatches and
 * menus are added as small text resources, loaded through the same hubs and categories the creator
 * uses, and compared by number or name. From there the tests follow the data into the filters, the
 * menu tree, the randomizer and the palette rules. The drawer tests build scene objects and check
 * positions worked out from the button widths. The last test differs from the others in loading
 * the menu the program ships with and holding it to the rules the creator depends on.
 */
#include <gtest/gtest.h>

#include "core/assets/avatar_color_swatch_hub.h"
#include "core/assets/character_feature_hub.h"
#include "creator/features/character_feature_asset.h"
#include "creator/menu/avatar_feature_category.h"
#include "creator/menu/avatar_subcategory_drawer.h"
#include "creator/palette/avatar_palette_button.h"
#include "creator/palette/avatar_palette_preview_buttons.h"
#include "creator/palette/avatar_randomization.h"
#include "engine/data/resources.h"
#include "support/scene_fixture.h"
#include "world/collision/collision_area.h"

namespace kivo {
namespace {

using Category = CharacterFeatureCategoryEnum;

/// A small hub: two haircuts of different styles, a beard, a hat and a mask of one kind, a second mask of another,
/// two garments, eyes for babies only, and a nose that the creator does not offer.
void AddHub() {
  // The numbers run from 1 in hub order, so the expected lists below can be read against these
  // lines.
  test::AddResource("f/ShortHair", "CharacterFeatureHairAsset: {ID: 1, Category: Hair, HairCategory: Short}");
  test::AddResource("f/LongHair", "CharacterFeatureHairAsset: {ID: 2, Category: Hair, HairCategory: Long}");
  test::AddResource("f/Beard", "CharacterFeatureHairAsset: {ID: 3, Category: Beard, HairCategory: Beard}");
  // Glasses are spread over two slots on purpose: this pair is a hat and the next one a mask.
  test::AddResource("f/Specs", "CharacterFeatureItemAsset: {ID: 4, Category: Hat, ItemCategory: Glasses}");
  test::AddResource("f/Shades", "CharacterFeatureItemAsset: {ID: 5, Category: Mask, ItemCategory: Glasses}");
  test::AddResource("f/Snorkel", "CharacterFeatureItemAsset: {ID: 6, Category: Mask, ItemCategory: Various}");
  test::AddResource("f/Scarf", "CharacterFeatureClothesAsset: {ID: 7, Category: Clothes, ClothesCategory: Cold}");
  test::AddResource("f/Tee", "CharacterFeatureClothesAsset: {ID: 8, Category: Clothes, ClothesCategory: Tshirts}");
  test::AddResource("f/BabyEyes",
                    "CharacterFeatureAsset: {ID: 9, Category: Eyes, Metadata: {IsAvailableForAdults: false}}");
  test::AddResource(
      "f/HiddenNose",
      "CharacterFeatureAsset: {ID: 10, Category: Nose, Metadata: {IsAvailableInCharacterCreator: false}}");
  test::AddResource("f/Arm", "CharacterFeatureAsset: {ID: 11, Category: ArmRight}");
  // The hub finds its features through this list; one left out here would not be offered, whatever
  // its own resource says.
  test::AddResource(CharacterFeatureHub::RESOURCE_PATH, R"(
CharacterFeatureHub:
  items: [f/ShortHair, f/LongHair, f/Beard, f/Specs, f/Shades, f/Snorkel, f/Scarf, f/Tee, f/BabyEyes, f/HiddenNose,
          f/Arm]
)");
}

List<int> Ids(const List<Ref<CharacterFeatureAsset>>& features) {
  List<int> ids;
  for (const auto& feature : features) ids.Add(feature->ID);
  return ids;
}

// Each call puts its text under the same path and loads it again, so the cases can run one after
// another. The result is a list of numbers in the order the filter gives them.
List<int> Offered(const std::string& yaml, AgeSetting age = AgeSetting::Adult) {
  test::AddResource("c/Category", yaml);
  return Ids(Resources::Load<AvatarFeatureCategory>("c/Category")->GetFilter().GetFeatures(age));
}

TEST(CategoryFilters, OfferWhatTheirCategoryNamesForTheAge) {
  AddHub();
  struct Case {
    const char* category;
    AgeSetting age;
    List<int> offered;
  };
  // Several rows hold a rule that is easy to miss. The hair style narrows a category that names
  // Hair alone; with Beard beside it, Long still yields 1, 2 and 3. An item kind reaches across
  // slots, so Hat with Glasses also offers mask 5. Clothes come as 7, 8 although Tshirts is named
  // before Cold, so the order of the kinds does not set the order of the garments. An empty
  // category offers nothing.
  const Case cases[] = {
      {"{FeatureCategories: [Hair], HairCategory: Long}", AgeSetting::Adult, {2}},
      {"{FeatureCategories: [Hair, Beard], HairCategory: Long}", AgeSetting::Adult, {1, 2, 3}},
      {"{FeatureCategories: [Hat], ItemCategory: Glasses}", AgeSetting::Kid, {4, 5}},
      {"{FeatureCategories: [Mask], ItemCategory: Various}", AgeSetting::Old, {6}},
      {"{FeatureCategories: [Clothes], ClothesCategories: [Tshirts, Cold]}", AgeSetting::Adult, {7, 8}},
      {"{FeatureCategories: [Clothes], ClothesCategories: [Tshirts]}", AgeSetting::Baby, {8}},
      {"{FeatureCategories: [Eyes]}", AgeSetting::Baby, {9}},
      {"{FeatureCategories: [Eyes]}", AgeSetting::Adult, {}},
      {"{FeatureCategories: [Nose]}", AgeSetting::Adult, {}},
      {"{FeatureCategories: []}", AgeSetting::Adult, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Offered(std::string("AvatarFeatureCategory: ") + c.category, c.age), c.offered) << c.category;
  }
}

TEST(CategoryFilters, AreMadeOnceAndKeepOneListForBabiesAndOneForTheRest) {
  AddHub();
  test::AddResource("c/Eyes", "AvatarFeatureCategory: {FeatureCategories: [Eyes, Nose]}");
  const Ref<AvatarFeatureCategory> category = Resources::Load<AvatarFeatureCategory>("c/Eyes");
  AvatarFeatureFilter& filter = category->GetFilter();
  EXPECT_EQ(&category->GetFilter(), &filter);
  // Compared by address, because the lists for a kid and for an old person are both empty here and
  // equal contents would prove nothing. The filter hands out references to lists it keeps, and the
  // age None shares the list of everyone who is not a baby.
  List<Ref<CharacterFeatureAsset>>& kid = filter.GetFeatures(AgeSetting::Kid);
  EXPECT_EQ(&filter.GetFeatures(AgeSetting::Old), &kid);
  EXPECT_EQ(&filter.GetFeatures(AgeSetting::None), &kid);
  EXPECT_NE(&filter.GetFeatures(AgeSetting::Baby), &kid);
  // The eyes are for babies and the nose is not offered at all, so 9 is alone.
  EXPECT_EQ(Ids(filter.GetFeatures(AgeSetting::Baby)), List<int>{9});
}

TEST(CategoryMenu, ListsEveryEntryWithItsChildrenAfterIt) {
  test::AddResource("c/A", "AvatarFeatureCategory: {}");
  test::AddResource("c/B", "AvatarFeatureCategory: {}");
  test::AddResource("c/C", "AvatarFeatureCategory: {ColorCategory: Hair}");
  // C appears both as a child and as an entry of its own, to show whether repeats survive. B is
  // the one entry that turns its availability off; the others rely on the default.
  test::AddResource("c/Menu", R"(
AvatarFeatureCategoryMenu:
  groups:
    - {ItemColor: ff0000, Nodes: [{Category: c/A, Children: [{Category: c/B, AvailableForBabies: false}, {Category: c/C}]}]}
    - {Nodes: [{Category: c/C}]}
)");
  const Ref<AvatarFeatureCategoryMenu> menu = Resources::Load<AvatarFeatureCategoryMenu>("c/Menu");
  List<std::string> names;
  for (const auto& category : menu->FindAllCategories()) names.Add(category->Name());
  // A parent comes first, then its children, then the next group. C is listed twice, so callers
  // that need distinct categories must sort out the repeats themselves.
  EXPECT_EQ(names, (List<std::string>{"A", "B", "C", "C"}));
  const AvatarMenuGroup& group = menu->GetNodeGroups()[0];
  // The six digits in the text leave out the alpha, which then counts as opaque.
  EXPECT_EQ(group.ItemColor, Color::Red());
  EXPECT_TRUE(group.Nodes[0].AvailableForBabies);
  EXPECT_FALSE(group.Nodes[0].Children[0].AvailableForBabies);
}

TEST(Randomizer, DrawsFromWhatEachAgeMayWearAndMatchesHairColoursByNameOrder) {
  AddHub();
  // The swatches are listed out of order, so the sorted result below has to come from the
  // randomizer and not from the hub.
  test::AddResource(AvatarColorSwatchHub::RESOURCE_PATH, R"(
AvatarColorSwatchHub:
  items: [s/Skin1, s/Hair2, s/Brow1, s/Hair1, s/Brow2, s/Brow3, s/Beard1, s/Beard2]
)");
  // The first element is spelled as a pair to give the whole braced list its type; the others
  // follow it.
  for (const auto& [name, category] : {std::pair{"Skin1", "Skin"},
                                       {"Hair1", "Hair"},
                                       {"Hair2", "Hair"},
                                       {"Brow1", "Eyebrows"},
                                       {"Brow2", "Eyebrows"},
                                       {"Brow3", "Eyebrows"},
                                       {"Beard1", "FacialHair"},
                                       {"Beard2", "FacialHair"}}) {
    test::AddResource(std::string("s/") + name, std::string("AvatarColorSwatch: {Category: ") + category + "}");
  }
  AvatarRandomization randomizer;
  // Builds the feature lists and the colour groups from the hubs, so both hubs must be in place
  // before this call.
  randomizer.Init();
  EXPECT_EQ(Ids(randomizer.AdultFeatures().Hairs), (List<int>{1, 2}));
  EXPECT_EQ(Ids(randomizer.AdultFeatures().Beards), List<int>{3});
  // The randomizer goes by slot alone: the glasses worn as a mask count among the masks and not
  // among the hats, unlike in the menu filter.
  EXPECT_EQ(randomizer.AdultFeatures().Hats.Count(), 1);
  EXPECT_EQ(randomizer.AdultFeatures().Masks.Count(), 2);
  EXPECT_EQ(randomizer.AdultFeatures().Clothes.Count(), 2);
  EXPECT_EQ(Ids(randomizer.AdultFeatures().Arms), List<int>{11});
  EXPECT_TRUE(randomizer.AdultFeatures().Eyes.empty()) << "baby eyes are for babies";
  EXPECT_EQ(Ids(randomizer.BabyFeatures().Eyes), List<int>{9});
  EXPECT_TRUE(randomizer.AdultFeatures().Noses.empty()) << "not offered by the creator";

  // Groups in the order their category first comes by name, each in name order.
  List<std::string> order;
  for (const auto& [category, swatches] : randomizer.SwatchesByCategory()) {
    for (const auto& swatch : swatches) order.Add(swatch->Name());
  }
  EXPECT_EQ(order, (List<std::string>{"Beard1", "Beard2", "Brow1", "Brow2", "Brow3", "Hair1", "Hair2", "Skin1"}));
  // Hair has 2 swatches, eyebrows 3 and facial hair 2, so the limit is 2. One draw serves all
  // three groups, and a larger limit could point past the end of the shortest.
  EXPECT_EQ(randomizer.HairCategoriesMaxIndex(), 2) << "the smallest of the hair colour groups";

  // The draw is random, so the match is checked many times over. One lucky roll would prove
  // little.
  for (int roll = 0; roll < 30; ++roll) {
    AvatarFeatureSet set;
    randomizer.RandomizeColors(set);
    ASSERT_TRUE(set.HairColorSelection && set.EyebrowsColorSelection && set.FacialHairColorSelection);
    const std::string hair = set.HairColorSelection->ColorSwatch->Name();
    // Hair is four letters long, so the rest is the number: Hair2 must come with Brow2 and Beard2.
    // Brow3 has no partner and must therefore never appear.
    EXPECT_EQ(set.EyebrowsColorSelection->ColorSwatch->Name(), "Brow" + hair.substr(4));
    EXPECT_EQ(set.FacialHairColorSelection->ColorSwatch->Name(), "Beard" + hair.substr(4));
    EXPECT_EQ(set.SkinColorSelection->ColorSwatch->Name(), "Skin1");
  }
}

TEST(PaletteRules, LimbsFitEitherSideAndPreviewsLeaveOffWhatHidesTheChoice) {
  using B = AvatarPaletteButton;
  EXPECT_TRUE(B::AreCharacterFeatureCategoriesCompatible(Category::ArmLeftAccessory, Category::ArmRightAccessory));
  EXPECT_TRUE(B::AreCharacterFeatureCategoriesCompatible(Category::ArmLeftAccessory, Category::ArmLeftAccessory));
  // Sides may differ but the kind may not: an accessory does not fit where an arm goes.
  EXPECT_FALSE(B::AreCharacterFeatureCategoriesCompatible(Category::ArmLeftAccessory, Category::ArmLeft));
  EXPECT_TRUE(B::AreCharacterFeatureCategoriesCompatible(Category::LegRight, Category::LegLeft));
  EXPECT_FALSE(B::AreCharacterFeatureCategoriesCompatible(Category::Hair, Category::Beard));
  // A part without sides is its own other side, so callers need no special case for it.
  EXPECT_EQ(B::TryGetOtherSideOfCharacterFeature(Category::Torso), Category::Torso);

  using P = AvatarPalettePreviewButton;
  // A hat would cover the hair being chosen, whereas the eyes stay visible under one.
  EXPECT_FALSE(P::ShouldCategoryPreviewButtonsShowHats(Category::Hair));
  EXPECT_TRUE(P::ShouldCategoryPreviewButtonsShowHats(Category::Eyes));
  EXPECT_FALSE(P::ShouldCategoryPreviewButtonsShowMasks(Category::Eyes));
  EXPECT_FALSE(P::ShouldCategoryPreviewButtonsShowMasks(Category::Beard));
  EXPECT_FALSE(P::ShouldCategoryPreviewButtonsShowMasks(Category::Ears));
  EXPECT_TRUE(P::ShouldCategoryPreviewButtonsShowMasks(Category::TorsoAccessory));
  EXPECT_TRUE(P::ShouldCategoryPreviewButtonsShowMasks(Category::LegLeft));
  EXPECT_TRUE(P::ShouldCategoryPreviewButtonsShowMasks(Category::Mask));

  // The references run from 1 to 127 and start over: 126 gives 127, 127 gives 1 again, and 253,
  // which is 126 past 127, gives 127. The result is never 0, and buttons 127 apart share a
  // reference.
  EXPECT_EQ(PaletteStencilReference(0), 1);
  EXPECT_EQ(PaletteStencilReference(126), 127);
  EXPECT_EQ(PaletteStencilReference(127), 1);
  EXPECT_EQ(PaletteStencilReference(253), 127);
}

/// A drawer of two buttons, 1 and 2 wide, 0.1 apart, with a pill of two rings.
Ref<AvatarSubcategoryDrawerController> AddDrawer() {
  // The manager goes into the scene before the views of the drawer are created.
  test::AddObjects("{name: UI, KivoUIManager: {}}");
  test::AddObjects(R"(
name: Drawer
CollisionArea: {BoxTestRect: [0, 0, 1, 1]}
KivoView: {}
AvatarSubcategoryDrawerController: {}
children:
  - name: Background
    CollisionArea: {BoxTestRect: [0, 0, 1, 1]}
    KivoView: {anchor: MiddleLeft}
    AvatarSubcategoryDrawerBG:
      leftCircle: ./Left
      rightCircle: ./Right
      midSection: ./Mid
      Outlines: [{LeftCircle: ./RingLeft, RightCircle: ./RingRight, MidSection: ./RingMid}, {}]
    children: [{name: Left}, {name: Right}, {name: Mid}, {name: RingLeft}, {name: RingRight}, {name: RingMid}]
  - name: Items
    CollisionArea: {BoxTestRect: [0.5, 0, 1, 1]}
    KivoView: {}
    AvatarSubcategoryDrawerLayoutGroup: {spacing: 0.1}
    children:
      - {name: A, CollisionArea: {BoxTestRect: [0.5, 0, 1, 1]}, KivoView: {}}
      - {name: B, CollisionArea: {BoxTestRect: [1, 0, 2, 1]}, KivoView: {}}
)");
  return test::ComponentAt<AvatarSubcategoryDrawerController>("Drawer");
}

TEST(SubcategoryDrawers, WidenTheirPillAndRingsWithTheOpenAmount) {
  const Ref<AvatarSubcategoryDrawerController> drawer = AddDrawer();
  drawer->CalculateWidths();
  // Closed, the drawer is as wide as its first button; open, it holds both buttons and the gap, 1
  // + 0.1 + 2 = 3.1.
  EXPECT_FLOAT_EQ(drawer->GetClosedWidth(), 1);
  EXPECT_FLOAT_EQ(drawer->GetOpenWidth(), 3.1f);

  // With both flags set, the sides make room for the rings: 0.08 + 0.04 = 0.12 on each side.
  drawer->ShouldAddOutlinePaddingLeft = drawer->ShouldAddOutlinePaddingRight = true;
  drawer->SetOpenAmount(0.5f);
  const Ref<AvatarSubcategoryDrawerBG> pill = test::ComponentAt<AvatarSubcategoryDrawerBG>("Drawer/Background");
  EXPECT_FLOAT_EQ(pill->Outlines[0].Thickness, 0.08f);
  EXPECT_FLOAT_EQ(pill->Outlines[1].Thickness, 0.04f);
  EXPECT_FLOAT_EQ(drawer->GetLayoutGroup()->paddingLeft, 0.12f);
  EXPECT_FLOAT_EQ(drawer->GetLayoutGroup()->paddingRight, 0.12f);
  // Halfway between 1 and 3.1 is 2.05, and the padding of both sides adds 0.24. The pill itself
  // keeps the 2.05 and moves right by the left padding.
  EXPECT_NEAR(drawer->collisionArea->GetWidth(), 2.05f + 0.24f, 1e-5f);
  EXPECT_NEAR(pill->kivoView->GetUIPositionX(), 0.12f, 1e-5f);

  // The pill of width 2.05 with round ends of 1: the middle stretches between their centres.
  EXPECT_NEAR(test::ObjectAt("Drawer/Background/Left")->LocalPosition().x, 0.5f, 1e-5f);
  // The right end has its centre half a unit inside the edge, 2.05 - 0.5 = 1.55, and the middle
  // spans 1.55 - 0.5 = 1.05.
  EXPECT_NEAR(test::ObjectAt("Drawer/Background/Right")->LocalPosition().x, 1.55f, 1e-5f);
  EXPECT_NEAR(test::ObjectAt("Drawer/Background/Mid")->LocalScale().x, 1.05f, 1e-5f);
  // A ring lies behind the pill's shape and is larger by its thickness on both sides, 1 + 0.16.
  // The second ring of the fixture names no parts, so it has a thickness but nothing to place.
  EXPECT_NEAR(test::ObjectAt("Drawer/Background/RingLeft")->LocalScale().x, 1 + 2 * 0.08f, 1e-5f);
  EXPECT_NEAR(test::ObjectAt("Drawer/Background/RingMid")->LocalScale().y, 1 + 2 * 0.08f, 1e-5f);

  pill->SetOutlineThickness(5, 1);  // no such ring: nothing happens
  drawer->ShouldAddOutlinePaddingLeft = drawer->ShouldAddOutlinePaddingRight = false;
  // The paddings are set to 0 by hand as well as switched off, so the width at full opening is the
  // open width and nothing else.
  drawer->GetLayoutGroup()->paddingLeft = drawer->GetLayoutGroup()->paddingRight = 0;
  drawer->SetOpenAmount(1);
  EXPECT_NEAR(drawer->collisionArea->GetWidth(), 3.1f, 1e-5f) << "an only entry adds no padding";
  EXPECT_NEAR(pill->kivoView->GetUIPositionX(), 0, 1e-5f);
}

TEST(SubcategoryDrawers, StackTheirButtonsOnTheFirstWhileClosed) {
  const Ref<AvatarSubcategoryDrawerController> drawer = AddDrawer();
  const Ref<AvatarSubcategoryDrawerLayoutGroup> row = drawer->GetLayoutGroup();
  const Ref<CollisionArea> items = test::ComponentAt<CollisionArea>("Drawer/Items");
  // Reads the left edge from the bounds, so buttons of different widths can be compared by where
  // they begin.
  const auto leftOf = [](const char* path) { return test::ComponentAt<CollisionArea>(path)->GetBounds().Min().x; };

  // At the closed width there is no room beside the first button, so both must begin at the same
  // edge.
  items->SetWidth(1);
  row->Relayout();
  const float left = items->GetBounds().Min().x;
  EXPECT_NEAR(leftOf("Drawer/Items/A"), left, 1e-4f);
  EXPECT_NEAR(leftOf("Drawer/Items/B"), left, 1e-4f) << "the second waits under the first";

  // At 3.1 the second button begins after the first and the gap, 1 + 0.1 to the right, while the
  // left edge of the row stays where it was.
  items->SetWidth(3.1f);
  row->Relayout();
  EXPECT_NEAR(leftOf("Drawer/Items/A"), left, 1e-4f);
  EXPECT_NEAR(leftOf("Drawer/Items/B"), left + 1.1f, 1e-4f) << "open, the row fills the drawer";
}

TEST(ShippedMenu, OffersOnlyWhatTheCreatorCanMarkChosenWithBodyTypeFirstAndAloneWithTheDie) {
  // This is the real menu resource and not a text from this test, so editing that menu can make
  // the checks below fail.
  const Ref<AvatarFeatureCategoryMenu> menu = Resources::Load<AvatarFeatureCategoryMenu>("creator/menu/menu");
  // The slots a shipped category may name. A menu entry for a slot outside this list fails below,
  // so the list has to grow together with what the creator can mark as chosen.
  const List<Category> known = {Category::Blush,   Category::Eyebrows, Category::Eyes,     Category::Freckles,
                                Category::Mouth,   Category::Nose,     Category::Wrinkles, Category::Scar,
                                Category::Hair,    Category::Beard,    Category::LegLeft,  Category::LegRight,
                                Category::ArmLeft, Category::ArmRight, Category::Clothes,  Category::Hat,
                                Category::Mask};
  const List<Ref<AvatarFeatureCategory>> categories = menu->FindAllCategories();
  // Stops here on an empty menu, because the next line reads the first entry.
  ASSERT_FALSE(categories.empty());
  EXPECT_EQ(categories[0]->ButtonType, AvatarPaletteButton::ButtonType::BodyType);
  List<AvatarColorCategory> colours;
  for (const Ref<AvatarFeatureCategory>& category : categories) {
    for (const Category slot : category->FeatureCategories) EXPECT_TRUE(known.Contains(slot)) << category->Name();
    // Requires the button on the first entry and forbids it on the others in one comparison.
    EXPECT_EQ(category->ShouldShowRandomizationButton, category == categories[0]) << category->Name();
    // Several entries may share a colour category, so repeats are dropped before counting and None
    // is left out; the eight that remain must cover every colour menu.
    if (category->ColorCategory != AvatarColorCategory::None) colours.AddOnce(category->ColorCategory);
  }
  EXPECT_EQ(colours.Count(), 8) << "every colour can be chosen";
}

}  // namespace
}  // namespace kivo
