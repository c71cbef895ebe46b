/*
 * Covers the in-game QA tool from the finger taps that create it to the actions it runs on items
 * and characters. The Tool tests send touches through InputFeed to a scene trigger, which makes
 * one QAHelper and later shows or hides it. The Catalogue tests add a QAHelper directly, fill its
 * itemList with small test items and call its actions one by one. They then search the scene for
 * the copies made and check the save state that ties a copy to its template.
 */
#include <gtest/gtest.h>

#include "characters/spots/hat_spot.h"
#include "characters/test_character.h"
#include "core/assets/prefab_path_lookup.h"
#include "core/items/test_items.h"
#include "engine/data/resources.h"
#include "engine/scene/scenes.h"
#include "qa/tool/qa_helper.h"
#include "qa/tool/qa_tool_entry.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "uikit/canvas/canvas_label.h"
#include "world/collision/collision_area.h"

namespace kivo {
namespace {

using test::AddObjects, test::ComponentAt, test::ObjectAt, test::Step, test::StepSeconds;

// All fingers go down before the first Step() and come up before the second, so the trigger sees
// them together. A tap costs two frames, which keeps three taps far below one second.
void Tap(int fingers) {
  for (int i = 0; i < fingers; ++i) InputFeed::FingerDown(i, test::OnScreen({i * 0.3f, 0}));
  Step();
  for (int i = 0; i < fingers; ++i) InputFeed::FingerUp(i);
  Step();
}

// Looks through the scene roots for every QAHelper instead of using QAHelper::Instance, so a
// second tool would be noticed.
int Tools() {
  int count = 0;
  for (const Ref<GameObject>& root : Scenes::Roots()) count += root->GetComponent<QAHelper>() ? 1 : 0;
  return count;
}

class Tool : public testing::Test {
 protected:
  Tool() {
    test::AddCamera();
    test::AddResource("qa/tool", "{name: Tool, QAHelper: {}}");
  }
};

TEST_F(Tool, ThreeFiveFingerTapsWithinASecondMakeTheOneToolAndThenShowAndHideIt) {
  const Ref<GameObject> trigger = AddObjects("{name: Trigger, QASceneTrigger: {QATool: qa/tool}}");
  for (int i = 0; i < 3; ++i) Tap(4);
  Tap(5);
  Tap(5);
  // Waiting over a second lets the two five-finger taps expire. Otherwise the first tap of the
  // next group would count as their third.
  StepSeconds(1.1f);
  EXPECT_EQ(Tools(), 0) << "four fingers do not count, and two taps are not three";
  for (int i = 0; i < 3; ++i) Tap(5);
  ASSERT_EQ(Tools(), 1);
  const Ref<GameObject> tool = QAHelper::Instance->GetObject();
  EXPECT_TRUE(tool->IsKeptAcrossScenes());
  // Separates the next three taps from the three that made the tool.
  StepSeconds(1.1f);
  for (int i = 0; i < 3; ++i) Tap(5);
  EXPECT_FALSE(tool->ActiveSelf());

  // The next scene's trigger finds the live tool rather than making another.
  Destroy(trigger);
  // The same resource path is given again, so only the check for a living tool keeps the count at
  // one. The taps show the hidden tool.
  AddObjects("{name: NextScenesTrigger, QASceneTrigger: {QATool: qa/tool}}");
  StepSeconds(1.1f);
  for (int i = 0; i < 3; ++i) Tap(5);
  EXPECT_EQ(Tools(), 1);
  EXPECT_TRUE(tool->ActiveSelf());
}

TEST_F(Tool, PagesWrapBothWaysAndTheButtonTellsThePage) {
  AddObjects(R"(
    name: Toggler
    QAToggler: {QATool: ., pages: [./A, ./B, ./C], pageText: ./Label}
    children: [{name: A}, {name: B}, {name: C}, {name: Label, CanvasLabel: {}}]
  )");
  Step();
  const auto toggler = ComponentAt<QAToggler>("Toggler");
  EXPECT_EQ(ComponentAt<CanvasLabel>("Toggler/Label")->Text(), "1>");
  // Going back from the first page wraps to the last, C, and going forward from there wraps to A
  // again.
  toggler->TurnBackPage();
  EXPECT_TRUE(ObjectAt("Toggler/C")->ActiveSelf());
  EXPECT_FALSE(ObjectAt("Toggler/A")->ActiveSelf());
  toggler->TurnPage();
  EXPECT_TRUE(ObjectAt("Toggler/A")->ActiveSelf());
  EXPECT_EQ(ComponentAt<CanvasLabel>("Toggler/Label")->Text(), "1>");
}

// Offers three templates: a plain ball, an item that starts as a wrapped ball, and a statue that
// cannot be dragged. The tool is created without a trigger, and tests replace its itemList to
// control exactly what it can pick.
class Catalogue : public testing::Test {
 protected:
  Catalogue() {
    test::AddCamera();
    test::AddResource("Data/PrefabPathLookup", "{PrefabPathLookup: {}}");
    test::AddResource("items/test/ball", test::ItemYaml({.name = "Ball"}));
    test::AddResource("items/test/wrapped",
                      test::ItemYaml({.name = "Wrapped", .item = "StartWrappedPrefabReference: items/test/ball"}));
    test::AddResource("items/test/statue", test::ItemYaml({.name = "Statue", .draggable = false}));
    tool = AddObjects("{name: Tool, QAHelper: {}}")->GetComponent<QAHelper>();
  }

