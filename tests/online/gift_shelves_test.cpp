/*
 * Exercises the gift room's shelves at three levels: the byte layout of the saved record, the
 * order its slots sort in, and a running room built from test resources. The record and sorting
 * tests work on slots made by hand, with no scene. The room tests first put gifts into
 * GiftSerializationManager, or slots into the manager, then step the scene so that the room starts
 * and lays itself out. They then compare the slots (shelfSaveDatas) with the shelf objects showing
 * them (shelves) and with shelfIndex, which says where in the list the view stands. The saved
 * gifts are shared static state, so the fixture unloads them before and after each test.
 */
#include <gtest/gtest.h>

#include "core/items/item.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "interactions/tappables/effect_object.h"
#include "online/gifts/gift_serialization_manager.h"
#include "online/gifts/gift_shelf_manager.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "scenes/world/zell_serialization.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using namespace std::chrono;
using State = GiftSaveState::GiftState;

// Must equal the width of the BoxCollider in AddRoom, since the expected gift positions are worked
// out from it.
constexpr float kWidth = 12;
// Must equal the shelfSpacing given to the room in AddRoom.
constexpr float kSpacing = 2.5f;

// Pads the day to two digits, so 3 gives g03 and 13 gives g13. Resources, prefabs and saved gifts
// all share this string, so they have to be built through here to match.
std::string GiftId(int day) { return fmt::format("g{:02}", day); }

// A negative year is what makes a slot neutral here, so {-1, 0, 0} is a neutral slot and {2019, 3,
// 15} a dated one. The item list and CurrentGiftSlot keep their defaults unless the test sets
// them.
GiftShelfSlot Slot(GiftDate date, int32_t monthIndex = 0, int32_t reserved = 0) {
  auto slot = std::make_shared<GiftShelfSaveData>();
  slot->IsNeutral = date.Year < 0;
  slot->Date = date;
  slot->ShelfMonthIndex = monthIndex;
  slot->ReservedGiftSlots = reserved;
  return slot;
}

// Spells out the expected bytes with single writes instead of trusting a round trip, which would
// still pass if Write and Read changed their order together.
TEST(GiftShelfRecord, WritesTheIndexTheSlotsAndThenTheBaseRecord) {
  GiftShelfManager::SerializableGiftShelfManager record;
  record.shelfIndex = 3;
  GiftShelfSlot slot = Slot({2019, 3, 15}, 1, 2);
  slot->CurrentGiftSlot = 1;
  slot->Items.Add({IDcomponent("GiftRoom", 7), {1.5f, 0.25f}, 10});
  record.saveDatas = {slot, Slot({-1, 0, 0})};

  const std::string written = EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
  const std::string expected = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    writer.WriteInt(3);
    writer.WriteInt(2);
    // The names follow the order of writing except for the last: the month index comes after the
    // items, not beside the other numbers. A neutral slot is written with the same fields as a
    // dated one, only with its flag set.
    for (const auto& [neutral, year, month, day, reserved, current, items, monthIndex] :
         {std::tuple{false, 2019, 3, 15, 2, 1, 1, 1}, std::tuple{true, -1, 0, 0, 0, 0, 0, 0}}) {
      writer.WriteBool(neutral);
      for (const int number : {year, month, day, reserved, current, items}) writer.WriteInt(number);
      // Only the first slot has an item. It is written as its id, then x, y and the angle; the
      // second slot goes from an item count of 0 straight to its month index.
      if (items > 0) {
        writer.WriteId(IDcomponent("GiftRoom", 7));
        for (const float number : {1.5f, 0.25f, 10.0f}) writer.WriteFloat(number);
      }
      writer.WriteInt(monthIndex);
    }
    record.SerializableBaseCC::Write(writer);
  });
  EXPECT_EQ(written, expected);

  // Having no bytes left proves that Read consumes exactly what Write produced, the base record at
  // the end included.
  SaveDataReader reader(written, "GiftRoom");
  GiftShelfManager::SerializableGiftShelfManager read;
  read.Read(reader);
  EXPECT_EQ(reader.BytesLeft(), 0u);
  EXPECT_EQ(read.shelfIndex, 3);
  ASSERT_EQ(read.saveDatas.Count(), 2);
  EXPECT_EQ(read.saveDatas[0]->Date, (GiftDate{2019, 3, 15}));
  EXPECT_EQ(read.saveDatas[0]->ShelfMonthIndex, 1);
  ASSERT_EQ(read.saveDatas[0]->Items.Count(), 1);
  EXPECT_EQ(read.saveDatas[0]->Items[0].UniqueID, IDcomponent("GiftRoom", 7));
  EXPECT_FLOAT_EQ(read.saveDatas[0]->Items[0].localEulerAngleZ, 10);
  EXPECT_TRUE(read.saveDatas[1]->IsNeutral);

  // A clone holds the very same slots, as the manager's list does.
  const auto clone = record.Clone()->As<GiftShelfManager::SerializableGiftShelfManager>();
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetUniqueID(), 34);
  // This compares pointers and not contents, so a change made to a slot through one record is seen
  // through the other.
  EXPECT_EQ(clone->saveDatas[0].get(), slot.get());
}

