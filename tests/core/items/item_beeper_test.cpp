/*
 * Checks when a beeper goes off, what it refuses and what it resets afterwards, reading the
 * outcome from a child object that is active during a beep. Beeps are started in several ways: by
 * calling Beep with an item, by a message sent by name, by an item looking for beepers beneath it,
 * and by a beeper looking for items itself. Scenes are stepped once after building, and time is
 * then advanced in fractions of a second to look inside the cool-down.
 */
#include <gtest/gtest.h>

#include "core/items/item_beeper.h"
#include "core/items/test_items.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::AddItem, test::Step, test::StepSeconds;

// Builds scanners whose light and touch lock can be read from outside through Lit and Locked.
class Beepers : public testing::Test {
 protected:
  /// A scanner over the origin that lights up and locks its own touch while it beeps.
  static Ref<ItemBeeper> AddScanner(std::string_view name, std::string_view fields = "",
                                    std::string_view at = "[0, 0]") {
    // Without extra fields the ItemBeeper mapping ends in a comma, which YAML accepts in a flow
    // mapping, so no separator logic is needed.
    const Ref<ItemBeeper> beeper =
        test::AddObjects(fmt::format("{{name: {}, at: {}, CollisionArea: {{}}, TouchInputParser: {{}},"
                                     " children: [{{name: Light}}],"
                                     " ItemBeeper: {{BeepArea: ., ToggleObject: ./Light,"
                                     " TouchParserToLockWhileBeeping: ., {}}}}}",
                                     name, at, fields))
            ->GetComponent<ItemBeeper>();
    // The step lets the new scanner start before the caller uses it; tests that build a beeper
    // without this helper step by themselves.
    Step();
    return beeper;
  }

  // Relies on a direct child named Light, so a beeper built by hand needs one as well.
  static bool Lit(const Ref<ItemBeeper>& beeper) { return beeper->GetObject()->Find("Light")->ActiveSelf(); }
  // Needs a TouchInputParser on the beeper's own object, which AddScanner supplies and the
  // hand-built beepers below do not have.
  static bool Locked(const Ref<ItemBeeper>& beeper) { return beeper->GetComponent<TouchInputParser>()->TouchBusy; }
};

// Checks the light, the lock and canBeep together, since all three must change at both ends of a
// beep.
TEST_F(Beepers, ABeepLastsItsCoolDownAndAnotherCannotStartMeanwhile) {
  const Ref<ItemBeeper> beeper = AddScanner("Scanner");
  const Ref<Item> first = AddItem({.name = "First"});
  const Ref<Item> second = AddItem({.name = "Second"});
  EXPECT_FALSE(Lit(beeper));
  beeper->Beep(first);
  EXPECT_TRUE(Lit(beeper));
  EXPECT_TRUE(Locked(beeper));
  EXPECT_FALSE(beeper->canBeep());
  StepSeconds(0.5f);
  // This call comes at 0.5 s and the checks at 1.1 s. A beep begun here would then be only 0.6 s
  // old, so a dark light shows that the first one ran out without being extended.
  beeper->Beep(second);
  StepSeconds(0.6f);
  EXPECT_FALSE(Lit(beeper));
  EXPECT_FALSE(Locked(beeper));
  EXPECT_TRUE(beeper->canBeep());
}

TEST_F(Beepers, AClipCanMakeItBeepWithoutACause) {
  const Ref<ItemBeeper> beeper = AddScanner("Scanner", "BeepOnItems: false");
  // The method is reached by its name in a string, so renaming it would break callers without a
  // compile error. BeepOnItems is off, yet the beep happens, because no item is involved.
  EXPECT_TRUE(beeper->GetObject()->SendMessage("BeepExt"));
  EXPECT_TRUE(Lit(beeper));
}

