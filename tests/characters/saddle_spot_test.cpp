/*
 * Puts saddles on a horse's back and watches the strap, a child of the saddle whose place and
 * frame depend on the spot it sits on. Attaching starts the saddle's way to the spot, and the
 * strap changes only once it has arrived, so the tests step time between attaching and checking.
 * Frame 1 is the strap in use and frame 0 the strap at rest.
 */
#include <gtest/gtest.h>

#include "characters/spots/saddle_spot.h"
#include "characters/test_wearer.h"
#include "render/animation/mesh_animator.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

class Saddles : public testing::Test {
 protected:
  Saddles() {
    test::AddCamera();
    test::AddCharacterSurroundings();
    test::AddObjects(
        "{name: Horse, at: [0, 2], CollisionArea: {}, ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: "
        ".}}, children: [{name: Back, at: [0, 1], CollisionArea: {}, SaddleSpot: {StrapPosition: [0.5, -0.25]}}]}");
    spot = test::ComponentAt<SaddleSpot>("Horse/Back");
    Step();
  }

  // Each saddle starts away from the horse, so that it has a way to travel, and its strap gets an
  // animation for the spot to switch.
  static Ref<Item> Saddle(std::string_view name) {
    const Ref<Item> saddle =
        test::AddItem({.name = name,
                       .object = "at: [4, 0]",
                       .attachable = "AttachToSaddleSpot: true, StrapTransform: ./Strap, StrapAnimator: ./Strap",
                       .children = "{name: Strap, MeshAnimator: {}}"});
    saddle->GetObject()->Find("Strap")->GetComponent<MeshAnimator>()->SetAnimation(test::Look(2));
    Step();
    return saddle;
  }

  // Measured from the saddle, not from the world, so it can be compared directly with the spot's
  // StrapPosition.
  static Vector2 StrapAt(const Ref<Item>& saddle) { return saddle->GetObject()->Find("Strap")->LocalPosition().XY(); }
  static int StrapFrame(const Ref<Item>& saddle) {
    return saddle->GetObject()->Find("Strap")->GetComponent<MeshAnimator>()->CurrentFrame;
  }

  Ref<SaddleSpot> spot;
};

// The spot holds one saddle at a time. Attaching the second frees the first within a step, and a
// second later the first one's strap is back at frame 0.
TEST_F(Saddles, ASecondSaddleKnocksTheFirstOffAndShowsItsStrapOnArrival) {
  const Ref<Item> first = Saddle("First");
  const Ref<Item> second = Saddle("Second");
  first->DepthSorting.AttachToParentDepthSorter(spot->GetObject(), false, -1);
  StepSeconds(1);
  EXPECT_EQ(StrapAt(first), Vector2(0.5f, -0.25f));
  EXPECT_EQ(StrapFrame(first), 1);

  second->DepthSorting.AttachToParentDepthSorter(spot->GetObject(), false, -1);
  // One step is enough to drop the first saddle but too short for the second to arrive, so its
  // strap is still at the origin.
  Step();
  EXPECT_NE(first->GetObject()->Parent(), spot->GetObject());
  EXPECT_EQ(StrapAt(second), Vector2()) << "the strap waits for the saddle to arrive";
  StepSeconds(1);
  EXPECT_EQ(StrapFrame(first), 0);
  EXPECT_EQ(StrapAt(second), Vector2(0.5f, -0.25f));
  EXPECT_EQ(StrapFrame(second), 1);
}

TEST_F(Saddles, WithoutAStrapTheSaddleOnlyResetsItWhenTakenOff) {
  spot->ShowStrap = false;
  const Ref<Item> saddle = Saddle("Plain");
  saddle->DepthSorting.AttachToParentDepthSorter(spot->GetObject(), false, -1);
  StepSeconds(1);
  EXPECT_EQ(StrapAt(saddle), Vector2());
  EXPECT_EQ(StrapFrame(saddle), 0);
  // Set by hand, because this spot left the strap at frame 0. Without the jump, the last check
  // would pass even if taking the saddle off reset nothing.
  saddle->GetObject()->Find("Strap")->GetComponent<MeshAnimator>()->Jump(1);
  saddle->DepthSorting.DetachFromParentDepthSorter();
  StepSeconds(0.2f);
  EXPECT_EQ(StrapFrame(saddle), 0);
}

}  // namespace
}  // namespace kivo