// The 29 bytes are 1 for the flag, 12 for the date, 12 for the three numbers and 4 for the item
// count. Three slots therefore need 87: with 86 zeros the count is refused, with 87 it is
// accepted. One slot in 28 bytes is refused too, and so is a negative count, however many bytes
// follow.
TEST(GiftShelfRecord, ASlotCountTheBytesLeftCannotHoldIsRefusedBeforeAnySlotIsRead) {
  // A slot takes at least 29 bytes: its flag, its date, its three numbers and its item count. Zeros read as empty
  // slots, so a count that fits is read on until the bytes run out elsewhere.
  for (const auto& [count, zeros, refused] :
       {std::tuple{3, 86, true}, std::tuple{3, 87, false}, std::tuple{1, 28, true}, std::tuple{-1, 100, true}}) {
    SCOPED_TRACE(testing::Message() << count << " slots in " << zeros << " bytes");
    const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) {
      writer.WriteInt(0);
      writer.WriteInt(count);
      for (int i = 0; i < zeros; ++i) writer.WriteByte(0);
    });
    SaveDataReader reader(bytes, "GiftRoom");
    GiftShelfManager::SerializableGiftShelfManager read;
    std::string failure;
    try {
      read.Read(reader);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    // The test looks at the start of the message, not merely at whether something was thrown: an
    // accepted count may still fail later, when the bytes run out, and that is not a refusal.
    EXPECT_EQ(failure.starts_with(fmt::format("A count of {} does not fit", count)), refused) << failure;
  }
}

TEST(GiftShelfOrder, NewestMonthFirstThenNeutralSlotsFromMinusOne) {
  List<GiftShelfSlot> slots = {Slot({-5, 0, 0}), Slot({2019, 3, 2}), Slot({-1, 0, 0}), Slot({2020, 1, 9}),
                               Slot({2019, 11, 1})};
  // The sorter returns a signed number, negative when the first slot belongs in front, so it has
  // to be compared with 0 to serve as a predicate.
  slots.Sort([](const GiftShelfSlot& a, const GiftShelfSlot& b) {
    return GiftShelfManager::GiftShelfSaveDataSorter(*a, *b) < 0;
  });
  List<int> months;
  // Packs year and month into one number to compare: November 2019 becomes 201911, and the neutral
  // year -5 with month 0 becomes -500.
  for (const GiftShelfSlot& slot : slots) months.Add(slot->Date.Year * 100 + slot->Date.Month);
  EXPECT_EQ(months, (List<int>{202001, 201911, 201903, -100, -500}));
  EXPECT_EQ(GiftShelfManager::WrapIndex(5, 5), 0);
  EXPECT_EQ(GiftShelfManager::WrapIndex(-1, 5), 4);
}

// The distance between the two extreme years is 4294966000, more than a 32-bit int holds.
// Subtracting them as such would wrap to a small number of the wrong sign, so the sorter must not
// depend on a plain difference. The two slots of March 2019 also show that the later day comes
// first within a month.
TEST(GiftShelfOrder, DamagedYearsAtTheEdgesOfAnIntStillSortLatestFirst) {
  List<GiftShelfSlot> slots = {Slot({-2'147'483'000, 1, 1}), Slot({2019, 3, 2}), Slot({2'147'483'000, 12, 31}),
                               Slot({2019, 3, 1})};
  slots.Sort([](const GiftShelfSlot& a, const GiftShelfSlot& b) {
    return GiftShelfManager::GiftShelfSaveDataSorter(*a, *b) < 0;
  });
  List<int32_t> years;
  List<int32_t> days;
  for (const GiftShelfSlot& slot : slots) {
    years.Add(slot->Date.Year);
    days.Add(slot->Date.Day);
  }
  EXPECT_EQ(years, (List<int32_t>{2'147'483'000, 2019, 2019, -2'147'483'000}));
  EXPECT_EQ(days, (List<int32_t>{31, 2, 1, 1}));
}

