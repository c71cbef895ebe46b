/*
 * Checks components that react to what a container or another watched place holds: a lid, a prop's
 * step, a dispensed toy's pocket, a touch receiver and bubbles at a mouth. Things go into a
 * container by attaching their depth sorter to the container's object and come out by detaching
 * it, and most reactions are read after some frames have passed. Components added in code are
 * switched off, given their fields and switched on again.
 */
#include "core/containers/container_extenders.h"

#include "characters/face/mouth.h"
#include "characters/pets/pet.h"
#include "core/attaching/attachment_extenders.h"
#include "core/containers/container.h"
#include "core/containers/lock_touchparser_when_any_has_children.h"
#include "core/items/test_items.h"
#include "engine/data/resources.h"
#include "scenes/world/zell_serialization.h"
#include "support/fingers.h"
#include "world/touch/touch_input_parser.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::AddItem, test::Step, test::StepSeconds;

class Extenders : public testing::Test {
 protected:
  Extenders() {
    test::AddCamera();
    test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
    ZellSerialization::IsLoaded = true;
  }

  /// A box whose inside may carry more components beside its container.
  static Ref<Container> AddBox(std::string_view inside = "", std::string_view item = "") {
    // The result is the container on the child Inside, so GetObject() on it gives Inside and not
    // the Box that owns it. The text in inside lands after the container's closing brace, as
    // further components of that child, and the comma is written only when there is some. Doubled
    // braces are single ones after formatting.
    return test::AddObjects(
               test::ItemYaml({.name = "Box",
                               .item = item,
                               .children = fmt::format("{{name: Inside, BoxCollider: {{Size: [2, 1]}}, CollisionArea: "
                                                       "{{BoxTestRect: [0, 0, 2, 1]}}, Container: {{Owner: .., "
                                                       "ContainerArea: .}}{}{}}}",
                                                       inside.empty() ? "" : ", ", inside)}))
        ->Find("Inside")
        ->GetComponent<Container>();
  }
};

TEST_F(Extenders, ALidShrinksAwayOnEachLandingAndGrowsBackOnARemoval) {
  const Ref<Container> box = AddBox();
  const Ref<GameObject> lid = test::AddObjects("{name: Lid}");
  const auto hider = test::AddObjects("{name: Hider}")->AddComponent<HideContainerContentsWithLid>();
  // The fields are filled while the component is off, so it finds its container and lid in place
  // when it is switched on.
  hider->SetEnabled(false);
  hider->activationContainer = box;
  hider->affectedObject = lid;
  hider->SetEnabled(true);
  const Ref<Item> ball = AddItem({.name = "Ball", .attachable = "AttachToContainer: true"});
  Step();
  ball->DepthSorting.AttachToParentDepthSorter(box->GetObject());
  StepSeconds(1);
  // The lid stops at a hundredth of its size, not at zero, and its z scale stays at 1.
  EXPECT_NEAR(lid->LocalScale().x, 0.01f, 1e-4f);
  EXPECT_FLOAT_EQ(lid->LocalScale().z, 1);

  ball->DepthSorting.DetachFromParentDepthSorter();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(lid->LocalScale().y, 1);
}

TEST_F(Extenders, WhileAContainerHoldsSomethingItsPropCannotStep) {
  const Ref<Item> prop = AddItem({.name = "Prop", .draggable = false});
  const Ref<Container> box = AddBox();
  const auto extender = box->GetObject()->AddComponent<ContainerExtender>();
  extender->SetEnabled(false);
  extender->stepTabbableToDisableWhenHasContent = prop;
  extender->SetEnabled(true);
  const Ref<Item> ball = AddItem({.name = "Ball", .attachable = "AttachToContainer: true"});
  Step();
  ball->DepthSorting.AttachToParentDepthSorter(box->GetObject());
  Step();
  EXPECT_FALSE(prop->StepTappable.MyEnabled);
  ball->DepthSorting.DetachFromParentDepthSorter();
  // No step comes between the detaching and this check, so the prop must get its step back within
  // the detaching call itself.
  EXPECT_TRUE(prop->StepTappable.MyEnabled);
}

TEST_F(Extenders, ADispensedThingsInsideOpensAMomentAfterItIsFirstTouched) {
  const Ref<Item> toy =
      AddItem({.name = "Toy",
               .object = "RotatingDispensedContainerFix: {}",
               .children = "{name: Pocket, CollisionArea: {}, Container: {Owner: ..}, children: [{name: Lining}]}"});
  Step();
  const Ref<GameObject> pocket = toy->GetObject()->Find("Pocket");
  EXPECT_FALSE(pocket->ActiveSelf());
  test::FingerDown(0, {0, 0});
  StepSeconds(0.1f);
  EXPECT_FALSE(pocket->ActiveSelf());
  // The pocket is still closed after 0.1 seconds and open after 0.1 + 0.25 = 0.35, so the delay
  // ends between the two. The finger stays down all the while: opening does not wait for it to
  // lift.
  StepSeconds(0.25f);
  EXPECT_TRUE(pocket->ActiveSelf());
  test::FingerUp(0);
}

