#include "core/containers/container.h"
#include "core/items/item_animator.h"
#include "core/items/item_animator_legacy.h"
#include "core/items/test_items.h"
#include "engine/animation/animator.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "world/surfaces/surface_collider.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::AddItem, test::FingerDown, test::FingerMove, test::FingerUp, test::Step, test::StepSeconds;

class Items : public testing::Test {
 protected:
  Items() { test::AddCamera(); }
};

TEST_F(Items, WhatMayTravelBetweenLocations) {
  const std::string pin = test::ItemYaml({.name = "Pin", .draggable = false});
  const std::string shelf = test::ItemYaml({.name = "Shelf", .children = pin, .draggable = false});
  const struct {
    test::ItemSpec spec;
    const char* path;
    bool recurse, travels;
  } cases[] = {
      {{.name = "Cup", .attachable = "AttachToHand: true"}, "Cup", false, true},
      {{.name = "Rock", .item = "ForceTransferableBetweenLocations: true"}, "Rock", false, true},
      {{.name = "Rock"}, "Rock", true, false},
      {{.name = "Coat", .object = "TagBehaviour: {}", .attachable = "Hangable: true"}, "Coat", false, true},
      {{.name = "Coat", .object = "TagBehaviour: {StrictHangable: true}", .attachable = "Hangable: true"},
       "Coat",
       false,
       false},
      {{.name = "Tray", .attachable = "AttachToHand: true", .children = pin}, "Tray/Pin", true, true},
      {{.name = "Tray", .attachable = "AttachToHand: true", .children = pin}, "Tray/Pin", false, false},
      // Only the nearest enclosing item decides.
      {{.name = "Box", .attachable = "AttachToHand: true", .children = shelf}, "Box/Shelf/Pin", true, false},
  };
  for (const auto& row : cases) {
    const Ref<Item> root = AddItem(row.spec);
    const Ref<Item> item = test::ComponentAt<Item>(row.path);
    EXPECT_EQ(item->IsTransferableBetweenLocations(row.recurse), row.travels) << row.path << " " << row.recurse;
    DestroyImmediate(root->GetObject());
  }
}

TEST_F(Items, AnItemSetDownNearItsShelfAngleStartsShelved) {
  const Ref<Item> near = AddItem({.name = "Near", .item = "OnShelfRotation: 30", .object = "angle: 27"});
  const Ref<Item> far = AddItem({.name = "Far", .item = "OnShelfRotation: 30", .object = "angle: 24"});
  Step();
  EXPECT_FLOAT_EQ(near->SurfaceRotation, 30);
  EXPECT_TRUE(near->IsShelfRotated());
  EXPECT_FALSE(far->IsShelfRotated());
}

TEST_F(Items, ASurfacesForcedRotationPicksTheAngle) {
  const Ref<Item> item =
      AddItem({.item = "OnShelfRotation: 10", .attachable = "StackedRotationAngle: 20, ContainedRotationAngle: 30"});
  using Rotation = SurfaceCollider::ForceRotationEnum;
  const std::pair<Rotation, float> cases[] = {{Rotation::None, 10},
                                              {Rotation::ShelfRotation, 10},
                                              {Rotation::StackRotation, 20},
                                              {Rotation::ContainerRotation, 30}};
  for (const auto& [rotation, angle] : cases) {
    SurfaceCollider surface;
    surface.ForceRotation = rotation;
    EXPECT_EQ(item->GetForcedRotation(surface), angle) << static_cast<int>(rotation);
  }
}

TEST_F(Items, ARestingFingerLiftsOnlyAfterTheHoldDelayButAMoveLiftsAtOnce) {
  const Ref<Item> item = AddItem({});
  Step();
  FingerDown(0, {0, 0});
  StepSeconds(0.25f);
  EXPECT_FALSE(item->HoldStart);
  StepSeconds(0.1f);
  EXPECT_TRUE(item->HoldStart);
  FingerUp(0);
  EXPECT_FALSE(item->HoldStart);

  FingerDown(0, {0, 0});
  FingerMove(0, {0.1f, 0});
  EXPECT_TRUE(item->HoldStart);
  FingerUp(0);
}

