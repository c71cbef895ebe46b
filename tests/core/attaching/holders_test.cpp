/*
 * Checks what hands, magnets and hooks do once an item reaches them or leaves them. Most tests
 * call the holder's own take and release methods, without the search for a target that comes
 * before them in play; one goes the whole way with a finger drag. A hand keeps its side of the
 * link in CurrentObject and the item keeps the other in HeldBy, and several tests check that the
 * two stay in agreement. For magnets and hooks the tests set the item's parent themselves before
 * they report the arrival.
 */
#include <gtest/gtest.h>

#include "core/attaching/hand.h"
#include "core/attaching/hook.h"
#include "core/attaching/magnet.h"
#include "core/items/test_items.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::AddItem, test::Step, test::StepSeconds;
using Mirror = PlaysetObject::MirrorInHand;
using Side = Hand::Orientation;

class Holders : public testing::Test {
 protected:
  // The flag is static. One test below clears it, and this line restores it for whichever test
  // runs next.
  Holders() { ZellSerialization::IsLoaded = true; }

  static Ref<Hand> AddHand(std::string_view name, std::string_view side = "Right") {
    // The hand is its own area and its own owner, so it needs no base item around it.
    return test::AddObjects(fmt::format("{{name: {}, CollisionArea: {{}}, Hand: {{HandArea: ., Owner: ., "
                                        "HandOrientation: {}}}}}",
                                        name, side))
        ->GetComponent<Hand>();
  }

  /// An item with a lamp that shows while it is held.
  static Ref<Item> AddHeldItem(std::string_view name) {
    // The lamp starts inactive, so finding it on later means that a hand switched it on.
    return AddItem(
        {.name = name,
         .attachable =
             "AttachToHand: true, HoldingPivotTransform: ./Scale, ToggleObject: ./Lamp, ToggleObjectTrue: true",
         .children = "{name: Lamp, active: false}"});
  }

  static bool LampOn(const Ref<Item>& item) { return item->GetObject()->Find("Lamp")->ActiveSelf(); }
};

TEST_F(Holders, AnItemIsMirroredToTheSideOfTheHandThatAsksForIt) {
  const Ref<Hand> hand = AddHand("Grip");
  const Ref<Item> item = AddItem({});
  // Where the item asks for a side, it starts with the opposite of the expected result, so doing
  // nothing would fail. It ends up mirrored just when the wanted side is Left and the hand is
  // Left, or both are Right. With None the start value is kept, whether true or false.
  const struct {
    Mirror wants;
    Side hand;
    bool before, after;
  } cases[] = {
      {Mirror::Left, Side::Left, false, true},   {Mirror::Left, Side::Right, true, false},
      {Mirror::Right, Side::Right, false, true}, {Mirror::Right, Side::Left, true, false},
      {Mirror::None, Side::Left, true, true},    {Mirror::None, Side::Right, false, false},
  };
  for (const auto& row : cases) {
    item->MirrorWhenHeldInHand = row.wants;
    item->ScaleComponent.Mirror(row.before);
    // The side comes from the argument and not from the hand's own orientation, which lets one
    // hand serve all the rows.
    hand->SetMirroringForHeldObject(item, row.hand);
    EXPECT_EQ(item->ScaleComponent.Mirrored, row.after) << static_cast<int>(row.wants) << static_cast<int>(row.hand);
  }
}

TEST_F(Holders, AHandHoldsOneThingAndLetsItGo) {
  const Ref<Hand> hand = AddHand("Grip");
  const Ref<Item> item = AddHeldItem("Cup");
  int received = 0, removed = 0;
  hand->OnRecieveObject.Add(&*hand, [&] { ++received; });
  hand->OnRemoveObject.Add(&*hand, [&] { ++removed; });

  hand->TakeItem(item);
  EXPECT_EQ(item->HeldBy, hand);
  EXPECT_EQ(hand->CurrentObject, item);
  EXPECT_TRUE(hand->HoldingSomething());
  EXPECT_TRUE(LampOn(item));
  EXPECT_EQ(received, 1);

  // Something else that leaves does not empty the hand.
  const Ref<Item> other = AddHeldItem("Spoon");
  // The hand compares the leaving item with CurrentObject. Without that, the spoon, which it does
  // not hold, would empty it and raise the removal event.
  hand->RemoveItem(other);
  EXPECT_EQ(hand->CurrentObject, item);
  EXPECT_EQ(removed, 0);

  hand->RemoveItem(item);
  EXPECT_FALSE(item->HeldBy);
  EXPECT_FALSE(hand->HoldingSomething());
  EXPECT_FALSE(LampOn(item));
  EXPECT_EQ(removed, 1);
}

