/*
 * Checks how dispensers present items one at a time from a counted stock, using small scenes built
 * from YAML text. The fixture registers two apple templates, ShelfYaml describes a shelf with a
 * Point where an item waits, and Take imitates the player's finger, which makes the dispenser
 * present the next item. A scene is built first and stepped afterwards, so that the first item is
 * waiting before a test reaches for it. The stock left over is read from NumberOfDispenseObjects,
 * and the cache scene's state dictionary stands in for items destroyed in another place.
 */
#include <gtest/gtest.h>

#include "core/containers/container.h"
#include "core/items/test_items.h"
#include "interactions/handout/area_dispenser.h"
#include "interactions/handout/dispenser.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

class Dispensers : public testing::Test {
 protected:
  // Two tests file records in the state dictionary of the cache scene, which is reached through a
  // static call. Starting it empty keeps the records of one test out of the next.
  Dispensers() {
    test::AddCamera();
    PlaysetScene::CacheScene()->StartEmpty();
    // The templates get different names, Apple0 and Apple1, so that the name of a dispensed copy
    // tells which template it came from. The ordered dispenser is checked that way.
    for (int i = 0; i < 2; ++i) {
      test::AddResource(fmt::format("test/apple{}", i), test::ItemYaml({.name = fmt::format("Apple{}", i),
                                                                        .item = "Tappable: {Enabled: true}",
                                                                        .attachable = "AttachToContainer: true"}));
    }
  }

  // Doubled braces are fmt's way to write a literal brace. Arguments 1 and 3 are the commas, left
  // empty when there is nothing to follow them: with no children the list ends after Point, and
  // with "NumberOfDispenseObjects: 4" the dispenser part ends in "./Point,
  // NumberOfDispenseObjects: 4". Both strings are pasted in unchanged, so they must be valid
  // inside a YAML flow list or map.
  static std::string ShelfYaml(std::string_view name, std::string_view dispenser, std::string_view children = "") {
    return fmt::format(
        "{{name: {0}, CollisionArea: {{}}, children: [{{name: Point, ComponentContainer: {{}}}}{1}{2}],"
        " Dispenser: {{DispensePrefabReferences: [test/apple0, test/apple1], DispenseTransform: ./Point{3}{4}}}}}",
        name, children.empty() ? "" : ", ", children, dispenser.empty() ? "" : ", ", dispenser);
  }

  // The object's name is fixed to Shelf, and the tests find its children by paths such as
  // Shelf/Point. A test with several shelves calls ShelfYaml with names of its own.
  static Ref<Dispenser> AddShelf(std::string_view dispenser, std::string_view children = "") {
    return test::AddObjects(ShelfYaml("Shelf", dispenser, children))->GetComponent<Dispenser>();
  }

  // Looks at the first child alone, so an item that stayed parented to the place would hide the
  // one presented after it. An empty place gives null.
  static Ref<Item> Waiting(const Ref<GameObject>& place) {
    return place->ChildCount() > 0 ? place->Child(0)->GetComponent<Item>() : nullptr;
  }

  /// As the player's finger does: lifts the waiting item off its place, and touches it.
  static Ref<Item> Take(const Ref<GameObject>& place) {
    // The item must leave its place before OnFirstTouch, because that call presents the next item
    // on the same spot. Were the taken item still the first child, Waiting would return it again.
    Ref<Item> item = Waiting(place);
    if (!item) return nullptr;
    item->DepthSorting.DetachFromParentDepthSorter();
    item->GetObject()->SetParent(nullptr);
    item->DispensedComponent.OnFirstTouch();
    return item;
  }
};

