#include <gtest/gtest.h>

#include "core/combining/combination_table.h"
#include "core/combining/combineable.h"
#include "core/containers/container.h"
#include "core/items/serializable_item.h"
#include "core/items/test_items.h"
#include "engine/data/resources.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

constexpr const char* kShared = "{StaticSliceComboPrefabReference: Food/Stack}";

/// Food that combines by its unit box; `more` adds fields to its combineable.
std::string FoodYaml(std::string_view name, std::string_view kind, std::string_view more = "",
                     std::string_view object = "", std::string_view children = "") {
  const std::string item = fmt::format(
      "Trashable: {{Enabled: true, Edible: true}}, Combine: {{Enabled: true, CombineArea: ., CombineID: {}{}{}}}", kind,
      more.empty() ? "" : ", ", more);
  return test::ItemYaml(
      {.name = name, .item = item, .object = object, .attachable = "AttachToContainer: true", .children = children});
}

Ref<Item> AddFood(std::string_view name, std::string_view kind, std::string_view more = "",
                  std::string_view object = "") {
  return test::AddObjects(FoodYaml(name, kind, more, object))->GetComponent<Item>();
}

/// The template of a stack of pieces, which the shared references name.
void AddStackTemplate() {
  test::AddResource("Data/SharedPrefabReferences", fmt::format("SharedPrefabReferences: {}", kShared));
  test::AddResource(
      "Food/Stack",
      test::ItemYaml({.name = "Stack",
                      .item =
                          "Trashable: {Enabled: true, Edible: true}, Combine: {Enabled: true, CombineArea: ./Bottom, "
                          "AlternativeCombineArea: ./Top}",
                      .children = "{name: Bottom, CollisionArea: {}}, {name: Top, CollisionArea: {}}"}));
}

CombineMap Recipe(std::string_view first, std::string_view second, std::string_view dish) {
  return {KivoPrefabReference::FromPath(std::string(first)), KivoPrefabReference::FromPath(std::string(second)),
          KivoPrefabReference::FromPath(std::string(dish))};
}

class Combining : public testing::Test {
 protected:
  Combining() {
    test::AddCamera();
    ZellSerialization::IsLoaded = true;
    test::AddObjects("{name: Package, ResourcePackageGeneral: {}}");
    test::AddResource("Food/Tomato", FoodYaml("Tomato", "Tomato"));
    test::AddResource("Food/Cheese", FoodYaml("Cheese", "Cheese"));
    test::AddResource("Food/Pizza", FoodYaml("Pizza", "None"));
    test::AddResource("Food/Salad", FoodYaml("Salad", "None"));
  }
};

TEST_F(Combining, ARecipeMatchesItsIngredientsInEitherOrder) {
  const Ref<Item> tomato = AddFood("Tomato", "Tomato");
  const Ref<Item> cheese = AddFood("Cheese", "Cheese");
  const CombineMap pizza = Recipe("Food/Tomato", "Food/Cheese", "Food/Pizza");
  ASSERT_TRUE(pizza.GetResult(tomato, cheese));
  EXPECT_EQ(pizza.GetResult(tomato, cheese)->GetPath(), "Food/Pizza");
  EXPECT_EQ(pizza.GetResult(cheese, tomato)->GetPath(), "Food/Pizza");
  EXPECT_FALSE(pizza.GetResult(tomato, tomato));
}

TEST_F(Combining, OnlyTheFirstTableCountsAndItsEarlierRowWins) {
  const std::string row =
      "{ComboObject1PrefabReference: Food/Tomato, ComboObject2PrefabReference: Food/Cheese, "
      "ResultPrefabReference: Food/";
  test::AddObjects(
      fmt::format("{{name: Kitchen, CombinationTable: {{Combinations: [{}Pizza}}, {}Salad}}]}}}}", row, row));
  Step();
  test::AddObjects(fmt::format("{{name: Cafe, CombinationTable: {{Combinations: [{}Salad}}]}}}}", row));
  Step();
  EXPECT_EQ(CombinationTable::AllCombinations.Count(), 2);
  const Ref<Item> tomato = AddFood("Tomato", "Tomato");
  const Ref<Item> cheese = AddFood("Cheese", "Cheese");
  EXPECT_EQ(CombinationTable::GetResult(cheese, tomato)->GetPath(), "Food/Pizza");
}