TEST_F(Holders, AnItemPassedToAnotherHandStaysHeldThere) {
  const Ref<Hand> left = AddHand("Left", "Left");
  const Ref<Hand> right = AddHand("Right");
  const Ref<Item> item = AddHeldItem("Cup");
  left->TakeItem(item);
  // The new hand takes it before the old one hears that it left.
  right->TakeItem(item);
  // The left hand empties itself but has to leave the item alone, because HeldBy already names the
  // right hand. Clearing it here would switch the lamp off and leave the right hand with an item
  // that does not know its holder.
  left->RemoveItem(item);
  EXPECT_EQ(item->HeldBy, right);
  EXPECT_TRUE(LampOn(item));
  EXPECT_FALSE(left->HoldingSomething());
  EXPECT_EQ(right->CurrentObject, item);
}

TEST_F(Holders, AnItemTakenWhileTheWorldLoadsKeepsWhereItsRecordPutIt) {
  ZellSerialization::IsLoaded = false;
  const Ref<Hand> hand = AddHand("Grip", "Left");
  const Ref<Item> item = AddHeldItem("Cup");
  // A left hand and a wish for Left would normally mirror the item. That it stays unmirrored shows
  // that loading skips this step.
  item->MirrorWhenHeldInHand = Mirror::Left;
  item->SetPosition({3, 2, 0});
  hand->TakeItem(item);
  StepSeconds(0.5f);
  // The link between hand and item is made even while loading. What is left out is the mirroring,
  // the move into the hand and the lamp.
  EXPECT_EQ(item->HeldBy, hand);
  EXPECT_FALSE(item->ScaleComponent.Mirrored);
  EXPECT_EQ(Vector2(item->Position()), Vector2(3, 2));
  EXPECT_FALSE(LampOn(item));
}

TEST_F(Holders, AHeldItemSortsToTheSideItsHandIsTold) {
  const Ref<Hand> hand = AddHand("Grip");
  const Ref<Item> item = AddItem({});
  hand->TakeItem(item);
  // The hand passes its order on to the item it already holds, and does so at once: no step runs
  // before the item is checked.
  hand->SetForceItemToSortBack(true);
  EXPECT_EQ(hand->DepthSorting.SortKidsInto, SortOrder::Back);
  EXPECT_EQ(item->DepthSorting.SortInHierarchy, SortOrder::Back);
  hand->SetForceItemToSortBack(false);
  EXPECT_EQ(item->DepthSorting.SortInHierarchy, SortOrder::Front);
}

TEST_F(Holders, ACupDraggedToAGripIsHeldThereUntilItIsPickedUpAgain) {
  test::AddCamera();
  test::AddObjects("{name: Resources, ResourcePackageGeneral: {}}");
  test::AddObjects(
      "{name: Prop, at: [3, 0], CollisionArea: {}, ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: "
      ".}},"
      " children: [{name: Grip, CollisionArea: {}, Hand: {HandArea: ., Owner: .., HandOrientation: Left}}]}");
  const Ref<Hand> hand = test::ComponentAt<Hand>("Prop/Grip");
  const Ref<Item> cup = AddHeldItem("Cup");
  cup->MirrorWhenHeldInHand = Mirror::Left;
  Step();
  // The finger goes down on the cup at the origin and carries it to x 3, where the grip is. The
  // waits give the drag and then the attachment time to finish before anything is checked.
  test::FingerDown(0, {0, 0});
  test::FingerMove(0, {3, 0});
  StepSeconds(0.3f);
  test::FingerUp(0);
  StepSeconds(0.5f);
  EXPECT_EQ(cup->GetObject()->Parent(), hand->GetObject());
  EXPECT_EQ(cup->HeldBy, hand);
  EXPECT_EQ(hand->CurrentObject, cup);
  EXPECT_TRUE(cup->ScaleComponent.Mirrored);
  EXPECT_TRUE(LampOn(cup));

  // The cup is now at x 3, so the second touch starts there. It is enough to pull it away.
  test::FingerDown(0, {3, 0});
  test::FingerMove(0, {1, 0});
  Step();
  EXPECT_FALSE(cup->HeldBy);
  EXPECT_FALSE(hand->HoldingSomething());
  EXPECT_FALSE(LampOn(cup));
  // The finger is lifted after the checks, so they show that picking the cup up empties the hand,
  // without waiting for the release.
  test::FingerUp(0);
}