TEST_F(Dispensers, PresentsOneSleepingItemAtATimeUntilTheStockIsUsedUp) {
  const Ref<Dispenser> shelf = AddShelf("NumberOfDispenseObjects: 4");
  const Ref<GameObject> point = test::ObjectAt("Shelf/Point");
  Step();
  const Ref<Item> first = Waiting(point);
  ASSERT_TRUE(first);
  // The stock does not include the item on show: of 4, one is waiting and 3 are left.
  EXPECT_EQ(shelf->NumberOfDispenseObjects, 3);
  EXPECT_EQ(first->DispensedComponent.DispensedFrom, shelf);
  EXPECT_FALSE(first->Tappable.MyEnabled) << "a waiting item takes no taps";

  List<Ref<Item>> taken;
  // No Step is needed between the takes, since the touch itself presents the next item. The stock
  // runs 3, 2, 1, 0 over the first three takes, and the fourth finds nothing to put in place.
  for (int i = 0; i < 4; ++i) {
    const Ref<Item> item = Take(point);
    ASSERT_TRUE(item) << i;
    EXPECT_TRUE(item->Tappable.MyEnabled) << "taken, it wakes up";
    taken.Add(item);
  }
  EXPECT_FALSE(Waiting(point));
  EXPECT_EQ(shelf->NumberOfDispenseObjects, 0);
  // The ids of dispensed items stay listed after the items are taken, one for each of the four.
  EXPECT_EQ(shelf->spawnedIDs.Count(), 4);
  Step();
  taken[0]->DispensedComponent.OnFirstTouch();
  EXPECT_FALSE(Waiting(point)) << "a second touch presents nothing";
}

TEST_F(Dispensers, TheLastItemWaitsAtItsOwnPlace) {
  // With a stock of 2, the first item appears at Point and leaves 1. Taking it brings out the last
  // one, which goes to Last instead, and the Lid is hidden at that moment.
  const Ref<Dispenser> shelf = AddShelf(
      "NumberOfDispenseObjects: 2, LastItemDispenseTransform: ./Last,"
      " HideThisOnLastItem: ./Lid",
      "{name: Last}, {name: Lid}");
  const Ref<GameObject> point = test::ObjectAt("Shelf/Point");
  const Ref<GameObject> last = test::ObjectAt("Shelf/Last");
  Step();
  Take(point);
  EXPECT_FALSE(Waiting(point));
  ASSERT_TRUE(Waiting(last));
  EXPECT_FALSE(test::ObjectAt("Shelf/Lid")->ActiveSelf());
  const Ref<Item> second = Take(last);
  EXPECT_EQ(shelf->NumberOfDispenseObjects, 0);

  // The item's destruction files its record in the cache scene before it is given back.
  PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict().Add(second->ID(),
                                                                 std::make_shared<SerializableInternalCC>());
  shelf->Restock(second);
  ASSERT_TRUE(Waiting(last)) << "stock that comes back to an empty dispenser is presented at once";
  // The returned item raises the stock to 1 and being presented uses it up again, so the count
  // reads 0 although the item did come back.
  EXPECT_EQ(shelf->NumberOfDispenseObjects, 0);
}

TEST_F(Dispensers, ADamagedStockNeitherDispensesForEverNorPicksATemplateBelowTheFirst) {
  test::AddObjects(ShelfYaml("Broken", "NumberOfDispenseObjects: 1"));
  const Ref<Dispenser> broken = test::ComponentAt<Dispenser>("Broken");
  // Set directly after loading and before the first Step, so the dispenser meets the negative
  // number when it would present its first item. It has to count as empty: a check for exactly
  // zero would let -3 run on downwards.
  broken->NumberOfDispenseObjects = -3;
  Step();
  EXPECT_FALSE(Waiting(test::ObjectAt("Broken/Point")));
  EXPECT_FALSE(broken->Dispense(false));
  EXPECT_FALSE(broken->CanDispense());

  test::AddObjects(ShelfYaml("Ordered", "isOrderedDispenser: true"));
  const Ref<Dispenser> ordered = test::ComponentAt<Dispenser>("Ordered");
  EXPECT_EQ(ordered->NumberOfDispenseObjects, 2) << "validation sets the stock of an ordered dispenser";
  // More stock than templates is the case of interest. The expected names fit an index of template
  // count minus stock, held at zero: 2 - 4 = -2, 2 - 3 = -1 and 2 - 2 = 0 all give Apple0, and 2 -
  // 1 = 1 gives Apple1.
  ordered->NumberOfDispenseObjects = 4;
  Step();
  List<std::string> names;
  for (int i = 0; i < 4; ++i) names.Add(Take(test::ObjectAt("Ordered/Point"))->Name());
  EXPECT_EQ(names, (List<std::string>{"Apple0(Clone)", "Apple0(Clone)", "Apple0(Clone)", "Apple1(Clone)"}));
}