TEST_F(Combining, ADishMadeInABowlLeavesNoIngredientListedThere) {
  test::AddResource("Food/TomatoSlice", FoodYaml("TomatoSlice", "Tomato"));
  CombinationTable::AllCombinations.Add(Recipe("Food/Tomato", "Food/Cheese", "Food/Pizza"));
  const Ref<Container> bowl =
      test::AddObjects(test::ItemYaml({.name = "Bowl",
                                       .children = "{name: Inside, BoxCollider: {Size: [2, 1]}, CollisionArea: "
                                                   "{BoxTestRect: [0, 0, 2, 1]}, Container: {Owner: .., "
                                                   "ContainerArea: ., AllowsCombining: true}}"}))
          ->Find("Inside")
          ->GetComponent<Container>();
  const Ref<Item> cheese = AddFood("Cheese", "Cheese");
  const Ref<Item> tomato = AddFood("Tomato", "Tomato", "BottomSlicePrefabReference: Food/TomatoSlice");
  Step();
  cheese->DepthSorting.AttachToParentDepthSorter(bowl->GetObject());
  StepSeconds(1);
  ASSERT_EQ(bowl->ListContents(), (List<Ref<Item>>{cheese}));
  tomato->SetPosition(cheese->Position());

  const Ref<Item> pizza = tomato->Combine.CombineAndReturn();
  ASSERT_TRUE(pizza);
  EXPECT_TRUE(bowl->ListContents().empty());
  EXPECT_FALSE(bowl->HasContent);
  EXPECT_EQ(cheese->GetObject()->Parent(), pizza->GetObject());
  EXPECT_EQ(tomato->GetObject()->Parent(), pizza->GetObject());
  EXPECT_FALSE(cheese->GetObject()->ActiveSelf());
  EXPECT_FALSE(tomato->GetObject()->ActiveSelf());
}

TEST_F(Combining, OnlyStacksAndSliceableFoodStartACombination) {
  CombinationTable::AllCombinations.Add(Recipe("Food/Tomato", "Food/Cheese", "Food/Pizza"));
  const Ref<Item> cheese = AddFood("Cheese", "Cheese");
  const Ref<Item> tomato = AddFood("Tomato", "Tomato");
  Step();
  EXPECT_FALSE(tomato->Combine.Combine());
  EXPECT_TRUE(tomato->GetObject()->ActiveSelf());
  EXPECT_TRUE(cheese->GetObject()->ActiveSelf());
}