  // Matches the start of the name, so a copy whose name has something added is still found.
  // Templates that were only loaded do not count: the ball is loaded in the stacking test and its
  // list stays empty.
  static List<Ref<Item>> Copies(std::string_view name) {
    List<Ref<Item>> found = FindAllInScene<Item>();
    found.RemoveIf([&](const Ref<Item>& item) { return !item->Name().starts_with(name); });
    return found;
  }

  Ref<QAHelper> tool;
};

TEST_F(Catalogue, CopiesOfTheCatalogueAreThingsOfTheirOwnThatTheWorldCanLoadAgain) {
  const Ref<Item> ball = Resources::Load<Item>("items/test/ball"),
                  wrapped = Resources::Load<Item>("items/test/wrapped");
  const List<Ref<Item>> all = tool->GetAllItems();
  EXPECT_TRUE(all.Contains(ball));
  EXPECT_FALSE(all.Contains(Resources::Load<Item>("items/test/statue"))) << "what cannot be dragged is no part of it";
  tool->itemList = {wrapped, ball};
  // The cursor is an index into itemList, so 1 selects the ball.
  tool->currentItem = 1;
  tool->SpawnObjectsInRow(2);
  const List<Ref<Item>> balls = Copies("Ball");
  ASSERT_EQ(balls.Count(), 2);
  // Copies share the template's PrefabGUID but need separate identifiers, or saved state could not
  // tell them apart.
  EXPECT_NE(balls[0]->MySaveState.MyID, balls[1]->MySaveState.MyID);
  for (const Ref<Item>& copy : balls) {
    EXPECT_TRUE(copy->MySaveState.Instantiated);
    EXPECT_EQ(copy->MySaveState.PrefabGUID, PrefabPathLookup::GuidOfPath("items/test/ball"));
  }
  EXPECT_NEAR(balls[1]->Position().x - balls[0]->Position().x, 1, 1e-4f);

  // A thing that starts wrapped passes no filter, not even None; a filter that nothing passes leaves the cursor.
  EXPECT_FALSE(QAHelper::IsItemOfType(*wrapped, QAHelper::ItemType::None));
  // No item in the list is a Saddle, so the search has to end after a full round and leave the
  // cursor at 1.
  tool->ToggleItemListUntilValid(QAHelper::ItemType::Saddle, true);
  EXPECT_EQ(tool->currentItem, 1);
  // From 1 the search wraps to index 0, refuses the wrapped item and comes back to the ball at 1.
  tool->ToggleItemListUntilValid(QAHelper::ItemType::None, true);
  EXPECT_EQ(tool->currentItem, 1) << "the wrapped one is stepped over";
  // As many steps as there are filters go round once and end on None, where the tool started.
  for (int i = 0; i < QAHelper::kFilterCount; ++i) tool->ToggleFilter();
  EXPECT_EQ(tool->currentItemType, QAHelper::ItemType::None);
}

TEST_F(Catalogue, EachStackedPieceIsNarrowerThanTheOnesBelowUntilTheNarrowestRepeats) {
  for (const auto& [name, width] : {std::pair{"Wide", 3}, {"Middle", 2}, {"Narrow", 1}}) {
    // The doubled braces are fmt's escape for single ones, so width 3 becomes {name: Top,
    // BoxCollider: {Size: [3, 0.2]}}.
    test::AddResource(
        std::string("items/test/") + name,
        test::ItemYaml(
            {.name = name, .children = fmt::format("{{name: Top, BoxCollider: {{Size: [{}, 0.2]}}}}", width)}));
  }
  tool->itemList = {Resources::Load<Item>("items/test/ball"), Resources::Load<Item>("items/test/Wide"),
                    Resources::Load<Item>("items/test/Middle"), Resources::Load<Item>("items/test/Narrow")};
  // This call leaves four pieces with widths 3, 2, 1 and 1. The ball comes first in the list but
  // has no box to measure, so it is passed over.
  tool->StackObjects(2);
  EXPECT_EQ(Copies("Wide").Count(), 1);
  EXPECT_EQ(Copies("Middle").Count(), 1);
  EXPECT_EQ(Copies("Narrow").Count(), 2) << "nothing narrower is left";
  EXPECT_TRUE(Copies("Ball").empty()) << "a ball has no box to stack on";
  // The next stack starts wide again.
  tool->StackObjects(1);
  EXPECT_EQ(Copies("Wide").Count(), 2);
}

TEST_F(Catalogue, ARandomPickCanBeAnyOfTheMatchingItems) {
  test::AddResource("items/test/cube", test::ItemYaml({.name = "Cube"}));
  const Ref<Item> ball = Resources::Load<Item>("items/test/ball"), cube = Resources::Load<Item>("items/test/cube");
  tool->itemList = {ball, cube};
  List<Ref<Item>> drawn;
  // AddOnce keeps distinct picks. With two equally likely items, the chance that 64 draws miss one
  // of them is 2 in 2^64, so the test does not depend on luck.
  for (int i = 0; i < 64; ++i) drawn.AddOnce(tool->GetRandomItem(QAHelper::ItemType::None));
  EXPECT_TRUE(drawn.Contains(ball));
  EXPECT_TRUE(drawn.Contains(cube)) << "the last one is drawn too";
  for (int i = 0; i < 64; ++i) tool->SpawnRandomItemAtRandomPosition();
  EXPECT_FALSE(Copies("Cube").empty());
}

TEST_F(Catalogue, ThePartnerPuzzlesItemsAreSpawnedUnderTheirTemplatesIdentifier) {
  AddObjects("{name: Loader, QATuftPuzzleItemsLoader: {Items: [items/test/ball]}}");
  // An empty list must spawn nothing and raise no error; the single ball counted below comes from
  // the other loader.
  AddObjects("{name: EmptyLoader, QATuftPuzzleItemsLoader: {Items: []}}");
  Step();
  const List<Ref<Item>> balls = Copies("Ball");
  ASSERT_EQ(balls.Count(), 1);
  EXPECT_EQ(balls[0]->MySaveState.PrefabGUID, PrefabPathLookup::GuidOfPath("items/test/ball"));
}

TEST_F(Catalogue, WithoutAFreeHandNothingIsPutIntoOne) {
  test::AddCharacter("Kid", "HasArms: false");
  const Ref<Item> cup = test::AddItem({.name = "Cup", .object = "at: [3, 0]"});
  test::AddItem({.name = "Plate", .object = "at: [-3, 0]"});
  test::ExpectLog("has a free hand");
  tool->PutAllItemsOnOneCharacter();
  Step();
  // The cup has no parent and keeps its x of 3, so the tool gave up before it touched the items.
  EXPECT_FALSE(cup->GetObject()->Parent());
  EXPECT_NEAR(cup->Position().x, 3, 1e-4f) << "nothing moved";
}

TEST_F(Catalogue, EachHatPutOnIsAThingOfItsOwnAndTheOldOneLeavesTheSavedWorld) {
  for (const char* name : {"Cap", "Crown"}) {
    test::AddResource(std::string("items/test/") + name,
                      test::ItemYaml({.name = name, .attachable = "AttachToHead: true"}));
  }
  const Ref<Character> kid = test::AddCharacter();
  const Ref<GameObject> head = kid->GetObject()->Find("ScaleTransform/HeadPivot");
  head->AddComponent<CollisionArea>();
  head->AddComponent<HatSpot>();
  tool->itemList = {Resources::Load<Item>("items/test/Cap"), Resources::Load<Item>("items/test/Crown")};
  // The cursor moves on before a hat is made: the first call yields the Crown at index 1, and the
  // second wraps to the Cap at index 0.
  tool->PutHatOnCharacters();
  const Ref<Item> crown = tool->hat;
  ASSERT_TRUE(crown) << "the next hat of the catalogue";
  EXPECT_TRUE(crown->MySaveState.Instantiated);
  EXPECT_EQ(crown->MySaveState.PrefabGUID, PrefabPathLookup::GuidOfPath("items/test/Crown"));
  // Worn: it lies in the spot.
  crown->GetObject()->SetParent(head, Keep::WorldPose);
  tool->PutHatOnCharacters();
  // Checked before any frame has run, because the old hat still exists then and a save at that
  // moment must leave it out. Its object is gone two frames later.
  EXPECT_TRUE(crown->MySaveState.ignoreSerialize) << "gone from the saved world at once";
  ASSERT_TRUE(tool->hat);
  EXPECT_EQ(tool->hat->MySaveState.PrefabGUID, PrefabPathLookup::GuidOfPath("items/test/Cap"));
  EXPECT_NE(tool->hat->MySaveState.MyID, crown->MySaveState.MyID);
  Step(2);
  EXPECT_FALSE(crown);
}

TEST_F(Catalogue, ActionsOnEveryoneDoNothingWithoutAMatchingItem) {
  const Ref<Character> kid = test::AddCharacter();
  const Ref<GameObject> head = kid->GetObject()->Find("ScaleTransform/HeadPivot");
  head->AddComponent<CollisionArea>();
  head->AddComponent<HatSpot>();
  // The character does have a hat spot, so the only thing lacking is a hat in the list.
  tool->itemList = {Resources::Load<Item>("items/test/ball")};
  tool->PutHatOnCharacters();
  Step(2);
  EXPECT_TRUE(Copies("Ball").empty()) << "a ball is no hat";
}

}  // namespace
}  // namespace kivo
