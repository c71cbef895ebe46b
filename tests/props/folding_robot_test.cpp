/*
 * Folds and unfolds a robot holding two blocks and checks where its hands and the blocks' pivots
 * end up. The fixture parents a block to each hand and lets two frames pass; the test then calls
 * OnFold and OnUnfold on the same robot, so the second half starts from the folded pose.
 */
#include <gtest/gtest.h>

#include "core/attaching/hand.h"
#include "core/items/item.h"
#include "interactions/prop_fixture.h"
#include "props/rides/office/mech_muffle.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step;

/// The robot with a block in each hand: the left one has only a baby's holding pivot, the right one an ordinary one.
class FoldingRobot : public test::PropFixture {
 protected:
  FoldingRobot() {
    // The hands start at their unfolded positions, and folding halves both coordinates: the left
    // goes from (-1, 1) to (-0.5, 0.5).
    test::AddObjects(R"(
- name: Robot
  from: items/base/item
  art: food/apple
  TagBehaviour: {Tags: [Mechmuffle]}
  Item: {Tappable: {Enabled: true, State: Off}}
  MechMuffle:
    handLeft: ./Left
    handRight: ./Right
    handLeftUnfoldedPos: [-1, 1]
    handLeftFoldedPos: [-0.5, 0.5]
    handRightUnfoldedPos: [1, 1]
    handRightFoldedPos: [0.5, 0.5]
  children:
    - {name: Left, at: [-1, 1], CollisionArea: {}, Hand: {HandArea: ., Owner: .., HandOrientation: Left}}
    - {name: Right, at: [1, 1], CollisionArea: {}, Hand: {HandArea: ., Owner: .., HandOrientation: Right}}
- name: BabyBlock
  from: items/base/item
  art: office/robot_hand
  at: [10, 0]
  Item: {Attachable: {UseBabyTransform: true, BabyHoldingPivotTransform: ./Pivot, BabyHeldRotationLeftHand: 30}}
  children: [{name: Pivot, at: [0.4, 0.3]}]
- name: Block
  from: items/base/item
  art: food/apple
  at: [12, 0]
  Item: {Attachable: {HoldingPivotTransform: ./Pivot}}
  children: [{name: Pivot, at: [-0.2, 0.1]}]
)");
    robot = ComponentAt<MechMuffle>("Robot");
    babyBlock = ObjectAt("BabyBlock");
    block = ObjectAt("Block");
    babyBlock->SetParent(ObjectAt("Robot/Left"), Keep::LocalPose);
    block->SetParent(ObjectAt("Robot/Right"), Keep::LocalPose);
    Step(2);
  }

  Ref<MechMuffle> robot;
  Ref<GameObject> babyBlock;
  Ref<GameObject> block;
};

TEST_F(FoldingRobot, FoldedEachHeldThingsPivotSitsAtItsHandEvenWithOnlyABabysPivot) {
  // No frame is stepped after this call, so hands and blocks must be in place when it returns.
  robot->OnFold(false, true);
  const Ref<GameObject> left = ObjectAt("Robot/Left");
  EXPECT_TRUE(left->GetComponent<Hand>()->IsBabysHand);
  EXPECT_NEAR(left->LocalPosition().x, -0.5f, 1e-5f);
  // Compared in world space, so the check holds whatever rotation the hold gives the block.
  const Vector3 pivot = babyBlock->Find("Pivot")->Position();
  EXPECT_NEAR(pivot.x, left->Position().x, 1e-4f);
  EXPECT_NEAR(pivot.y, left->Position().y, 1e-4f);
  const Ref<GameObject> right = ObjectAt("Robot/Right");
  EXPECT_NEAR(block->Find("Pivot")->Position().x, right->Position().x, 1e-4f);

  robot->OnUnfold(false, true);
  // With the flag cleared the baby's pivot no longer counts, while the right block's ordinary
  // pivot serves in both poses.
  EXPECT_FALSE(left->GetComponent<Hand>()->IsBabysHand);
  EXPECT_NEAR(left->LocalPosition().x, -1, 1e-5f);
  // Unfolded, a thing with only a baby's pivot lies at the hand's origin.
  EXPECT_NEAR(babyBlock->LocalPosition().x, 0, 1e-5f);
  EXPECT_NEAR(block->Find("Pivot")->Position().x, right->Position().x, 1e-4f);
}

}  // namespace
}  // namespace kivo