// Supplies a camera, thirteen gifts and a shelf library. The room itself is left to each test,
// which can then prepare the saved state before it starts.
class GiftShelves : public testing::Test {
 protected:
  GiftShelves() {
    GiftSerializationManager::Unload();
    test::AddCamera();
    std::string gifts;
    // Thirteen is one more than the twelve gifts that a shelf takes, so a full month spills over
    // to a second shelf.
    for (int day = 1; day <= 13; ++day) {
      const std::string id = GiftId(day);
      test::AddResource(
          "test/" + id,
          "{name: Present" + id + ", from: items/base/item, art: food/apple, GiftBehaviour: {GiftID: " + id + "}}");
      test::AddResource("gifts/" + id, "{Gift: {Prefab: test/" + id + "}}");
      // Builds the list for the library as it goes: "gifts/g01, gifts/g02" and so on, with no
      // comma before the first.
      gifts += (day > 1 ? ", gifts/" : "gifts/") + id;
    }
    test::AddResource("GiftLibrary", "{GiftLibrary: {gifts: [" + gifts + "]}}");
    test::AddResource("test/shelf_library",
                      "{ShelfLibrary: {neutralShelf: food/apple, Shelves: [{Date: {Year: 2019, Month: 3}, Shelf: "
                      "food/banana}]}}");
    test::AddObjects("{name: Package, ResourcePackageGeneral: {}}");
  }
  ~GiftShelves() override { GiftSerializationManager::Unload(); }

  /// The gift room, not yet started.
  Ref<GiftShelfManager> AddRoom() {
    // The curve overshoots to 1.05 at 0.3 and ends on exactly 1 at 0.5. The scroll test expects
    // shelves at rest on whole multiples of the spacing.
    const std::string curves = "{0: 0, 0.3: 1.05, 0.5: 1}";
    // The tests find these children by path, such as Room/Cover or Room/Trash, so renaming one
    // means changing its reference here and those lookups as well.
    const Ref<GameObject> room = test::AddObjects(
        "{name: Room, GiftShelfManager: {upButton: ./Up, downButton: ./Down, shelfPrefab: ./Shelves/Model, poolParent: "
        "./Pool, trashedShelfObjectParent: ./Trash, buttonToggle: ./Cover, shelfSpacing: 2.5, shelfLibrary: "
        "test/shelf_library}, children: ["
        "{name: Shelves, children: [{name: Model, BoxCollider: {Size: [12, 0.2], Offset: [0, -0.1]}, SvgMeshInterface: "
        "{}, GiftShelfBehaviour: {MySaveState: {ignoreSerialize: true}, SurfaceCollider: {Type: Shelf}, svgComponent: "
        "., objectParent: ., moveUpCurve: " +
        curves + ", moveDownCurve: " + curves +
        ", rotationUpCurve: {0: 0, 0.2: 4, 0.5: 0}, rotationDownCurve: {0: 0, 0.2: -4, 0.5: 0}}}]},"
        "{name: Pool, at: [0, -100], ComponentContainer: {}},"
        "{name: Trash, at: [0, -5], ComponentContainer: {}},"
        "{name: Cover},"
        "{name: Up, TouchInputParser: {IsTapOnly: true}, CollisionArea: {BoxTestRect: [0, 0, 1.4, 1.4]}, EffectObject: "
        "{StatelessTappable: {Enabled: true}}},"
        "{name: Down, TouchInputParser: {IsTapOnly: true}, CollisionArea: {BoxTestRect: [0, 0, 1.4, 1.4]}, "
        "EffectObject: {StatelessTappable: {Enabled: true}}}]}");
    const Ref<GiftShelfManager> manager = room->GetComponent<GiftShelfManager>();
    // Shares the GiftRoom scope with the cups, which take 20 and 21, so the numbers must stay
    // distinct.
    manager->MySaveState.MyID = IDcomponent("GiftRoom", 1);
    return manager;
  }

