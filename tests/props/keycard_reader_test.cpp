/*
 * Puts cards into a reader's slot and takes them out again, and checks what the reader switches.
 * The reader looks at a card half a second after it goes in, so the tests step to either side of
 * that moment. Success shows in three places: the lamp is on, the garland has come to x = 0 and
 * the gate has gone to x = -100. Taking the card out reverses all three.
 */
#include "props/rides/bank/keycard_reader.h"

#include <gtest/gtest.h>

#include "core/items/item.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt;

/// A slot that takes one card, a lamp the good card lights, a garland it shows and a gate it hides; a gold card and a
/// plain one lie beside it.
class KeycardReaderTest : public test::PropFixture {
 protected:
  KeycardReaderTest() {
    test::AddObjects(R"(
- {name: Package, ResourcePackageGeneral: {}}
- name: Bank
  children:
    - name: Slot
      CollisionArea: {BoxTestRect: [0, 0, 1, 1]}
      ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}
      children:
        - {name: Inside, from: world/base/inside, with: {area: [0, 0, 1, 1], most: 1}}
    - {name: Lamp, EffectObject: {Tappable: {Enabled: true, State: Off}}}
    - {name: Garland, at: [-100, 100], ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}, CollisionArea: {}}
    - {name: Gate, ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}, CollisionArea: {}}
    - name: Reader
      KeycardReader:
        tag: BankCard
        keycardContainer: ../Slot/Inside
        objectsToRevealOnSuccess: [../Garland]
        objectsToRevealOnFail: [../Gate]
        effectObjectsToTap: [../Lamp]
    - {name: GoldCard, from: items/base/item, art: food/apple, at: [5, 0], TagBehaviour: {Tags: [BankCard]}}
    - {name: PlainCard, from: items/base/item, art: food/apple, at: [7, 0]}
)");
    // Cards put in while the place loads are its saved state, not a child's.
    gold = ComponentAt<Item>("Bank/GoldCard");
    plain = ComponentAt<Item>("Bank/PlainCard");
    test::StepSeconds(1.5f);
  }

  // Attaches the card to the slot's inner container within the call, with no finger or drag; the
  // reader answers in the frames that follow.
  static void Insert(const Ref<Item>& card) {
    card->DepthSorting.AttachToParentDepthSorter(ObjectAt("Bank/Slot/Inside"));
  }
  static void Remove(const Ref<Item>& card) { card->DepthSorting.DetachFromParentDepthSorter(); }
  static bool LampOn() { return ComponentAt<EffectObject>("Bank/Lamp")->Tappable.IsOn(); }
  // Hidden things stand 100 units to the left of their place: -100 means hidden and 0 shown, for
  // the garland and the gate alike.
  static float X(const char* path) { return ObjectAt(path)->LocalPosition().x; }

  Ref<Item> gold;
  Ref<Item> plain;
};

TEST_F(KeycardReaderTest, TheGoodCardOpensHalfASecondAfterItGoesInAndPulledOutClosesAtOnce) {
  Insert(gold);
  // 0.3 s is short of the half second, and the next 0.3 s brings the total to 0.6 s, just past it.
  test::StepSeconds(0.3f);
  EXPECT_FALSE(LampOn());
  test::StepSeconds(0.3f);
  EXPECT_TRUE(LampOn());
  EXPECT_EQ(X("Bank/Garland"), 0);
  EXPECT_EQ(X("Bank/Gate"), -100);

  Remove(gold);
  // Two frames are far less than half a second, so closing cannot be waiting for a check of its
  // own.
  test::Step(2);
  EXPECT_FALSE(LampOn());
  EXPECT_EQ(X("Bank/Garland"), -100);
  EXPECT_EQ(X("Bank/Gate"), 0);
}

TEST_F(KeycardReaderTest, ACardPulledOutBeforeItsCheckOrAWrongCardOpensNothing) {
  Insert(gold);
  // The card leaves with 0.3 s still to go; the full second after that would let a check that was
  // not called off come through.
  test::StepSeconds(0.2f);
  Remove(gold);
  test::StepSeconds(1);
  EXPECT_FALSE(LampOn());
  EXPECT_EQ(X("Bank/Garland"), -100);

  // The slot holds one card, so the gold one has to be out before this. The plain card has no
  // BankCard tag.
  Insert(plain);
  test::StepSeconds(1);
  EXPECT_FALSE(LampOn());
  EXPECT_EQ(X("Bank/Gate"), 0);
}

}  // namespace
}  // namespace kivo
