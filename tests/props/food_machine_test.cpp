#include <gtest/gtest.h>

#include "core/items/item.h"
#include "interactions/prop_fixture.h"
#include "props/machines/cafe/food_product_machine.h"
#include "support/scene_fixture.h"
#include "world/surfaces/world_surface.h"

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step, test::StepSeconds;

/// A food machine whose one recipe wants two tomatoes, and whose other wants a tomato and bread.
class FoodMachine : public test::PropFixture {
 protected:
  FoodMachine() {
    test::AddObjects(R"(
- {name: Zone, from: world/base/surface, with: {area: [0, 0, 4, 0.2]}}
- {name: Belt, from: world/base/surface, with: {area: [10, 0, 4, 0.2]}}
- {name: Table, from: world/base/surface, with: {area: [20, 0, 4, 0.2]}}
- name: Machine
  CollisionArea: {BoxTestRect: [0, 3, 4, 6]}
  FoodProductMachine:
    DepthSorting: {SortingType: Base, SortArea: .}
    SuckingZone: ../Zone
    Recipes:
      - {Ingredients: [{CombineID: Tomato}, {CombineID: Tomato}], EndProductPrefabReference: items/food/sandwich}
      - {Ingredients: [{CombineID: Tomato}, {CombineID: LoafBread}], EndProductPrefabReference: items/food/sandwich}
    OutputPositionTransform: ./Output
    SuckingDestination: ./Mouth
    MakeProductButtonUnpressed: ./Make
    MakeProductButtonPressed: ./MakeOff
    ConveyorBeltSurface: ../Belt
  children:
    - {name: Output, at: [10, 1]}
    - {name: Mouth, at: [0, 4]}
    - {name: Make, active: false}
    - {name: MakeOff}
- {name: Tomato, from: items/food/tomato, at: [19, 0.4]}
- {name: Bread, from: items/food/bread, at: [21, 0.4]}
)");
    machine = ComponentAt<FoodProductMachine>("Machine");
    tomato = ComponentAt<Item>("Tomato");
    StepSeconds(0.2f);
  }

  void PutOnZone(const Ref<Item>& item) {
    item->DepthSorting.AttachToParentDepthSorter(ObjectAt("Zone"));
    Step(2);
  }

  Ref<FoodProductMachine> machine;
  Ref<Item> tomato;
};

TEST_F(FoodMachine, ATomatoOnTheZoneFullyMatchesTheRecipeThatNamesItTwice) {
  PutOnZone(tomato);
  ASSERT_EQ(machine->recipeMatches.Count(), 2);
  EXPECT_TRUE(machine->recipeMatches[0].IsFullMatch());
  EXPECT_EQ(machine->recipeMatches[0].ItemsToSuck.Count(), 2);
  EXPECT_FALSE(machine->recipeMatches[1].IsFullMatch());
  StepSeconds(0.2f);
  EXPECT_TRUE(ObjectAt("Machine/Make")->ActiveSelf());
}

// The pans on the zone are watched each from its arrival to its leaving: the machine hears of food put into the pan
// that stays after the other pan has left, and no more of the pan that left.
TEST_F(FoodMachine, APanTakenOffTheZoneLeavesTheOtherPanWatched) {
  test::AddObjects(
      "[{name: Sounds, ResourcePackageGeneral: {}}, {name: PanA, from: items/kitchen/pan, at: [30, 0]},"
      " {name: PanB, from: items/kitchen/pan, at: [40, 0]}, {name: Sausage, from: items/food/sausage, at: [50, 0]},"
      " {name: Egg, from: items/food/egg, at: [60, 0]}]");
  const Ref<Item> first = ComponentAt<Item>("PanA"), second = ComponentAt<Item>("PanB");
  const Ref<Item> sausage = ComponentAt<Item>("Sausage"), egg = ComponentAt<Item>("Egg");
  Step();
  machine->PutItemInZone(second);
  machine->PutItemInZone(first);
  machine->RemoveItemFromZone(first);
  ASSERT_EQ(machine->itemsOnSuckZone, List<Ref<Item>>{second});
  sausage->DepthSorting.AttachToParentDepthSorter(ObjectAt("PanA/Inside"));
  Step(2);
  EXPECT_FALSE(machine->lastItemAdded) << "the pan that left";
  egg->DepthSorting.AttachToParentDepthSorter(ObjectAt("PanB/Inside"));
  Step(2);
  EXPECT_EQ(machine->lastItemAdded, egg) << "the pan that stays";
}

// A fill of what lies on the zone is matched from its arrival to its leaving the zone, whatever the watching of the
// containers does meanwhile.
TEST_F(FoodMachine, AFillOnTheZoneIsMatchedUntilTheThingLeavesTheZone) {
  PutOnZone(tomato);
  machine->RecursivelyDetachContainerDelegates(tomato);
  machine->recipeMatches.clear();
  tomato->LiquidHolder.OnFilled();
  EXPECT_EQ(machine->recipeMatches.Count(), 2);
  machine->RemoveItemFromZone(tomato);
  machine->recipeMatches.Add({});
  tomato->LiquidHolder.OnFilled();
  EXPECT_EQ(machine->recipeMatches.Count(), 1) << "no match after it left";
}

