/*
 * Follows an item being thrown away from both sides: the order in which hit surfaces are tried,
 * the item's search for a taker, and what the taker does with it. The item's Trashable part finds
 * a taker among collision hits through FindSpecialSurface, or without being given hits through
 * Attach, and bins and mouths report the meal through OnEat. The Bins fixture adds a camera and
 * the resource object before a test adds its items.
 */
#include <gtest/gtest.h>

#include "characters/face/mouth.h"
#include "core/items/test_items.h"
#include "core/trash/hit_trash_surface.h"
#include "core/trash/trash.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "props/machines/shop/cash_register.h"
#include "support/fingers.h"
#include "world/collision/collision_area.h"
#include "world/collision/collision_detector.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::AddItem, test::Step, test::StepSeconds;

// fields is further YAML for the Trash component. Left empty, it leaves a trailing comma, which a
// YAML flow map allows.
Ref<Trash> AddBin(std::string_view name, std::string_view fields = "") {
  return test::AddObjects(fmt::format("{{name: {}, BoxCollider: {{}}, TouchInputParser: {{}},"
                                      " Trash: {{TouchParser: ., {}}}}}",
                                      name, fields))
      ->GetComponent<Trash>();
}

TEST(TrashHits, AFallingItemTriesTheHighestFirstAndARisingOneTheLowest) {
  // A negative result sorts first: when falling, height 2 comes before height 1, and when rising
  // the order turns round. The pointers stay null, so height and direction alone must decide.
  const auto at = [](float y, bool up) { return HitTrashSurface{nullptr, {0, y}, nullptr, nullptr, up}; };
  EXPECT_LT(at(2, false).CompareTo(at(1, false)), 0);
  EXPECT_GT(at(1, false).CompareTo(at(2, false)), 0);
  EXPECT_GT(at(2, true).CompareTo(at(1, true)), 0);
  EXPECT_EQ(at(1, false).CompareTo(at(1, false)), 0);
}

class Bins : public testing::Test {
 protected:
  Bins() {
    test::AddCamera();
    test::AddObjects("{name: Resources, ResourcePackageGeneral: {}}");
  }
};

TEST_F(Bins, EatingLocksTheBinUntilItsDelayIsOver) {
  const Ref<Trash> bin = AddBin("Bin");
  const Ref<Item> item = AddItem({});
  Step();
  EXPECT_EQ(bin->Surface.Type, SurfaceType::Trash);
  List<Ref<Item>> eaten;
  int eats = 0;
  bin->OnEat.Add(&*bin, [&] { ++eats; });
  bin->OnEatItem.Add(&*bin, [&](Ref<Item> what) { eaten.Add(what); });
  bin->Ate(item, 0.2f);
  EXPECT_EQ(eats, 1);
  EXPECT_EQ(eaten, List<Ref<Item>>{item});
  EXPECT_TRUE(bin->TouchParser->TouchBusy);
  // 0.1 of the 0.2 seconds leaves the bin locked; the further 0.15 makes 0.25, which is past the
  // delay with some room for whole frames.
  StepSeconds(0.1f);
  EXPECT_TRUE(bin->TouchParser->TouchBusy);
  StepSeconds(0.15f);
  EXPECT_FALSE(bin->TouchParser->TouchBusy);
}

TEST_F(Bins, WhatHoldsSomethingUnthrowableIsNeverThrownAway) {
  // Both holders are throwable themselves and differ only in what they hold: Keepsake leaves
  // Trashable at its default while Pebble enables it. The refusal must therefore come from the
  // child.
  const std::string keepsake = test::ItemYaml({.name = "Keepsake"});
  const std::string pebble = test::ItemYaml({.name = "Pebble", .item = "Trashable: {Enabled: true}"});
  const Ref<Item> with_keepsake = AddItem({.name = "A", .item = "Trashable: {Enabled: true}", .children = keepsake});
  const Ref<Item> with_pebble = AddItem({.name = "B", .item = "Trashable: {Enabled: true}", .children = pebble});
  EXPECT_TRUE(with_keepsake->Trashable.ContainsUnthrowable());
  EXPECT_FALSE(with_pebble->Trashable.ContainsUnthrowable());
  EXPECT_FALSE(with_keepsake->Trashable.Attach());
  EXPECT_FALSE(with_keepsake->Trashable.FindSpecialSurface({}, false));
}