  // Saves gifts 1 to count, each dated to its own day of March 2019. With isReset true a gift
  // still has to be placed by the room; with false it counts as already in the world. Saving the
  // same id again replaces its state, which a later test uses to turn two opened gifts back to
  // unopened.
  static void SaveGifts(int count, State state, bool isReset) {
    for (int day = 1; day <= count; ++day)
      GiftSerializationManager::SaveGift(GiftId(day), state, year(2019) / 3 / day, isReset);
  }

  // Looks for the instance the room made, such as Presentg03(Clone), and not for the resource it
  // came from.
  static Ref<GameObject> Present(int day) { return GameObject::FindInScene("Present" + GiftId(day) + "(Clone)"); }

  /// A thing of the player's, with an id of its own, waiting in the pool.
  static Ref<Item> AddCup(const Ref<GiftShelfManager>& room, uint32_t id) {
    const Ref<Item> cup = test::AddObjects("{name: Cup, from: items/base/item, art: food/bread}")->GetComponent<Item>();
    // A slot's item list refers to things by this id, so it is what ties a saved entry to the cup.
    cup->MySaveState.MyID = IDcomponent("GiftRoom", id);
    cup->GetObject()->SetParent(room->poolParent->GetObject());
    return cup;
  }

  // Keeps the order of the list, so a test can check both which month slots exist and how they are
  // sorted.
  static List<int32_t> MonthIndices(const Ref<GiftShelfManager>& room) {
    List<int32_t> indices;
    for (const GiftShelfSlot& slot : room->shelfSaveDatas) {
      if (!slot->IsNeutral) indices.Add(slot->ShelfMonthIndex);
    }
    return indices;
  }

  // Compares the month index alone and not the date, so it is only unambiguous while the dated
  // slots all belong to one month. Gives null when no shelf shows that index.
  static Ref<GiftShelfBehaviour> ShelfShowing(const Ref<GiftShelfManager>& room, int32_t monthIndex) {
    for (const Ref<GiftShelfBehaviour>& shelf : room->shelves) {
      if (!shelf->currentSaveData->IsNeutral && shelf->currentSaveData->ShelfMonthIndex == monthIndex) return shelf;
    }
    return nullptr;
  }
};

TEST_F(GiftShelves, AFirstVisitShowsFiveEmptyShelvesAndCoversTheButtons) {
  const Ref<GiftShelfManager> room = AddRoom();
  test::Step(3);
  ASSERT_EQ(room->shelfSaveDatas.Count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(room->shelfSaveDatas[i]->IsNeutral);
    // The neutral slots are numbered downwards from -1, so the five have the years -1 to -5, which
    // is also their sorted order.
    EXPECT_EQ(room->shelfSaveDatas[i]->Date, (GiftDate{-(i + 1), 0, 0}));
  }
  EXPECT_TRUE(test::ObjectAt("Room/Cover")->ActiveSelf());
  EXPECT_FALSE(test::ObjectAt("Room/Shelves/Model")->ActiveSelf());
  ASSERT_EQ(room->shelves.Count(), 5);
  // The second shelf from the top shows the slot of the index; the top one the slot before it.
  for (int i = 0; i < 5; ++i) {
    // From the top the heights are 5, 2.5, 0, -2.5 and -5.
    EXPECT_FLOAT_EQ(room->shelves[i]->GetObject()->LocalPosition().y, kSpacing * static_cast<float>(2 - i));
    // With the index at 0 the shelves show slots 4, 0, 1, 2 and 3: the top one wraps round to the
    // end of the list.
    EXPECT_EQ(room->shelves[i]->currentSaveData, room->shelfSaveDatas[GiftShelfManager::WrapIndex(i - 1, 5)]);
  }
}