TEST_F(Items, AFixedItemIgnoresMoves) {
  const Ref<Item> item = AddItem({.draggable = false});
  Step();
  FingerDown(0, {0, 0});
  FingerMove(0, {0.2f, 0});
  EXPECT_FALSE(item->HoldStart);
  EXPECT_FLOAT_EQ(item->Position().x, 0);
  FingerUp(0);
}

TEST_F(Items, AReleaseWithinATenthOfASecondIsATap) {
  // An item that bursts when tapped shows whether the release was a tap.
  test::AddObjects("{name: Resources, ResourcePackageGeneral: {}}");
  for (const auto& [held, tap] : {std::pair{0.05f, true}, std::pair{0.12f, false}}) {
    const Ref<Item> item = AddItem({.item = "Trashable: {Enabled: true, TrashOnTap: true}"});
    Step();
    FingerDown(0, {0, 0});
    StepSeconds(held);
    FingerUp(0);
    Step();
    EXPECT_EQ(!item, tap) << held;
    if (item) DestroyImmediate(item->GetObject());
  }
}

TEST_F(Items, TheItemKnowsItsContainersAndWhetherTheyHoldSomething) {
  const Ref<Item> item =
      AddItem({.children = "{name: Bowl, CollisionArea: {}, Container: {Owner: .., ContainerArea: .}}"});
  ASSERT_EQ(item->MyContainers.Count(), 1);
  EXPECT_FALSE(item->HasContent());
  item->MyContainers[0]->HasContent = true;
  EXPECT_TRUE(item->HasContent());
  item->SetContainerEnabled(false);
  EXPECT_FALSE(item->MyContainers[0]->IsEnabled());
}

TEST_F(Items, AHangingLookPutsAwayWhatTheItemOffersAndPickingItUpBringsItBack) {
  for (const bool allowed : {false, true}) {
    const std::string look = fmt::format(
        "{{name: Bowl, CollisionArea: {{}}, Container: {{Owner: .., ContainerArea: .}}}},"
        " {{name: Look, ItemAnimator: {{ContentAllowedWhileHanging: {}}},"
        " children: [{{name: Top, BoxCollider: {{}}, WorldSurface: {{}}}}]}}",
        allowed);
    const Ref<Item> item = AddItem({.children = look});
    Step();
    ASSERT_TRUE(item->Animator);
    ASSERT_EQ(item->MyContainers.Count(), 1);
    const Ref<GameObject> top = item->GetObject()->Find("Look/Top");
    item->Animator->Animate(ItemAnimator::StateEnum::Hanging);
    EXPECT_EQ(item->Animator->State, ItemAnimator::StateEnum::Hanging);
    EXPECT_EQ(top->ActiveSelf(), allowed);
    EXPECT_EQ(item->MyContainers[0]->IsEnabled(), allowed);
    item->Animator->Animate(ItemAnimator::StateEnum::Held);
    EXPECT_FALSE(item->MyContainers[0]->IsEnabled());
    item->Animator->Animate(ItemAnimator::StateEnum::Default);
    EXPECT_TRUE(top->ActiveSelf());
    EXPECT_TRUE(item->MyContainers[0]->IsEnabled());
    DestroyImmediate(item->GetObject());
  }
}

TEST_F(Items, AnOldStyleAnimatorIsTouchedWhileItsObjectIsHeld) {
  test::AddObjects(
      "{name: Lever, CollisionArea: {}, TouchInputParser: {}, Animator: {},"
      " ItemAnimatorLegacy: {ParameterName: Pulled}}");
  Step();
  const Ref<Animator> animator = test::ComponentAt<Animator>("Lever");
  FingerDown(0, {0, 0});
  EXPECT_TRUE(animator->GetBool("Pulled"));
  FingerUp(0);
  EXPECT_FALSE(animator->GetBool("Pulled"));
}

}  // namespace
}  // namespace kivo