TEST_F(Dispensers, TheSharedCoolDownEndsAfterASecondWhateverBecomesOfItsDispenser) {
  // Both shelves need their own stock of 3, so that a release that does not happen can be put down
  // to the cool-down and not to an empty shelf.
  test::AddObjects(fmt::format("[{}, {}]", ShelfYaml("One", "NumberOfDispenseObjects: 3, AutoDispenseArea: ."),
                               ShelfYaml("Two", "NumberOfDispenseObjects: 3, AutoDispenseArea: .")));
  test::AddObjects(
      "{name: Tray, at: [5, 0], BoxCollider: {Size: [2, 1]}, CollisionArea: {BoxTestRect: [0, 0, 2, 1]},"
      " Container: {Owner: ., ContainerArea: .}}");
  const Ref<Container> inside = test::ComponentAt<Container>("Tray");
  const Ref<GameObject> bowl = inside->GetObject();
  Step();
  const Ref<Dispenser> one = test::ComponentAt<Dispenser>("One");
  const Ref<Dispenser> two = test::ComponentAt<Dispenser>("Two");
  // Preconditions for the counts below: the tray has room and accepts an apple. Without them a
  // missing apple would say nothing about the cool-down.
  ASSERT_TRUE(inside->HasRoomForSomething());
  ASSERT_FALSE(Waiting(test::ObjectAt("One/Point"))->Attachable.FailedContainerTest(inside));
  EXPECT_EQ(Dispenser::AllDispensers.Count(), 2);

  one->DispenseAndRelease(inside);
  EXPECT_TRUE(Dispenser::IsCoolingDown());
  const int received = bowl->GetComponentsInChildren<Item>().Count();
  EXPECT_EQ(received, 1) << "the apple that the tray received";
  // The second shelf has started no release of its own, yet its call adds nothing, because the
  // cool-down is shared by the dispensers.
  two->DispenseAndRelease(inside);
  EXPECT_EQ(bowl->GetComponentsInChildren<Item>().Count(), received);

  // The dispenser that began it leaves: the others are not blocked for the rest of the run.
  one->SetEnabled(false);
  DestroyImmediate(one->GetObject());
  EXPECT_EQ(Dispenser::AllDispensers.Count(), 1);
  // Slightly more than the one second of the cool-down. A timer run as a routine of the first
  // shelf would have stopped with it and left IsCoolingDown true, so this wait shows that the
  // timer does not depend on its starter.
  StepSeconds(1.05f);
  EXPECT_FALSE(Dispenser::IsCoolingDown());
  two->DispenseAndRelease(inside);
  EXPECT_EQ(bowl->GetComponentsInChildren<Item>().Count(), received + 1);
}