// A pan put down on the zone again is still one pan: taking it off leaves nothing there, and food put into it after
// it has left is not heard of.
TEST_F(FoodMachine, APanPutOnTheZoneTwiceIsOnePanAndLeavesWhole) {
  test::AddObjects(
      "[{name: Sounds, ResourcePackageGeneral: {}}, {name: Pan, from: items/kitchen/pan, at: [30, 0]},"
      " {name: Egg, from: items/food/egg, at: [60, 0]}]");
  const Ref<Item> pan = ComponentAt<Item>("Pan"), egg = ComponentAt<Item>("Egg");
  const Ref<GameObject> inside = ObjectAt("Pan/Inside");
  Step();
  PutOnZone(pan);
  PutOnZone(pan);
  ASSERT_EQ(machine->itemsOnSuckZone, List<Ref<Item>>{pan});
  pan->DepthSorting.DetachFromParentDepthSorter();
  Step(2);
  EXPECT_TRUE(machine->itemsOnSuckZone.empty());
  egg->DepthSorting.AttachToParentDepthSorter(inside);
  Step(2);
  EXPECT_FALSE(machine->lastItemAdded) << "the pan that left";
}

TEST_F(FoodMachine, WhatIsDestroyedOnTheZoneIsForgottenBeforeTheNextMatch) {
  PutOnZone(tomato);
  ASSERT_EQ(machine->itemsOnSuckZone.Count(), 1);
  DestroyImmediate(tomato->GetObject());
  machine->CalculateMatchesAndUpdateMachine();
  EXPECT_EQ(machine->itemsOnSuckZone.Count(), 0);
  EXPECT_TRUE(machine->recipeMatches.empty());
}

TEST_F(FoodMachine, AnItemListedTwiceIsSuckedOnceAndEndsInTheDishOnce) {
  PutOnZone(tomato);
  StepSeconds(0.2f);
  machine->ForceStartMachine();
  // One flight for the tomato, though it fills both slots.
  EXPECT_EQ(machine->CCRs.Count(), 1);
  const Ref<Item> dish = machine->ProducedItem;
  ASSERT_TRUE(dish);
  StepSeconds(1.5f);
  EXPECT_EQ(tomato->GetObject()->Parent(), dish->GetObject());
  EXPECT_FALSE(tomato->GetObject()->ActiveSelf());
}

TEST_F(FoodMachine, ADishGoesOntoTheBeltOnceAndStaysWhereTheChildPutsIt) {
  PutOnZone(tomato);
  StepSeconds(0.2f);
  machine->ForceStartMachine();
  StepSeconds(1.5f);
  machine->MachineFinishedProduct();
  const Ref<Item> dish = machine->ProducedItem;
  ASSERT_TRUE(dish);
  Step(2);
  EXPECT_EQ(dish->GetObject()->Parent(), ObjectAt("Belt"));
  dish->DepthSorting.AttachToParentDepthSorter(ObjectAt("Table"));
  Step(2);
  // A save of the world calls it again before the machine is ready.
  machine->MachineFinishedProduct();
  Step(2);
  EXPECT_EQ(dish->GetObject()->Parent(), ObjectAt("Table"));
}

TEST_F(FoodMachine, ASecondStartWhileRunningDoesNothingAndTheButtonStaysOff) {
  PutOnZone(tomato);
  StepSeconds(0.2f);
  // A recalculation just before the start leaves its button routine pending.
  machine->UpdateMachine(-1);
  machine->ForceStartMachine();
  const Ref<Item> dish = machine->ProducedItem;
  const int flights = machine->CCRs.Count();
  StepSeconds(0.3f);
  EXPECT_FALSE(ObjectAt("Machine/Make")->ActiveSelf());
  machine->ForceStartMachine();
  EXPECT_EQ(machine->ProducedItem, dish);
  EXPECT_LE(machine->CCRs.Count(), flights);
}

TEST_F(FoodMachine, ATomatoTakenOffTheZoneAtOnceLeavesTheMakeButtonOff) {
  PutOnZone(tomato);
  tomato->DepthSorting.DetachFromParentDepthSorter();
  tomato->DepthSorting.AttachToParentDepthSorter(ObjectAt("Table"));
  Step(2);
  ASSERT_TRUE(machine->recipeMatches.empty());
  // The button that the full match asked for a moment ago must not come on over an empty zone.
  StepSeconds(0.2f);
  EXPECT_FALSE(ObjectAt("Machine/Make")->ActiveSelf());
  EXPECT_TRUE(ObjectAt("Machine/MakeOff")->ActiveSelf());
}

}  // namespace
}  // namespace kivo
