/*
 * Tests the gift file and the catalogue around it: what is saved, how its bytes are laid out, what
 * happens to damaged bytes, and how dates, months and wrappings are worked out. The manager keeps
 * its data in static state, so the fixture unloads it on both sides of a test, and Restart drops
 * it midway to force a fresh read. A round trip therefore runs from storing through saving to
 * restarting. The layout, text and version tests pass bytes straight through Serialize and
 * Deserialize and need no file.
 */
#include <gtest/gtest.h>

#include "engine/storage/files.h"
#include "online/gifts/gift.h"
#include "online/gifts/gift_serialization_manager.h"
#include "online/gifts/gift_shelf.h"
#include "scenes/files/cached_file_stream_pool.h"
#include "scenes/files/file_paths.h"
#include "scenes/streams/binary_stream.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"

namespace kivo {
namespace {

using namespace std::chrono;
using State = GiftSaveState::GiftState;

class GiftFile : public testing::Test {
 protected:
  GiftFile() { GiftSerializationManager::Unload(); }
  ~GiftFile() override { GiftSerializationManager::Unload(); }

  /// As a new run would find it.
  static GiftsSaveData Restart() {
    // Held streams go first, then the loaded data, so that SaveData has to start from the file
    // again. The result is a copy, so it stays valid when the manager's data changes.
    ZellSerialization::FilePool().ReleaseAll();
    GiftSerializationManager::Unload();
    return GiftSerializationManager::SaveData();
  }