// Beep is called directly in each row, which shows that the filters apply inside it and not just
// in the search for items.
TEST_F(Beepers, WhatMakesABeeperBeep) {
  const struct {
    const char* beeper;
    const char* item;
    bool beeps;
  } cases[] = {
      {"", "", true},
      {"BeepOnItems: false", "", false},
      {"AcceptableTagsBehaviour: {AcceptableTags: [Rosette]}", "", false},
      {"AcceptableTagsBehaviour: {AcceptableTags: [Rosette]}", "TagBehaviour: {Tags: [Rosette]}", true},
      {"AcceptableTagsBehaviour: {AcceptableTags: [Rosette]}", "TagBehaviour: {Tags: [Bridle]}", false},
  };
  for (const auto& row : cases) {
    const std::string_view fields = row.beeper;
    // Accepted tags are a component of their own and belong beside ItemBeeper, while the other
    // fields go inside it. The prefix of the text decides which of the two places in the format
    // string is filled.
    const bool tags_on_object = fields.starts_with("Acceptable");
    const Ref<ItemBeeper> beeper =
        test::AddObjects(fmt::format("{{name: Scanner, CollisionArea: {{}}, children: [{{name: Light}}], {}"
                                     " ItemBeeper: {{BeepArea: ., ToggleObject: ./Light, {}}}}}",
                                     tags_on_object ? fmt::format("{},", fields) : "", tags_on_object ? "" : fields))
            ->GetComponent<ItemBeeper>();
    // The item's text goes among the object's fields, where a TagBehaviour belongs. An item with
    // no tags is refused as firmly as one with the wrong tag.
    const Ref<Item> item = AddItem({.object = row.item});
    Step();
    beeper->Beep(item);
    EXPECT_EQ(Lit(beeper), row.beeps) << row.beeper << " / " << row.item;
    // Removed at once, so that the next row finds no second Scanner or item at the origin.
    DestroyImmediate(beeper->GetObject());
    DestroyImmediate(item->GetObject());
  }
}

TEST_F(Beepers, ABeeperSwitchedOffMidBeepIsReadyAgain) {
  const Ref<ItemBeeper> beeper = AddScanner("Scanner");
  const Ref<Item> item = AddItem({});
  beeper->Beep(item);
  StepSeconds(0.2f);
  // Only 0.2 s into the beep, disabling must do the whole clean-up itself, at once and without a
  // step. Otherwise the light, the touch lock and the cool-down would stay as they were.
  beeper->SetEnabled(false);
  EXPECT_FALSE(Lit(beeper));
  EXPECT_FALSE(Locked(beeper));
  EXPECT_TRUE(beeper->canBeep());
  beeper->SetEnabled(true);
  beeper->Beep(item);
  EXPECT_TRUE(Lit(beeper));
}

// Two scanners share the origin, so stopping at the first match would leave one of them dark.
TEST_F(Beepers, ADraggedItemSetsOffEveryScannerUnderIt) {
  const Ref<ItemBeeper> under = AddScanner("Under");
  const Ref<ItemBeeper> also = AddScanner("Also");
  const Ref<ItemBeeper> away = AddScanner("Away", "", "[8, 0]");
  const Ref<ItemBeeper> deaf = AddScanner("Deaf", "BeepOnItems: false");
  // Set to react only when its own item moves, it stays dark when something else passes over it.
  const Ref<ItemBeeper> inside = AddScanner("Inside", "ShouldOnlyBeepWhenSelfMoved: true");
  const Ref<Item> item = AddItem({});
  Step();
  // Called directly in place of a drag; the item lies at the origin, over all the scanners but
  // Away.
  item->CheckForBeepers();
  EXPECT_TRUE(Lit(under));
  EXPECT_TRUE(Lit(also));
  EXPECT_FALSE(Lit(away));
  EXPECT_FALSE(Lit(deaf));
  EXPECT_FALSE(Lit(inside));
}

// Turns the roles round: here the beeper searches, and the item that carries it is ignored.
TEST_F(Beepers, ABeeperInsideAnItemBeepsAtWhatThatItemIsHeldOver) {
  const Ref<Item> wand =
      AddItem({.name = "Wand",
               .children = "{name: Tip, CollisionArea: {}, children: [{name: Light}],"
                           " ItemBeeper: {ShouldOnlyBeepWhenSelfMoved: true, BeepArea: ., ToggleObject: ./Light}}"});
  const Ref<ItemBeeper> tip = test::ComponentAt<ItemBeeper>("Wand/Tip");
  // The item has found the beeper among its children without being told about it.
  EXPECT_EQ(wand->ChildItemBeeper, tip);
  Step();
  tip->TryBeep();
  EXPECT_FALSE(Lit(tip));  // its own item does not count
  AddItem({.name = "Fixed", .draggable = false});
  StepSeconds(0.5f);
  tip->TryBeep();
  EXPECT_FALSE(Lit(tip));
  // The fixed item still lies there, so the beep that follows is owed to the loose one: only
  // something draggable counts.
  AddItem({.name = "Loose"});
  StepSeconds(0.5f);
  tip->TryBeep();
  EXPECT_TRUE(Lit(tip));
}

}  // namespace
}  // namespace kivo