TEST_F(Combining, WholeBreadOnWholeBreadMakesAStackOfTheirPieces) {
  AddStackTemplate();
  // Pieces are measured by their drawings.
  const std::string_view look = "{name: Look, MeshRenderer: {}}";
  // Pieces fall onto what is below them when they start, as food does.
  for (const char* piece : {"BreadBottom", "BreadTop"}) {
    test::AddResource(fmt::format("Food/{}", piece),
                      test::ItemYaml({.name = piece,
                                      .item = "FallOnStart: true, Trashable: {Enabled: true, Edible: true}, Combine: "
                                              "{Enabled: true, CombineArea: ., CombineID: LoafBread}",
                                      .attachable = "AttachToContainer: true",
                                      .children = look}));
  }
  const std::string bread = "BottomSlicePrefabReference: Food/BreadBottom, TopSlicePrefabReference: Food/BreadTop";
  // A shelf below, which a new piece must not drop onto when it starts: it rests on the piece under it.
  const Ref<GameObject> shelf = test::AddObjects(
      "{name: Shelf, at: [0, -2], BoxCollider: {}, CollisionArea: {},"
      " WorldSurface: {SurfaceCollider: {Type: Shelf}, DepthSorting: {SortingType: Base, SortArea: .}}}");
  const Ref<Item> below = AddFood("Below", "LoafBread", bread);
  const Ref<Item> above = AddFood("Above", "LoafBread", bread, "at: [0.5, 0.5]");
  below->Trashable.FoodPrimary = Color32(0xc0, 0x80, 0x40);
  below->Trashable.FoodSecondary = Color32(0xf0, 0xe0, 0xc0);
  Step();

  const Ref<Item> top = above->Combine.CombineAndReturn();
  ASSERT_TRUE(top);
  StepSeconds(0.2f);
  const Ref<Item> stack = top->Combine.sliceCombo;
  ASSERT_TRUE(stack);
  EXPECT_TRUE(stack->Combine.IsSliceCombo);
  EXPECT_EQ(stack->Combine.TopSlice, top);
  const Ref<Item> bottom = stack->Combine.BottomSlice;
  ASSERT_TRUE(bottom);
  EXPECT_EQ(top->GetObject()->Parent(), bottom->GetObject());
  EXPECT_TRUE(top->Combine.IsInSliceCombo);
  EXPECT_TRUE(top->Combine.IsSliced);
  // The whole breads are kept, hidden, in the pieces cut from them.
  EXPECT_EQ(bottom->Combine.originalObject, below);
  EXPECT_EQ(top->Combine.originalObject, above);
  // Its crumbs are those of the bread below.
  EXPECT_EQ(stack->Trashable.FoodPrimary, below->Trashable.FoodPrimary);
  EXPECT_EQ(stack->Trashable.FoodSecondary, below->Trashable.FoodSecondary);
  EXPECT_FALSE(below->GetObject()->ActiveSelf());
  EXPECT_FALSE(above->GetObject()->ActiveSelf());
  EXPECT_EQ(stack->Combine.GetAllDeactivatedChildItems(true), (List<Ref<Item>>{below, above}));
  // Only the top piece is touchable.
  EXPECT_FALSE(bottom->IsEnabled());
  EXPECT_TRUE(top->IsEnabled());

  // Lifting the top piece off leaves one piece, which takes the stack's place and then lands as any loose piece.
  top->Combine.DetachSlice();
  Step();
  EXPECT_FALSE(stack);
  EXPECT_EQ(bottom->GetObject()->Parent(), shelf);
  EXPECT_FALSE(top->Combine.IsInSliceCombo);
}

// A stack that is switched off before its set-up runs, as one hidden in a dish is while the world loads, does the
// set-up when it is switched on again; the character pool hands it back alone and the load puts its pieces back onto it
// only afterwards, so an empty stack it must not take itself for.
TEST_F(Combining, AStackSwitchedOffBeforeItsSetUpWaitsForItsPiecesWhenSwitchedOnAgain) {
  AddStackTemplate();
  const Ref<Item> stack = Instantiate(Resources::Load<GameObject>("Food/Stack"))->GetComponent<Item>();
  // A record not yet given its place, as a stack has while it loads.
  std::make_shared<Item::SerializableItem>()->Bind(stack);
  const Ref<GameObject> scale = stack->ScaleComponent.ScaleTransform;
  const Ref<Item> bottom = AddFood("Bottom", "Tomato");
  const Ref<Item> top = AddFood("Top", "Cheese");
  bottom->GetObject()->SetParent(scale);
  top->GetObject()->SetParent(bottom->GetObject());
  Step();
  ASSERT_TRUE(stack->Combine.IsSliceCombo);
  stack->GetObject()->SetActive(false);
  StepSeconds(0.5f);

  // The pool keeps every thing that a character carried on its own, the pieces apart from their stack.
  const Ref<GameObject> pool = test::AddObjects("{name: Pool, active: false}");
  bottom->GetObject()->SetParent(pool);
  stack->GetObject()->SetActive(true);
  bottom->GetObject()->SetParent(scale);
  StepSeconds(0.5f);
  ASSERT_TRUE(stack);
  EXPECT_EQ(stack->Combine.BottomSlice, bottom);
  EXPECT_EQ(stack->Combine.TopSlice, top);
  EXPECT_TRUE(top->Combine.IsInSliceCombo);
}

}  // namespace
}  // namespace kivo