TEST_F(Extenders, AThingTakenBeforeKeepsItsInsideOpenWhenItComesBack) {
  const Ref<Item> toy =
      AddItem({.name = "Toy",
               .object = "RotatingDispensedContainerFix: {}",
               .children = "{name: Pocket, CollisionArea: {}, Container: {Owner: ..}, children: [{name: Lining}]}"});
  // As a loaded record leaves it, before the first frame.
  toy->DispensedComponent.touchedOnce = true;
  // The flag has to be set before this first frame, which is when an untouched toy has its pocket
  // closed, as the test above shows.
  Step();
  EXPECT_TRUE(toy->GetObject()->Find("Pocket")->ActiveSelf());
}

TEST_F(Extenders, ATouchReceiverIsBusyWhileAnyWatchedPlaceHoldsSomething) {
  test::AddObjects(
      "[{name: Drawer, CollisionArea: {}, TouchInputParser: {}}, {name: Left}, {name: Right}, {name: Nothing, "
      "LockTouchparserWhenAnyHasChildren: {TouchParser: /Drawer}}, {name: Lock, LockTouchparserWhenAnyHasChildren: "
      "{TouchParser: /Drawer, Transforms: [/Left, /Right]}}]");
  const auto drawer = test::ComponentAt<TouchInputParser>("Drawer");
  const auto lock = test::ComponentAt<LockTouchparserWhenAnyHasChildren>("Lock");
  const auto nothing = test::ComponentAt<LockTouchparserWhenAnyHasChildren>("Nothing");
  // Both locks write to the same drawer. The one without places would lower the flag that the
  // other raises, so it stays off until the end.
  nothing->SetEnabled(false);
  Step();
  EXPECT_FALSE(drawer->TouchBusy);

  const Ref<GameObject> sock = test::AddObjects("{name: Sock}");
  // Right is the second of the two places and Left stays empty, so one filled place is enough.
  sock->SetParent(test::ObjectAt("Right"));
  Step();
  EXPECT_TRUE(drawer->TouchBusy);
  EXPECT_TRUE(lock->bingbing);

  sock->SetParent(nullptr);
  Step();
  EXPECT_FALSE(drawer->TouchBusy);

  // With nothing to watch, it is never busy, whoever else says so.
  lock->SetEnabled(false);
  nothing->SetEnabled(true);
  // Raised by hand while the other lock is off, so the lock without places has to lower it: it
  // writes false and does not just leave the flag alone.
  drawer->TouchBusy = true;
  Step();
  EXPECT_FALSE(drawer->TouchBusy);
}

TEST_F(Extenders, WhoeverSitsInABathGetsBubblesAtTheMouthUntilTheyLeave) {
  test::AddResource("Effects/Bubbles", "{name: Bubbles, ComponentContainer: {}, ParticleSystem: {PlayOnAwake: false}}");
  const Ref<Container> bath = AddBox();
  const auto bubbles = bath->GetObject()->AddComponent<AttachParticlesToAttachedObjects>();
  bubbles->SetEnabled(false);
  bubbles->Particles = Resources::Load<GameObject>("Effects/Bubbles");
  bubbles->SetEnabled(true);
  const Ref<Pet> pup =
      test::AddObjects(
          "{name: Pup, CollisionArea: {}, TouchInputParser: {}, children: [{name: Scale}, {name: Snout, at: [0.3, "
          "0.2], "
          "Mouth: {EatParticles: ./Crumbs}, children: [{name: Crumbs, ParticleSystem: {PlayOnAwake: false}}]}], Pet: "
          "{Drag: {Enabled: true}, DepthSorting: {SortingType: Base, SortArea: .}, "
          "WorldCollisionDetector: {GroundCollisionBox: .}, ScaleComponent: {ScaleTransform: ./Scale}, Attachable: "
          "{AttachDetectionArea: ., AttachToContainer: true}}}")
          ->GetComponent<Pet>();
  // The soap has no mouth. It sits in the bath beside the pup to show that it gets no entry, which
  // is why one is expected for two things.
  const Ref<Item> soap = AddItem({.name = "Soap", .attachable = "AttachToContainer: true"});
  Step();
  pup->DepthSorting.AttachToParentDepthSorter(bath->GetObject());
  soap->DepthSorting.AttachToParentDepthSorter(bath->GetObject());
  Step();
  ASSERT_EQ(bubbles->AttachedMouths.Count(), 1);
  // Kept apart from the list, because the entry is gone once the pup leaves and front() may not be
  // called on an empty list.
  const Ref<ComponentContainer> effect = bubbles->AttachedMouths.front().AttachObject;
  EXPECT_EQ(bubbles->AttachedMouths.front().Mouth, pup->MyMouth);

  EXPECT_EQ(effect->GetObject()->Parent(), pup->MyMouth->GetObject());

  pup->DepthSorting.DetachFromParentDepthSorter();
  Step();
  EXPECT_TRUE(bubbles->AttachedMouths.empty());
  // The reference turns false because the effect itself is destroyed, not just dropped from the
  // list and left hanging at the mouth.
  EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace kivo