TEST_F(Bins, AFallingItemDropsIntoTheFirstBinThatIsNearEnoughBelowIt) {
  const Ref<Item> item = AddItem({.item = "Trashable: {Enabled: true}"});
  const Ref<Trash> high = AddBin("High");
  const Ref<Trash> low = AddBin("Low");
  Step();
  Ref<Trash> eater;
  // bin is captured by copy because the loop's reference has ended by the time OnEat fires; eater
  // is shared, so it names whichever bin ate last.
  for (const Ref<Trash>& bin : {high, low}) bin->OnEat.Add(&*bin, [&, bin] { eater = bin; });
  const float bottom = item->GroundBox()->GetBottomWorldPoint().y;
  // By height alone the second hit would win, but it lies 0.3 above the item's bottom and is
  // passed over. The first lies 0.25 below the bottom, near enough to take the item.
  const List<CollisionHit> hits = {{low->GetComponent<Collider>(), {0, bottom - 0.25f}},
                                   {high->GetComponent<Collider>(), {0, bottom + 0.3f}}};
  EXPECT_TRUE(item->Trashable.FindSpecialSurface(hits, false));
  EXPECT_EQ(eater, low);
}

TEST_F(Bins, AnItemThatCannotBeThrownAwayNeverLandsOnTheTrashLayer) {
  const Ref<Item> kept = AddItem({.name = "Kept"});
  const Ref<Item> loose = AddItem({.name = "Loose", .item = "Trashable: {Enabled: true}"});
  Step();
  // A layer mask has one bit for each layer, so layer 11 is tested as 1 << 11. The kept item's
  // mask leaves that bit out.
  constexpr int kTrashLayer = 1 << 11;
  EXPECT_EQ(kept->WorldCollisionDetector.GetLayerMask() & kTrashLayer, 0);
  EXPECT_NE(loose->WorldCollisionDetector.GetLayerMask() & kTrashLayer, 0);
}

TEST_F(Bins, TheBinSquishesWhenItsDelayIsOver) {
  const Ref<Trash> bin = AddBin("Bin", "StandardTrash: false");
  test::AddObjects("{name: Anim, Animator: {}}");
  bin->OptionalAnimation = test::ComponentAt<Animator>("Anim");
  bin->Ate(AddItem({}), 0.2f);
  // The squish waits for the delay given to Ate: it is still unset right after the call and set
  // once 0.25 seconds have passed the 0.2.
  EXPECT_FALSE(bin->OptionalAnimation->GetBool("Squish"));
  StepSeconds(0.25f);
  EXPECT_TRUE(bin->OptionalAnimation->GetBool("Squish"));
  EXPECT_FLOAT_EQ(bin->OptionalAnimation->GetFloat("Weight"), 1);
}

// The smaller z is in front, so Front at 1 beats Back at 2 although Back is added first. The bun
// is cashable as well as edible, so its end in a mouth also shows that a mouth wins over the till.
TEST_F(Bins, FoodGoesToTheFrontMostMouthAndMoneyToATill) {
  test::AddObjects(
      "[{name: Back, z: 2, CollisionArea: {}, children: [{name: Crumbs, ParticleSystem: {}}], Mouth: {MouthArea: ., "
      "EatParticles: ./Crumbs}},"
      " {name: Front, z: 1, CollisionArea: {}, children: [{name: Crumbs, ParticleSystem: {}}], Mouth: {MouthArea: ., "
      "EatParticles: ./Crumbs}},"
      " {name: Till, CollisionArea: {}, CashRegister: {CashArea: .}}]");
  Step();
  const auto mouth = [](std::string_view name) { return test::ComponentAt<Mouth>(name); };
  Ref<Mouth> eater;
  for (const char* name : {"Back", "Front"}) {
    mouth(name)->OnEat.Add(&*mouth(name), [&eater, name] { eater = test::ComponentAt<Mouth>(name); });
  }
  const Ref<Item> bun = AddItem({.name = "Bun",
                                 .item = "Trashable: {Enabled: true, Edible: true, Cashable: true, FoodPrimary: "
                                         "[1, 0, 0, 1], FoodSecondary: [0, 0, 1, 1], PostEatParticles: ./Crumbs}",
                                 .children = "{name: Crumbs, ParticleSystem: {}}"});
  Step();
  EXPECT_TRUE(bun->Trashable.Attach());
  EXPECT_EQ(eater, mouth("Front"));
  // The mouth shows what it eats.
  EXPECT_EQ(eater->CurParticleColor, Color(1, 0, 0, 1));
  EXPECT_EQ(eater->CurSubparticleColor, Color(0, 0, 1, 1));
  // This lookup goes through the bun's own path, so it has to come before the Step below, after
  // which the bun is gone.
  EXPECT_EQ(eater->PostEatParticles, test::ComponentAt<ParticleSystem>("Bun/Crumbs"));
  // The mouth that did not eat keeps its white, so the food's colours went to the eater alone.
  EXPECT_EQ(mouth("Back")->CurParticleColor, Color::White());
  Step();
  EXPECT_FALSE(bun);

  // The coin does not set Edible, so the two mouths, still in the scene, leave it to the till.
  const Ref<Item> coin = AddItem({.name = "Coin", .item = "Trashable: {Enabled: true, Cashable: true}"});
  Step();
  EXPECT_TRUE(coin->Trashable.Attach());
  Step();
  EXPECT_FALSE(coin);
}

}  // namespace
}  // namespace kivo