TEST_F(GiftShelves, ThirteenOpenedGiftsOfAMonthFillTwoShelvesOldestFirst) {
  SaveGifts(13, State::Opened, true);
  const Ref<GiftShelfManager> room = AddRoom();
  test::Step(3);
  // The later slot of a month comes first in the list, although the month's oldest gifts lie on
  // slot 0.
  EXPECT_EQ(MonthIndices(room), (List<int32_t>{1, 0}));
  const Ref<GiftShelfBehaviour> first = ShelfShowing(room, 0);
  const Ref<GiftShelfBehaviour> second = ShelfShowing(room, 1);
  ASSERT_TRUE(first && second);
  for (int day = 1; day <= 12; ++day) {
    ASSERT_TRUE(Present(day)) << day;
    EXPECT_EQ(Present(day)->Parent(), first->GetObject());
    // Twelve gifts share a width of 12, so each gets a place 1 wide and sits in its middle: day 1
    // at 0.5 - 6 = -5.5, day 12 at 11.5 - 6 = 5.5.
    EXPECT_NEAR(Present(day)->LocalPosition().x, (static_cast<float>(day) - 0.5f) * kWidth / 12 - kWidth / 2, 1e-4);
  }
  ASSERT_TRUE(Present(13));
  EXPECT_EQ(Present(13)->Parent(), second->GetObject());
  // The places are divided among the gifts on that shelf, so a gift on its own lies in the centre.
  EXPECT_NEAR(Present(13)->LocalPosition().x, 0, 1e-4);
  EXPECT_EQ(first->currentSaveData->CurrentGiftSlot, 12);
  // Placing a gift clears the flag that asked for it, so that a later visit need not place it
  // again.
  EXPECT_FALSE(GiftSerializationManager::SaveData().Gifts.Find(GiftId(13))->IsReset);
  EXPECT_TRUE(test::ObjectAt("Room/Cover")->ActiveSelf());
}

TEST_F(GiftShelves, AGiftPlacedTheFirstTimeShowsItsSwitchAsItStands) {
  // Replaces the fixture's resource for gift 1 before the room is made. Glow starts inactive while
  // the switch is On, so it can only be seen active if the switch's state was applied to it.
  test::AddResource("test/" + GiftId(1),
                    "{name: Present" + GiftId(1) +
                        ", from: items/base/item, art: food/apple, GiftBehaviour: {GiftID: " + GiftId(1) +
                        "}, Item: {Tappable: {Enabled: true, State: On, OnObject: ./Glow}}, children: [{name: Glow, "
                        "active: false}]}");
  SaveGifts(1, State::Opened, true);
  AddRoom();
  test::Step(3);
  ASSERT_TRUE(Present(1));
  EXPECT_TRUE(Present(1)->Find("Glow")->ActiveSelf()) << "the switch that stands on shows what it lights";
}

TEST_F(GiftShelves, AMonthSlotBeyondItsOpenedGiftsIsAnEmptyShelf) {
  // After a world reset every gift is to be placed again; the two unopened ones still made the month's second slot.
  SaveGifts(13, State::Opened, true);
  // Overwrites the first two of the thirteen gifts just saved, leaving eleven opened ones, which
  // fit on one shelf.
  for (int day = 1; day <= 2; ++day)
    GiftSerializationManager::SaveGift(GiftId(day), State::Unopened, year(2019) / 3 / day, true);
  const Ref<GiftShelfManager> room = AddRoom();
  test::Step(3);
  EXPECT_EQ(MonthIndices(room), (List<int32_t>{1, 0}));
  ASSERT_EQ(room->shelves.Count(), 5);
  for (int day = 3; day <= 13; ++day) {
    ASSERT_TRUE(Present(day)) << day;
    EXPECT_EQ(Present(day)->Parent(), ShelfShowing(room, 0)->GetObject());
  }
  EXPECT_EQ(ShelfShowing(room, 1)->GetObject()->ChildCount(), 0);
}

TEST_F(GiftShelves, ALostGiftBeyondTheMonthsShelvesGetsANewShelf) {
  // Twelve of the month's gifts are in the world; the thirteenth was thrown away. The month's first slot was made on
  // an earlier visit, full or not.
  for (const int reserved : {12, 3}) {
    SCOPED_TRACE(reserved);
    // Each round begins without saved gifts, so nothing the first room changed in them carries
    // over.
    GiftSerializationManager::Unload();
    SaveGifts(12, State::Opened, false);
    GiftSerializationManager::SaveGift(GiftId(13), State::Opened, year(2019) / 3 / 13, true);
    const Ref<GiftShelfManager> room = AddRoom();
    // Stands in for a loaded save and must be set before the first step, when the room reads its
    // slots.
    room->shelfSaveDatas = {Slot({2019, 3, 1}, 0, reserved)};
    test::Step(3);
    // Neither a full slot nor one with only 3 reserved takes the gift: twelve gifts already belong
    // to the month, so the thirteenth goes to index 1 either way.
    EXPECT_EQ(MonthIndices(room).Count(), 2);
    EXPECT_TRUE(MonthIndices(room).Contains(1));
    ASSERT_TRUE(Present(13));
    EXPECT_EQ(Present(13)->Parent(), ShelfShowing(room, 1)->GetObject());
    // Both rounds use the same object names, so the first room and its gift have to be gone before
    // the second round looks them up.
    Destroy(room->GetObject());
    Destroy(Present(13));
    test::Step();
  }
}

