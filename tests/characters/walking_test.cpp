/*
 * Drives a Walking component by hand on one scene object and checks its hop, tilt and arrival. The
 * fixture calls Awake, sets Activated and calls OnOwnerStart, in that order, before any walk.
 * WalkTo then sets the goal, and Frame runs the owner's update followed by one scene step.
 * Positions and angles are read back from the object itself.
 */
#include <gtest/gtest.h>

#include "characters/limbs/walking.h"
#include "core/objects/component_container.h"
#include "core/playset_object/playset_object.h"
#include "engine/math/random.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Step;

class Walk : public testing::Test {
 protected:
  Walk() {
    test::AddCamera();
    test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
    walker = test::AddObjects(
        "{name: Walker, CollisionArea: {}, PlaysetObject: {DepthSorting: {SortingType: Base, SortArea: .},"
        " WorldCollisionDetector: {GroundCollisionBox: .}, ScaleComponent: {Enabled: false}}}");
    walking.Awake(walker->GetComponent<ComponentContainer>());
    walking.Activated = true;
    walking.OnOwnerStart();
    // A fixed seed makes whatever the walk draws at random repeat from run to run.
    Random::Seed(5);
  }

  // IsWalking is raised here and cleared by the component on arrival, which is how the tests
  // notice the end.
  void WalkTo(Vector2 destination, float modifier) {
    walking.SetDestination(destination);
    walking.WalkSpeedModifier = modifier;
    walking.IsWalking = true;
  }

  // One frame of the owner's update.
  void Frame() {
    walking.OnOwnerUpdate();
    Step();
  }

  float X() const { return walker->LocalPosition().x; }
  float Tilt() const { return walker->EulerAngles().z; }

  Ref<GameObject> walker;
  Walking walking;
};

TEST_F(Walk, WalksHoppingToTheDestinationAndStandsUpright) {
  WalkTo({3, 0.5f}, 1);
  float highest = 0;
  bool tilted = false;
  // The limit of 60 frames turns a walk that never arrives into a failure and not an endless loop.
  for (int frame = 0; frame < 60 && walking.IsWalking; ++frame) {
    Frame();
    EXPECT_LE(X(), 3);
    // Hop height is measured from the destination's y of 0.5, where the walker must end.
    highest = Max(highest, walker->LocalPosition().y - 0.5f);
    tilted = tilted || Abs(DeltaAngle(0, Tilt())) > 0.5f;
  }
  EXPECT_FALSE(walking.IsWalking);
  EXPECT_NEAR(X(), 3, 0.2f);
  EXPECT_FLOAT_EQ(walker->LocalPosition().y, 0.5f);
  EXPECT_GT(highest, 0.2f);
  EXPECT_LE(highest, 0.3f);
  EXPECT_TRUE(tilted);
  // The tilt is still settling when the walk ends, so updates go on until the body is upright.
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_NEAR(DeltaAngle(0, Tilt()), 0, 1e-3f);
}

TEST_F(Walk, AnOvershootStopsOnTheDestinationAndEndsTheNextFrame) {
  walker->SetLocalPosition({0.5f, 0, 0});
  WalkTo({0.25f, 0}, 100);
  // At 100 times the speed one step would pass the goal 0.25 away. The position stops exactly on
  // it, but arrival is noticed in the next update.
  Frame();
  EXPECT_FLOAT_EQ(X(), 0.25f);
  EXPECT_TRUE(walking.IsWalking);
  Frame();
  EXPECT_FALSE(walking.IsWalking);
}

TEST_F(Walk, WithoutSpeedItNeverGetsThere) {
  WalkTo({3, 0}, 0);
  for (int frame = 0; frame < 120; ++frame) Frame();
  EXPECT_TRUE(walking.IsWalking);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(walker->LocalPosition().y, 0);

  // Arrival is judged by distance and not by movement: at 2.9, only 0.1 from the goal, the walk
  // ends even with zero speed.
  walker->SetLocalPosition({2.9f, 0, 0});
  Frame();
  EXPECT_FALSE(walking.IsWalking);
}

TEST_F(Walk, TiltsTurnTheShortWay) {
  walker->SetLocalEulerAngles({0, 0, 359});
  walking.UpdateWalkRotation();
  walking.UpdateWalkRotation();  // the second step leans to 3 degrees
  Frame();
  // From 359 to 3 the short way is 4 degrees up through 0, the long way 356 down. One frame must
  // cover part of the short way, so the change lies between 0 and 4.
  EXPECT_GT(DeltaAngle(359, Tilt()), 0);
  EXPECT_LT(DeltaAngle(359, Tilt()), 4);

  walker->SetLocalEulerAngles({0, 0, 1});
  walking.UpdateWalkRotation();  // back to 357
  Frame();
  EXPECT_LT(DeltaAngle(1, Tilt()), 0);
}

}  // namespace
}  // namespace kivo