TEST_F(Holders, AHandWithoutItsReferencesSaysSo) {
  test::ExpectLog("Stump is missing it's hand area!");
  test::ExpectLog("Stump is missing it's owner reference!");
  test::AddObjects("{name: Stump, Hand: {}}");
  Step();
}

TEST_F(Holders, AMagnetStaysTakenWhileAnyItemIsOnIt) {
  const Ref<Magnet> magnet =
      test::AddObjects("{name: Magnet, CollisionArea: {}, Magnet: {MagnetArea: .}}")->GetComponent<Magnet>();
  const Ref<Item> first = AddItem({.name = "First"});
  const Ref<Item> second = AddItem({.name = "Second"});
  // The parent is set before the magnet is told, and taken away before DetachObject below. The
  // magnet's answer is thus asked for when the hierarchy is already up to date.
  first->GetObject()->SetParent(magnet->GetObject());
  magnet->AttachObject(first);
  EXPECT_FALSE(magnet->IsVacant());

  // A newcomer pushes the first one off; the first one's leave is told after the newcomer arrived.
  second->GetObject()->SetParent(magnet->GetObject());
  magnet->AttachObject(second);
  first->GetObject()->SetParent(nullptr);
  magnet->DetachObject(first);
  // The first item's leave must not free the magnet, because the second is on it by now. A plain
  // flag cleared by each detach would get this wrong.
  EXPECT_FALSE(magnet->IsVacant());

  second->GetObject()->SetParent(nullptr);
  magnet->DetachObject(second);
  EXPECT_TRUE(magnet->IsVacant());
}

TEST_F(Holders, AMagnetThatForcesItsAngleTurnsEveryItemToIt) {
  const Ref<Magnet> magnet =
      test::AddObjects(
          "{name: Magnet, CollisionArea: {}, Magnet: {MagnetArea: ., ForceRotation: true, ForcedRotation: 30}}")
          ->GetComponent<Magnet>();
  // The item asks for 80 degrees and the magnet forces 30. The magnet wins, and the check waits a
  // second for the turn to finish.
  const Ref<Item> item = AddItem({.attachable = "Magnetic: true, MagnetRotation: 80, MagnetTransform: ./Scale"});
  Step();
  item->GetObject()->SetParent(magnet->GetObject());
  magnet->AttachObject(item);
  StepSeconds(1);
  EXPECT_NEAR(item->GetObject()->LocalEulerAngles().z, 30, 0.01f);
}

TEST_F(Holders, AMagnetWithoutAnAreaSaysSoAndStillWorks) {
  test::ExpectLog("Bare is missing it's magnet area!");
  test::AddObjects("{name: Bare, Magnet: {}}");
  // The magnet enters the list of all magnets even without an area. The count of exactly 1 also
  // relies on no magnet being left over from another test.
  EXPECT_EQ(Magnet::AllMagnets.Count(), 1);
}

TEST_F(Holders, AHookHidesItsMarkerWhileSomethingHangsAndSkipsTheMoveForALoadedItem) {
  const Ref<Hook> hook =
      test::AddObjects("{name: Hook, at: [2, 2], children: [{name: Marker}], Hook: {DisableWhenHasObject: ./Marker}}")
          ->GetComponent<Hook>();
  int hung = 0, unhung = 0;
  hook->OnHangObject.Add(&*hook, [&] { ++hung; });
  hook->OnUnhangObject.Add(&*hook, [&] { ++unhung; });
  const Ref<Item> item = AddItem({.attachable = "Hangable: true, HangTransform: ./Scale"});
  Step();
  // A loading item stays at the origin although its hook is at (2, 2), because its saved place is
  // to be kept. The marker is hidden and the event is raised all the same.
  item->LoadedThis = ComponentContainer::LoadType::LOADING;
  item->GetObject()->SetParent(hook->GetObject());
  hook->HangObject(item);
  StepSeconds(0.5f);
  EXPECT_EQ(Vector2(item->Position()), Vector2(0, 0));
  EXPECT_FALSE(hook->GetObject()->Find("Marker")->ActiveSelf());
  EXPECT_EQ(hung, 1);

  // Hanging the same item again once it is loaded moves it to the hook, which takes some time, so
  // the position is read after a second.
  item->LoadedThis = ComponentContainer::LoadType::LOADED;
  hook->HangObject(item);
  StepSeconds(1);
  EXPECT_NEAR((Vector2(item->Position()) - Vector2(2, 2)).Length(), 0, 0.01f);

  hook->UnhangObject(item);
  EXPECT_TRUE(hook->GetObject()->Find("Marker")->ActiveSelf());
  EXPECT_EQ(unhung, 1);
}

}  // namespace
}  // namespace kivo