TEST_F(GiftShelves, AGiftOfADamagedDateGetsAShelfOfItsOwnAndTheOthersStillTheirs) {
  // A damaged file may hold a year of any size: its gift takes a shelf of that month, and the room opens as ever.
  SaveGifts(2, State::Opened, true);
  // SaveGift hands back the stored record itself, so its date can be spoilt after a regular save.
  GiftSerializationManager::SaveGift(GiftId(3), State::Opened, year(2019) / 3 / 3, true).Date = {2000000000, 12, 1};
  const Ref<GiftShelfManager> room = AddRoom();
  test::Step(3);
  ASSERT_EQ(room->shelves.Count(), 5);
  for (int day = 1; day <= 3; ++day) {
    SCOPED_TRACE(day);
    ASSERT_TRUE(Present(day));
    const Ref<GiftShelfBehaviour> shelf = Present(day)->Parent()->GetComponent<GiftShelfBehaviour>();
    ASSERT_TRUE(shelf);
    EXPECT_EQ(shelf->currentSaveData->Date.Year, day == 3 ? 2000000000 : 2019);
  }
}

TEST_F(GiftShelves, ADamagedShelfIndexFallsBackToTheFirstSlot) {
  const Ref<GiftShelfManager> room = AddRoom();
  // Far beyond the five slots this room will have, as a damaged save might hold.
  room->shelfIndex = 99;
  test::Step(3);
  EXPECT_EQ(room->shelfIndex, 0);
  ASSERT_EQ(room->shelves.Count(), 5);
  for (const Ref<GiftShelfBehaviour>& shelf : room->shelves) EXPECT_TRUE(shelf->currentSaveData);
}

TEST_F(GiftShelves, SavesKeepWhatLiesOnTheShelvesUntilTheyOpenAgain) {
  const Ref<GiftShelfManager> room = AddRoom();
  test::Step(3);
  // The second shelf, which shows the slot at shelfIndex.
  const Ref<GiftShelfBehaviour> shelf = room->shelves[1];
  const Ref<Item> cup = AddCup(room, 20);
  cup->GetObject()->SetParent(shelf->GetObject());
  // The depth of 0.7 is there to be lost: the saved position has only x and y, so the cup comes
  // back with z at 0.
  cup->GetObject()->SetLocalPosition({1.5f, 0.3f, 0.7f});
  cup->GetObject()->SetLocalEulerAngles({0, 0, 20});

  // A pause save leaves the cup active in the pool; the resume puts it back, turned as it lay, on the shelf's plane.
  ZellSerialization::GoingToSaveWorld(true);
  EXPECT_EQ(cup->GetObject()->Parent(), room->poolParent->GetObject());
  EXPECT_TRUE(cup->GetObject()->ActiveSelf());
  ASSERT_EQ(shelf->currentSaveData->Items.Count(), 1);
  EXPECT_EQ(shelf->currentSaveData->Items[0].LocalPosition, Vector2(1.5f, 0.3f));
  EXPECT_NEAR(shelf->currentSaveData->Items[0].localEulerAngleZ, 20, 1e-3);
  // Turns the cup straight, so the 20 degrees found after the resume must come from the saved
  // entry.
  cup->GetObject()->SetLocalEulerAngles({0, 0, 0});
  Application::SetPaused(true);
  Application::SetPaused(false);
  EXPECT_EQ(cup->GetObject()->Parent(), shelf->GetObject());
  EXPECT_FLOAT_EQ(cup->GetObject()->LocalPosition().x, 1.5f);
  EXPECT_FLOAT_EQ(cup->GetObject()->LocalPosition().y, 0.3f);
  EXPECT_FLOAT_EQ(cup->GetObject()->LocalPosition().z, 0);
  EXPECT_NEAR(cup->GetObject()->LocalEulerAngles().z, 20, 1e-3);

  // A pause save that no resume follows, and then the save at quitting: the shelf still holds the cup, asleep.
  ZellSerialization::GoingToSaveWorld(true);
  // At this second save the cup is already in the pool and no longer on the shelf. The saved list
  // must survive that instead of being gathered afresh as empty.
  ZellSerialization::GoingToSaveWorld(false);
  ASSERT_EQ(shelf->currentSaveData->Items.Count(), 1);
  EXPECT_EQ(shelf->currentSaveData->Items[0].UniqueID, IDcomponent("GiftRoom", 20));
  EXPECT_FALSE(cup->GetObject()->ActiveSelf());

  // The testers' upload saves as a pause does, and opens the shelves again itself.
  GiftShelfManager::ReopenShelvesAfterPauseSave();
  EXPECT_EQ(cup->GetObject()->Parent(), shelf->GetObject());
  EXPECT_TRUE(cup->GetObject()->ActiveSelf());
}

