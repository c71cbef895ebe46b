#include <gtest/gtest.h>

#include "core/items/item.h"
#include "core/items/test_items.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using test::AddItem, test::Step;

// Others start these on a thing, as a shaken box bounces what it holds and a catapult threw its food: the thing may go
// (eaten, binned, its place left) while its motion is under way, and the motion ends with it, whoever runs it.
TEST(Motions, OneThatAnotherRunsEndsWithItsThing) {
  test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
  const Ref<Item> runner = AddItem({.name = "Box"});
  const Ref<GameObject> pivot = test::AddObjects("{name: Pivot, at: [2, 1]}");
  using Motion = Routine (*)(const Ref<Item>&, const Ref<GameObject>&);
  const std::pair<const char*, Motion> motions[] = {
      {"bounce", [](const Ref<Item>& cup, const Ref<GameObject>&) { return cup->Bounce(nullptr, 1, 1); }},
      {"arc",
       [](const Ref<Item>& cup, const Ref<GameObject>&) {
         return cup->ArcToGoal(nullptr, cup->GetObject()->LocalPosition(), {6, 0, 0}, 1, 2, true, true, 1);
       }},
      {"turn", [](const Ref<Item>& cup, const Ref<GameObject>&) { return cup->LerpAngle(90, 1); }},
      {"pivot move",
       [](const Ref<Item>& cup, const Ref<GameObject>& to) { return cup->MoveToPivotAndRotate(30, to, nullptr); }},
  };
  for (const auto& [name, motion] : motions) {
    SCOPED_TRACE(name);
    const Ref<Item> cup = AddItem({.name = "Cup", .object = "at: [0, 3]"});
    cup->RotateLerpTime = 1;
    // The pivot move only runs on a thing that lies in something.
    cup->GetObject()->SetParent(pivot);
    Step();
    const Routine moving = runner->StartRoutine(motion(cup, pivot));
    Step(10);
    ASSERT_TRUE(moving.IsRunning());
    Destroy(cup->GetObject());
    Step(2);
    EXPECT_FALSE(moving.IsRunning());
    EXPECT_FALSE(moving.Failed());
  }
}

// Every step asks each thing whether it is held, on ice or in water, where it was and what its scale should be. In a
// room that outgrows the caches, each line that holds one of those is one more wait for the memory.
TEST(Motions, WhatEveryStepReadsOfAThingLiesOnOneCacheLine) {
  for (const Ref<Item>& item : {AddItem({.name = "Cup"}), AddItem({.name = "Box"})}) {
    const auto line = reinterpret_cast<uintptr_t>(&item->IceSurface);
    EXPECT_EQ(line % 64, 0u);
    for (const void* field :
         {static_cast<const void*>(&item->AttachedToWaterSurface), static_cast<const void*>(&item->MoveDirection),
          static_cast<const void*>(&item->HoldStart)})
      EXPECT_LT(reinterpret_cast<uintptr_t>(field) - line, 64u);
  }
}

}  // namespace
}  // namespace kivo