// A taken item's destruction tells its listeners first and gives it back to its dispenser last, once, and only in
// play: not while a scene loads, nor when the sidewalk's pool takes it away.
TEST_F(Dispensers, ADestroyedItemComesBackOnceAndOnlyInPlay) {
  // The last column is the number of items expected to return to stock. Only the first row, with
  // both flags false, gives one back.
  const struct {
    std::string_view how;
    bool loading, bySidewalk;
    int back;
  } cases[] = {
      {"in play", false, false, 1}, {"while a scene loads", true, false, 0}, {"by the sidewalk", false, true, 0}};
  for (int i = 0; i < std::ssize(cases); ++i) {
    const auto& [how, loading, bySidewalk, back] = cases[i];
    // The shelves of earlier cases stay in the scene, so each case needs its own name for the path
    // lookups to find the right one.
    const std::string name = fmt::format("Shelf{}", i);
    test::AddObjects(ShelfYaml(name, "NumberOfDispenseObjects: 4"));
    const Ref<Dispenser> shelf = test::ComponentAt<Dispenser>(name);
    Step();
    const Ref<Item> item = Take(test::ObjectAt(name + "/Point"));
    ASSERT_TRUE(item) << how;
    // Read after the take, when the next item is already waiting: 4 became 3 at the first
    // presentation and 2 at the second. Since the place is occupied, a returned item stays in
    // stock and the count rises to 3.
    const int stock = shelf->NumberOfDispenseObjects;
    List<int> toldAt;
    // The listener notes the stock at the moment it is told. Finding exactly one entry, equal to
    // the old stock, proves both that it was told once and that the item had not been given back
    // yet.
    item->OnDestroyDelegate.Add(nullptr, [&] { toldAt.Add(shelf->NumberOfDispenseObjects); });
    item->DestroyedBySidewalk = bySidewalk;
    LoadingManager::IsLoadingScene = loading;
    DestroyImmediate(item->GetObject());
    // The flag is static and would otherwise leak into the next case and into later tests.
    LoadingManager::IsLoadingScene = false;
    EXPECT_EQ(toldAt, List<int>{stock}) << how;
    EXPECT_EQ(shelf->NumberOfDispenseObjects, stock + back) << how;
  }
}

TEST_F(Dispensers, TheRecordKeepsItsLayoutAndTakesBackWhatWasThrownAwayElsewhere) {
  const Ref<Dispenser> shelf = AddShelf("NumberOfDispenseObjects: 4");
  Step();
  const IDcomponent kept("Home", 3), eaten("Instantiated", 8);
  shelf->NumberOfDispenseObjects = 2;
  shelf->spawnedIDs = {kept, eaten};
  const auto saved = std::make_shared<Dispenser::SerializableDispenser>();
  saved->NumberOfDispenseObjects = shelf->NumberOfDispenseObjects;
  saved->SpawnedIDs = shelf->spawnedIDs;
  const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { saved->Write(writer); });
  {
    // Reads the raw integers to pin the order in the saved bytes: first the stock, then the number
    // of ids. The full read below uses a fresh reader, because this one has already moved past
    // those values.
    SaveDataReader reader(bytes, "test");
    EXPECT_EQ(reader.ReadInt(), 2);
    EXPECT_EQ(reader.ReadInt(), 2) << "the count of ids";
  }
  const auto read = std::make_shared<Dispenser::SerializableDispenser>();
  SaveDataReader reader(bytes, "test");
  read->Read(reader);
  EXPECT_EQ(read->NumberOfDispenseObjects, 2);
  EXPECT_EQ(read->SpawnedIDs, (List<IDcomponent>{kept, eaten}));

  // A record under an id marks that item as thrown away. Restoring then raises the stock from 2 to
  // 3, drops the id from spawnedIDs and removes the record, so it cannot be counted a second time.
  // The other id has no record and stays listed.
  PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict().Add(eaten, std::make_shared<SerializableInternalCC>());
  shelf->RestoreSpawnedIDs(read->SpawnedIDs);
  EXPECT_EQ(shelf->NumberOfDispenseObjects, 3) << "the one thrown away comes back into stock";
  EXPECT_EQ(shelf->spawnedIDs, List<IDcomponent>{kept});
  EXPECT_FALSE(PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict().Contains(eaten));
}