TEST_F(GiftShelves, RemovedEmptyShelvesDropTheirThingsWhereTheyLay) {
  const Ref<GiftShelfManager> room = AddRoom();
  const Ref<Item> cup = AddCup(room, 21);
  // Six dated slots are enough to fill the five shelves, so the two neutral ones added below are
  // dropped at the start and eight slots become six.
  for (int month = 1; month <= 6; ++month) room->shelfSaveDatas.Add(Slot({2019, month, 1}));
  GiftShelfSlot neutral = Slot({-1, 0, 0});
  neutral->Items.Add({IDcomponent("GiftRoom", 21), {1, 0.5f}, 15});
  room->shelfSaveDatas.Add(neutral);
  room->shelfSaveDatas.Add(Slot({-2, 0, 0}));
  test::Step(3);
  EXPECT_EQ(room->shelfSaveDatas.Count(), 6);
  EXPECT_EQ(room->numNonNeutralShelves, 6);
  // The cover is off with six dated slots, whereas the rooms with none or two keep it on.
  EXPECT_FALSE(test::ObjectAt("Room/Cover")->ActiveSelf());
  EXPECT_EQ(cup->GetObject()->Parent(), test::ObjectAt("Room/Trash"));
  // The numbers saved relative to the shelf are used unchanged relative to the Trash object.
  EXPECT_FLOAT_EQ(cup->GetObject()->LocalPosition().x, 1);
  EXPECT_FLOAT_EQ(cup->GetObject()->LocalPosition().y, 0.5f);
  EXPECT_NEAR(cup->GetObject()->LocalEulerAngles().z, 15, 1e-3);
  EXPECT_TRUE(cup->GetObject()->ActiveSelf());
}

TEST_F(GiftShelves, TheButtonsScrollRoundTheListOnceTheCooldownIsOver) {
  const Ref<GiftShelfManager> room = AddRoom();
  test::Step(3);
  // Remembers which slot each shelf shows at index 0, to compare after a full round.
  List<GiftShelfSlot> shown;
  for (const Ref<GiftShelfBehaviour>& shelf : room->shelves) shown.Add(shelf->currentSaveData);
  const Ref<EffectObject> up = test::ComponentAt<EffectObject>("Room/Up");

  up->StatelessTappable.OnTap();
  EXPECT_EQ(room->shelfIndex, 1);
  up->StatelessTappable.OnTap();
  EXPECT_EQ(room->shelfIndex, 1) << "a second scroll within the cooldown";
  test::StepSeconds(1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(room->shelves[i]->GetObject()->LocalPosition().y, kSpacing * static_cast<float>(2 - i));
  }
  // Four more taps take the index from 1 through 2, 3 and 4 back to 0. The half second between
  // them is enough for the cooldown to end.
  for (int taps = 1; taps < 5; ++taps) {
    up->StatelessTappable.OnTap();
    test::StepSeconds(0.5f);
  }
  EXPECT_EQ(room->shelfIndex, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(room->shelves[i]->currentSaveData, shown[i]);

  // Going down from 0 wraps to 4, and the top shelf again shows the slot before the index, here 3.
  test::ComponentAt<EffectObject>("Room/Down")->StatelessTappable.OnTap();
  EXPECT_EQ(room->shelfIndex, 4);
  EXPECT_EQ(room->shelves[0]->currentSaveData, room->shelfSaveDatas[3]);
}

}  // namespace
}  // namespace kivo