  static constexpr year_month_day kMarch{year(2019), month(3), day(15)};
};

TEST_F(GiftFile, GiftsOutliveARestartInTheOrderTheyCame) {
  GiftSerializationManager::SaveGift("teddy_190315", State::Unopened, kMarch, false);
  GiftSerializationManager::SaveGift("kite_190401", State::Opened, year(2019) / 4 / 1, true);
  // Marked as 2, then 0: the list below keeps that order and is not sorted.
  GiftSerializationManager::MarkSubGiftAsActive("kite_190401", 2);
  GiftSerializationManager::MarkSubGiftAsActive("kite_190401", 0);
  GiftSerializationManager::Save();

  const GiftsSaveData loaded = Restart();
  ASSERT_EQ(loaded.Gifts.Keys(), (List<std::string>{"teddy_190315", "kite_190401"}));
  const GiftSaveState& teddy = *loaded.Gifts.Find("teddy_190315");
  EXPECT_EQ(teddy.State, State::Unopened);
  EXPECT_FALSE(teddy.IsReset);
  EXPECT_EQ(teddy.Date, (GiftDate{2019, 3, 15}));
  const GiftSaveState& kite = *loaded.Gifts.Find("kite_190401");
  EXPECT_TRUE(kite.IsReset);
  EXPECT_EQ(kite.ActiveSubContentIndices, (List<int32_t>{2, 0}));
}

TEST_F(GiftFile, TheFileHasItsFixedLayout) {
  // One gift makes 45 bytes before the padding: version 4, count 4, key and id 6 each, state 4,
  // date 12, reset flag 1, index count 4 and one index 4.
  GiftsSaveData data;
  GiftSaveState gift;
  gift.GiftID = "ab";
  gift.State = State::Opened;
  gift.Date = {2018, 7, 4};
  gift.IsReset = false;
  gift.ActiveSubContentIndices = {5};
  data.Gifts.Add("ab", gift);
  const std::string bytes = GiftSerializationManager::Serialize(data);

  BinaryReader reader(bytes);
  EXPECT_EQ(reader.Read<int32_t>(), 21);
  EXPECT_EQ(reader.Read<int32_t>(), 1);
  for (int text = 0; text < 2; ++text) {
    EXPECT_EQ(reader.Read<int32_t>(), 2);
    EXPECT_EQ(reader.Read<char>(), 'a');
    EXPECT_EQ(reader.Read<char>(), 'b');
  }
  EXPECT_EQ(reader.Read<int32_t>(), 2);
  EXPECT_EQ(reader.Read<int32_t>(), 2018);
  EXPECT_EQ(reader.Read<int32_t>(), 7);
  EXPECT_EQ(reader.Read<int32_t>(), 4);
  EXPECT_EQ(reader.Read<uint8_t>(), 0);
  EXPECT_EQ(reader.Read<int32_t>(), 1);
  EXPECT_EQ(reader.Read<int32_t>(), 5);
  // The rest is padding, which a reader skips; so does the tail of an earlier, longer file.
  EXPECT_EQ(GiftSerializationManager::Deserialize(bytes + std::string(40, 'x')).Gifts.Count(), 1);
}

TEST_F(GiftFile, ATextThatOnlyLooksLikeUtf8IsRefusedRatherThanWrittenBackWithAnotherLength) {
  // Lead bytes with what follows them taken on trust: "\xE0\x00\x00" is one unit to the reader, and three once
  // written back, which would shift every gift after it.
  const std::pair<std::string, int32_t> damaged[] = {{std::string("\xE0\x00\x00", 3), 1},
                                                     {std::string("\xC3("), 1},
                                                     {std::string("\xF0"
                                                                  "abc"),
                                                      2}};
  // The number beside each text is the length the file would state. It counts units, not bytes: a
  // two- or three-byte sequence is one unit, a four-byte sequence two.
  for (const auto& [text, units] : damaged) {
    GiftsSaveData data;
    // The key starts as plain letters of the same byte length, so the damage can be written over
    // it without moving what follows.
    data.Gifts.Add(std::string(text.size(), 'x'), GiftSaveState{.GiftID = "ab"});
    std::string bytes = GiftSerializationManager::Serialize(data);
    // The key's length and bytes follow the version and the count.
    bytes.replace(8, sizeof units, reinterpret_cast<const char*>(&units), sizeof units);
    bytes.replace(12, text.size(), text);
    EXPECT_THROW(GiftSerializationManager::Deserialize(bytes), std::exception) << text.size();
  }
  // Real UTF-8, as the server's ids may be, reads and writes back alike.
  GiftsSaveData data;
  // The key is 9 bytes but 6 units, since å takes two bytes for one unit and the parcel four bytes
  // for two. The id is 6 bytes and 2 units.
  data.Gifts.Add("gåva🎁", GiftSaveState{.GiftID = "日本"});
  const std::string bytes = GiftSerializationManager::Serialize(data);
  EXPECT_EQ(GiftSerializationManager::Serialize(GiftSerializationManager::Deserialize(bytes)), bytes);
}

TEST_F(GiftFile, ADamagedFileIsSetAsideNotDeletedAndPlayGoesOnWithoutGifts) {
  BinaryWriter writer;
  writer.Write<int32_t>(21);
  writer.Write<int32_t>(3);  // promises three, holds none
  const Path file = FilePaths::GetGiftsSaveFilePath();
  ASSERT_TRUE(Files::Write(file, writer.Written()));
  test::ExpectLog("Failed reading binary stream from gift save file");

  EXPECT_EQ(Restart().Gifts.Count(), 0);
  EXPECT_FALSE(Files::Exists(file) && Files::Size(file).value_or(0) > 0);
  EXPECT_TRUE(Files::Exists(FilePaths::SetAsidePath(file, 1)));
}

TEST_F(GiftFile, AFileOfAnotherVersionReadsAlikeAndIsWrittenBackAsTheCurrentOne) {
  GiftsSaveData data;
  data.Gifts.Add("ab", GiftSaveState{.GiftID = "ab", .State = State::Opened});
  std::string bytes = GiftSerializationManager::Serialize(data);
  // The version is the first number, low byte first, so this turns 21 into 20 and leaves the rest
  // alone.
  bytes[0] = 20;
  const GiftsSaveData read = GiftSerializationManager::Deserialize(bytes);
  ASSERT_EQ(read.Gifts.Count(), 1);
  EXPECT_EQ(read.Gifts.Find("ab")->State, State::Opened);
  EXPECT_EQ(GiftSerializationManager::Serialize(read)[0], 21);
}

TEST_F(GiftFile, AGiftStoredAgainTakesItsNewStateDateAndResetAndKeepsWhatItHad) {
  GiftSerializationManager::SaveGift("kite", State::Unopened, kMarch, true);
  GiftSerializationManager::MarkSubGiftAsActive("kite", 3);
  GiftSerializationManager::SaveData().Gifts.Find("kite")->ResetPositionIndex = 4;
  const GiftSaveState& again = GiftSerializationManager::SaveGift("kite", State::Opened, year(2020) / 1 / 2, false);
  // The same address means the stored gift was changed in place and not replaced, which is why its
  // sub gifts and position index survive.
  EXPECT_EQ(&again, GiftSerializationManager::SaveData().Gifts.Find("kite"));
  EXPECT_EQ(again.GiftID, "kite");
  EXPECT_EQ(again.State, State::Opened);
  EXPECT_EQ(again.Date, (GiftDate{2020, 1, 2}));
  EXPECT_FALSE(again.IsReset);
  EXPECT_EQ(again.ActiveSubContentIndices, (List<int32_t>{3}));
  EXPECT_EQ(again.ResetPositionIndex, 4);
  EXPECT_EQ(GiftSerializationManager::SaveData().Gifts.Count(), 1);
}

TEST_F(GiftFile, AnEmptyOrMissingFileIsNoGiftsAndSavingBeforeReadingWritesNothing) {
  // Nothing has been read since the fixture's Unload. Writing here would put an empty list over
  // gifts that were never loaded.
  GiftSerializationManager::Save();
  EXPECT_FALSE(Files::Exists(FilePaths::GetGiftsSaveFilePath()));
  EXPECT_EQ(Restart().Gifts.Count(), 0);
}

TEST_F(GiftFile, ShelvesTakeOpenedGiftsOfTheirMonthOnly) {
  GiftSerializationManager::SaveGift("a", State::Opened, year(2019) / 3 / 1, true);
  GiftSerializationManager::SaveGift("b", State::Unopened, year(2019) / 3 / 2, true);
  GiftSerializationManager::SaveGift("c", State::Opened, year(2018) / 3 / 1, true);
  List<GiftSaveState> shelf;
  // The day asked for is the 9th and gift a has the 1st, so year and month decide. Gift b fails
  // for being unopened, gift c for its year.
  ASSERT_TRUE(GiftSerializationManager::TryGetShelfGifts({2019, 3, 9}, shelf));
  ASSERT_EQ(shelf.Count(), 1);
  EXPECT_EQ(shelf[0].GiftID, "a");
  EXPECT_EQ(GiftSerializationManager::GetAllResetAndUnopened().Count(), 1);
}

TEST_F(GiftFile, UnknownIdsAreLoggedAndChangeNothing) {
  test::ExpectLog("Invalid gift id: nope");
  test::ExpectLog("Gift id nope is missing from GiftSaveData!");
  GiftSerializationManager::UnwrapGift("nope");
  EXPECT_FALSE(GiftSerializationManager::IsSubGiftActive("nope", 0));
  EXPECT_FALSE(GiftSerializationManager::IsWrapped("nope"));
  // Looking up an unknown id must not leave an entry behind.
  EXPECT_EQ(GiftSerializationManager::SaveData().Gifts.Count(), 0);
}

TEST_F(GiftFile, AResetPlacesEveryGiftAgain) {
  GiftSerializationManager::SaveGift("a", State::Unopened, kMarch, false);
  GiftSerializationManager::MarkSubGiftAsActive("a", 1);
  GiftSerializationManager::ResetAll();
  // There is no Save call in this test, so ResetAll has to bring its change to the file itself.
  const GiftsSaveData loaded = Restart();
  const GiftSaveState& gift = *loaded.Gifts.Find("a");
  EXPECT_TRUE(gift.IsReset);
  EXPECT_TRUE(gift.ActiveSubContentIndices.empty());
}

TEST(GiftCatalogue, DatesComeFromTheSecondPartOfTheName) {
  // 190315 splits into 19, 03 and 15, with 2000 added to the year. The names below fail in turn
  // for having no second part, too few digits, letters among them, and a 30th of February.
  EXPECT_EQ(Gift::ParseStringAsGiftDate("teddy_190315_blue"), year(2019) / 3 / 15);
  for (const char* bad : {"teddy", "teddy_1903", "teddy_19ab15", "teddy_190230"}) {
    EXPECT_THROW(Gift::ParseStringAsGiftDate(bad), std::exception) << bad;
  }
}

TEST(GiftCatalogue, MonthsAndDaysCompare) {
  // The hash equals the year's digits followed by the month's, so the factor is 10 up to September
  // and 100 from October: 2018 * 10 + 1 and 2018 * 100 + 11.
  EXPECT_EQ((GiftDate{2018, 1, 5}).GetMonthHash(), 20181);
  EXPECT_EQ((GiftDate{2018, 11, 5}).GetMonthHash(), 201811);
  for (int32_t year = 1; year <= 9999; ++year) {
    for (int32_t month = 1; month <= 12; ++month) {
      ASSERT_EQ((GiftDate{year, month, 1}).GetMonthHash(), std::stoi(std::to_string(year) + std::to_string(month)))
          << year << "-" << month;
    }
  }
  // What a damaged file may hold has a month too, though not one of its own.
  for (const GiftDate damaged : {GiftDate{2000000000, 12, 1}, GiftDate{INT32_MAX, INT32_MAX, 1},
                                 GiftDate{INT32_MIN, 5, 1}, GiftDate{2019, INT32_MIN, 1}}) {
    EXPECT_NO_THROW(damaged.GetMonthHash()) << damaged.ToString();
  }
  EXPECT_EQ((GiftDate{2018, 7, 4}).ToString(), "2018-7-4");
  EXPECT_LT(GiftDate::GiftDateSorterByDay({2019, 1, 1}, {2018, 12, 31}), 0) << "the newer date sorts first";
  // Taken as a plain 32-bit difference, INT32_MIN - INT32_MAX would wrap round to 1 and sort the
  // newer date last.
  EXPECT_LT(GiftDate::GiftDateSorterByDay({INT32_MAX, 1, 1}, {INT32_MIN, 1, 1}), 0) << "no overflow";
}

TEST(GiftCatalogue, DatesRunByYearThenMonthThenDayEvenWithADamagedFilesNumbers) {
  // Each earlier than the next; the large ones are what a damaged file may hold.
  const GiftDate dates[] = {{-2000000000, 5, 5},    {2018, 12, 31},        {2019, 1, 1},   {2019, 1, 2},
                            {2019, 2, -2000000000}, {2019, 2000000000, 1}, {300000, 1, 1}, {2000000000, 1, 1}};
  for (size_t i = 0; i + 1 < std::size(dates); ++i) {
    // Year decides before month and month before day, whatever their size: month 2 with a hugely
    // negative day still follows 2 January, and month 2000000000 of 2019 still precedes the year
    // 300000.
    const GiftSaveState earlier{.Date = dates[i]}, later{.Date = dates[i + 1]};
    EXPECT_TRUE(GiftShelfBehaviour::GiftSaveStateSorter(earlier, later)) << dates[i].ToString();
    EXPECT_FALSE(GiftShelfBehaviour::GiftSaveStateSorter(later, earlier)) << dates[i].ToString();
    EXPECT_FALSE(GiftShelfBehaviour::GiftSaveStateSorter(earlier, earlier)) << dates[i].ToString();
  }
}

TEST(GiftCatalogue, AGiftAlwaysComesInTheSameWrapping) {
  const Ref<GiftLibrary> library = MakeAsset<GiftLibrary>();
  for (const char* path : {"w/a", "w/b", "w/c"}) library->commonWrappings.Add(KivoPrefabReference::FromPath(path));
  library->commonWrappingsPet.Add(KivoPrefabReference::FromPath("w/pet"));
  const auto add = [&](const char* name, int wrapping) {
    const Ref<Gift> gift = MakeAsset<Gift>();
    gift->SetName(name);
    gift->Wrapping = wrapping;
    library->gifts.Add(gift);
    return gift;
  };
  // 2 picks the third common wrapping, counting from 0, and -1 leaves the choice to the library.
  add("fixed_190101", 2);
  add("free_190101", -1);
  add("unique_190101", 0)->OptionalUniqueWrapping = KivoPrefabReference::FromPath("w/own");

  EXPECT_EQ(library->GetWrappingForID("fixed_190101", false).GetPath(), "w/c");
  const std::string free = library->GetWrappingForID("free_190101", false).GetPath();
  // Which wrapping it gets is left open; asking again must give the same one.
  EXPECT_EQ(library->GetWrappingForID("free_190101", false).GetPath(), free);
  // With true the pet list goes before the fixed number, but a unique wrapping still goes before
  // both.
  EXPECT_EQ(library->GetWrappingForID("fixed_190101", true).GetPath(), "w/pet");
  EXPECT_EQ(library->GetWrappingForID("unique_190101", true).GetPath(), "w/own");
  test::ExpectLog("Trying to claim gift with id nope that doesn't exist");
  EXPECT_FALSE(library->GetGift("nope"));
}

}  // namespace
}  // namespace kivo