TEST_F(Dispensers, APileSinksAsItEmptiesAndItsItemsGetTheirOwnAreaBackWhenTaken) {
  // DispenseTransform and dispenseTransform are two separate fields that differ only in the case
  // of one letter, and the pile is given both.
  test::AddObjects(
      "{name: Pile, CollisionArea: {BoxTestRect: [0, 0, 4, 2]},"
      " children: [{name: Point, ComponentContainer: {}}, {name: Heap}],"
      " AreaDispenser: {NumberOfDispenseObjects: 10, maxObjects: 10, maxOffset: [0, -1, 0], pileTransform: ./Heap,"
      " DispensePrefabReferences: [test/apple0], DispenseTransform: ./Point, dispenseTransform: ./Point}}");
  const Ref<AreaDispenser> pile = test::ComponentAt<AreaDispenser>("Pile");
  const Ref<GameObject> heap = test::ObjectAt("Pile/Heap");
  const Ref<GameObject> point = test::ObjectAt("Pile/Point");
  Step();
  // The heap sinks by maxOffset times the missing share of maxObjects. One of 10 is waiting and 9
  // are left, so it sits at -1 * (1 - 9/10) = -0.1.
  EXPECT_NEAR(heap->LocalPosition().y, -0.1f, 1e-5f);
  const Ref<Item> first = Waiting(point);
  ASSERT_TRUE(first && first->TouchParser && first->TouchParser->CBArea);
  EXPECT_NEAR(first->TouchParser->CBArea->GetWorldWidth(), 4, 1e-4f) << "the whole pile picks it up";
  EXPECT_FALSE(first->Combine.Enabled);

  Take(point);
  EXPECT_NEAR(first->TouchParser->CBArea->GetWorldWidth(), 1, 1e-4f) << "taken, it has its own area";
  EXPECT_TRUE(first->Combine.Enabled);

  // Changing the stock by hand and stepping shows that the height follows the count without a
  // take: 4 of 10 left gives -0.6, and 0 gives -1.0.
  pile->NumberOfDispenseObjects = 4;
  Step();
  EXPECT_NEAR(heap->LocalPosition().y, -0.6f, 1e-5f);
  pile->NumberOfDispenseObjects = 0;
  Step();
  EXPECT_NEAR(heap->LocalPosition().y, -1.0f, 1e-5f);
  // Taking the waiting item with no stock behind it sinks the heap one more tenth, past maxOffset
  // to -1.1.
  Take(point);
  EXPECT_NEAR(heap->LocalPosition().y, -1.1f, 1e-5f) << "the last one is gone";
}

TEST_F(Dispensers, AnItemRestoredOnAPileGetsItsOwnAreaBackWhenTaken) {
  test::AddObjects(
      "{name: Pile, CollisionArea: {BoxTestRect: [0, 0, 4, 2]}, children: [{name: Point, ComponentContainer: {}}],"
      " AreaDispenser: {NumberOfDispenseObjects: 3, maxObjects: 10, DispensePrefabReferences: [test/apple0],"
      " DispenseTransform: ./Point, dispenseTransform: ./Point}}");
  const Ref<GameObject> point = test::ObjectAt("Pile/Point");
  // As the world load puts back the item that waited when the game was saved.
  const Ref<Item> restored = test::AddItem({.name = "Restored"});
  // Parent and DispensedFrom are both set before the first Step, so the dispenser finds its place
  // occupied and adopts this item instead of presenting one of its own. The pile's width of 4 must
  // be lent to it then, and its own width of 1 given back when it is taken.
  restored->GetObject()->SetParent(point);
  restored->DispensedComponent.DispensedFrom = test::ComponentAt<AreaDispenser>("Pile");
  Step();
  ASSERT_EQ(Waiting(point), restored);
  EXPECT_NEAR(restored->TouchParser->CBArea->GetWorldWidth(), 4, 1e-4f);
  Take(point);
  EXPECT_NEAR(restored->TouchParser->CBArea->GetWorldWidth(), 1, 1e-4f);
  EXPECT_TRUE(Waiting(point)) << "and the next one is presented";
}

}  // namespace
}  // namespace kivo
