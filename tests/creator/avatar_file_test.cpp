/*
 * Checks the avatar save file from the single record up to the manager that loads and saves it. A
 * feature set writes itself as a fixed run of bytes, the manager puts an eight-byte header before
 * the records, and a second manager reads the result back. Several tests edit those bytes by hand,
 * so their offsets depend on the record layout that one test spells out field by field. Damaged
 * files are expected to be logged and moved aside while the characters already read stay in
 * memory. The last tests need no file and check how overrides, colour choices and partial sets
 * change a look.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/assets/avatar_color_swatch_hub.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "engine/base/enum_name.h"
#include "engine/data/field_pairs.h"
#include "engine/data/resources.h"
#include "engine/storage/file_faults.h"
#include "engine/storage/files.h"
#include "scenes/files/file_paths.h"
#include "scenes/files/save_commit.h"
#include "scenes/files/state_io.h"
#include "scenes/streams/binary_stream.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

// The length of a file without characters: the unused rest of the buffer is written too, as zeros.
constexpr int kFirstBuffer = 256;
/// Before the colour choices: four ids and the look.
constexpr int kRecordHead = 4 * 4 + 177;

// Gives each test a hub with two swatches, a sample character and ways to read or replace the raw
// file. The helpers share one save path, so a file written by one call is what the next manager
// loads.
class AvatarFile : public testing::Test {
 protected:
  AvatarFile() {
    test::AddResource("Data/Character/AvatarColorSwatchHub", R"(
AvatarColorSwatchHub:
  items:
    - {AvatarColorSwatch: {ID: 11, Category: Skin, ColorA: 000000ff, ColorB: ffffffff}}
    - {AvatarColorSwatch: {ID: 12, Category: Hair, ColorA: ff0000ff, ColorB: ff0000ff}}
)");
    hub = AvatarColorSwatchHub::GetSharedInstance();
  }

  Ref<AvatarColorSwatch> Swatch(int id) const { return hub->FindByID(id); }

  // A file that is not there reads as an empty string, so comparisons fail plainly instead of
  // dereferencing an empty optional.
  static std::string FileBytes() { return SaveCommit::Read(FilePaths::GetAvatarSaveFilePath()).value_or(""); }
  // ASSERT_TRUE returns from the function it stands in, which therefore has to be void; a failed
  // write ends this helper but not the test that called it.
  static void WriteFile(std::string_view bytes) { ASSERT_TRUE(StateIO::SaveAvatars(bytes)); }

  // Fills a field of nearly each kind the record can hold: a made thing, a negative number, a
  // swatch choice and overrides. The last override matters to the helpers below: its alpha of 4 is
  // the last byte of the record, and trimming trailing zeros relies on that byte not being zero.
  AvatarFeatureSet Anna() const {
    AvatarFeatureSet anna;
    anna.CharacterID = {"CharacterCreatorLocation", 101};
    anna.InstantiatedHatID = {"Instantiated", 7};
    anna.Age = AgeSetting::Kid;
    anna.HairID = 3;
    anna.MaskID = -5;
    anna.SelectColor(AvatarColorSelection{Swatch(11), 0.25f});
    anna.SetCurrentClothesID(9);
    anna.SetCurrentFacialHairID(4);
    anna.SetCurrentHairColor({1, 2, 3, 4});
    return anna;
  }

  /// Loads the file into `manager` and answers Anna as it read her, having checked that she is as she was saved.
  std::optional<AvatarFeatureSet> LoadsAnna(AvatarSerializationManager& manager) const {
    manager.Load();
    std::optional<AvatarFeatureSet> anna = manager.GetSaveDataForCharacterID({"CharacterCreatorLocation", 101});
    EXPECT_TRUE(anna) << "Anna is read";
    // EXPECT_TRUE does not stop the function, so the optional has to be tested again before it is
    // used.
    if (anna) EXPECT_EQ(anna->GetCharacterFeatureSet(), Anna().GetCharacterFeatureSet());
    return anna;
  }

  /// The file of Anna alone, without the zeros after her.
  std::string AnnasFileWithoutItsZeros() const {
    AvatarSerializationManager manager;
    manager.SaveAvatarData(Anna(), false);
    manager.Save();
    std::string bytes = FileBytes();
    // Works because Anna's record ends in a non-zero byte. A record ending in zeros would lose its
    // own tail here along with the padding. The untrimmed file stays on disk.
    bytes.resize(bytes.find_last_not_of('\0') + 1);
    return bytes;
  }

  /// Loads her file as one of `count` characters, which fails: whether she was read before it did.
  static bool ReadsAnnaWithCount(std::string bytes, int32_t count) {
    // The count is a 32-bit number at offset 4, after the first four header bytes, copied in the
    // byte order of the machine.
    std::memcpy(bytes.data() + 4, &count, sizeof count);
    WriteFile(bytes);
    ZellSerialization::FilePool().ReleaseAll();
    test::ExpectLog("Failed reading binary stream from avatar save file");
    AvatarSerializationManager reader;
    reader.Load();
    return reader.HasSaveDataForCharacter({"CharacterCreatorLocation", 101});
  }

  Ref<AvatarColorSwatchHub> hub;
  Tracked listener;
};

TEST_F(AvatarFile, KeepsEveryCharacterAcrossASaveAndALoad) {
  AvatarSerializationManager manager;
  AvatarFeatureSet bo;
  bo.CharacterID = {"CharacterCreatorLocation", 102};
  // Both ends of swatch 12 are the same red, so the amount of 1 cannot change the expected colour
  // of 255, 0, 0, 255.
  bo.SelectColor(AvatarColorSelection{Swatch(12), 1});
  manager.SaveAvatarData(Anna(), false);
  manager.SaveAvatarData(bo, false);
  manager.Save();

  AvatarSerializationManager again;
  const std::optional<AvatarFeatureSet> anna = LoadsAnna(again);
  ASSERT_TRUE(anna);
  EXPECT_EQ(anna->InstantiatedHatID, IDcomponent("Instantiated", 7));
  EXPECT_FALSE(anna->HasInstantiatedClothes());
  ASSERT_TRUE(anna->SkinColorSelection);
  EXPECT_EQ(anna->SkinColorSelection->ColorSwatch->ID, 11);
  EXPECT_EQ(anna->SkinColorSelection->LerpAmount, 0.25f);
  // Her hair colour was set directly as an override and not picked from a swatch, so no choice is
  // stored for it, although the colour itself comes back below.
  EXPECT_FALSE(anna->HairColorSelection);
  EXPECT_EQ(anna->GetCurrentClothesID(), 9);
  EXPECT_EQ(anna->GetCurrentFacialHairID(), 4);
  EXPECT_EQ(anna->GetCurrentHairColor(), Color32(1, 2, 3, 4));
  // No hat override was set, so the current hat falls back to the one in the look.
  EXPECT_EQ(anna->GetCurrentHatID(), anna->HatID);
  const std::optional<AvatarFeatureSet> loadedBo = again.GetSaveDataForCharacterID({"CharacterCreatorLocation", 102});
  ASSERT_TRUE(loadedBo && loadedBo->HairColorSelection);
  EXPECT_EQ(loadedBo->HairColor.Color, Color32(255, 0, 0, 255));
}

// Loading without a file must leave the manager able to save. The result is 256 bytes with 21
// first and the rest zero, which makes the count at offset 4 zero as well.
TEST_F(AvatarFile, IsAHeaderAndZerosWhenNobodyWasMade) {
  AvatarSerializationManager manager;
  manager.Load();
  manager.Save();
  std::string expected(kFirstBuffer, '\0');
  expected[0] = 21;
  EXPECT_EQ(FileBytes(), expected);
}

TEST_F(AvatarFile, ABrokenFileIsSetAsideAndWhatWasReadStays) {
  AvatarSerializationManager manager;
  manager.SaveAvatarData(Anna(), false);
  manager.Save();
  std::string bytes = FileBytes();
  // Setting the low byte is enough, since the count was 1 and its other three bytes are zero.
  bytes[4] = 2;  // one more record than the file holds: the zeros run out
  bytes.resize(bytes.find_last_not_of('\0') + 1);
  WriteFile(bytes);

  test::ExpectLog("Failed reading binary stream from avatar save file");
  AvatarSerializationManager reader;
  reader.Load();
  EXPECT_TRUE(reader.HasSaveDataForCharacter({"CharacterCreatorLocation", 101}));
  EXPECT_FALSE(Files::Exists(FilePaths::GetAvatarSaveFilePath()));
  // The file moved aside must be byte for byte the broken one, so nothing in it is lost when the
  // reader saves a new file in its place.
  EXPECT_EQ(Files::Read(FilePaths::SetAsidePath(FilePaths::GetAvatarSaveFilePath(), 1)), bytes);
  // The character read before the failure is written to a new file, and the next load expects no
  // log message.
  reader.Save();
  AvatarSerializationManager later;
  later.Load();
  EXPECT_TRUE(later.HasSaveDataForCharacter({"CharacterCreatorLocation", 101}));
}

TEST_F(AvatarFile, ACountLargerThanTheFileKeepsTheCharactersBeforeItsEndAndSetsTheFileAside) {
  const std::string bytes = AnnasFileWithoutItsZeros();
  // Eight header bytes and one record: 193 up to the colour choices, 9 for the skin choice, 7 for
  // the absent ones, 20 for five override numbers and 5 for the hair colour make 234.
  ASSERT_EQ(bytes.size(), 8u + 234u);
  // Anna is read before the bytes run out, however many more the count promises; only a count below zero reads none.
  for (const auto& [count, read] : {std::pair{2, true}, std::pair{5, true}, std::pair{6, true}, std::pair{1000, true},
                                    std::pair{0x7fffffff, true}, std::pair{-1, false}}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(ReadsAnnaWithCount(bytes, count), read);
    EXPECT_FALSE(Files::Exists(FilePaths::GetAvatarSaveFilePath()));
  }
  // Comparing the size is enough for whichever round's file lies here, because the rounds differ
  // in the count and not in length.
  EXPECT_EQ(Files::Read(FilePaths::SetAsidePath(FilePaths::GetAvatarSaveFilePath(), 1)).value_or("").size(),
            bytes.size());
}

TEST_F(AvatarFile, CharactersReadFromAFileCutShortAreWrittenAgainByTheNextSave) {
  AvatarSerializationManager manager;
  manager.SaveAvatarData(Anna(), false);
  // Eight more characters, 102 to 109, so the header promises nine records.
  for (uint32_t id = 102; id < 110; ++id) {
    AvatarFeatureSet other;
    other.CharacterID = {"CharacterCreatorLocation", id};
    manager.SaveAvatarData(other, false);
  }
  manager.Save();
  std::string bytes = FileBytes();
  // Cut inside the second character: nine of the fewest bytes a character takes no longer fit in what is left.
  bytes.resize(8 + 234 + 100);
  // Anna fills bytes 8 to 241, and 100 bytes of the next record follow. The reader must keep her
  // and drop the partial one, which is why 102 is absent at the end.
  WriteFile(bytes);
  ZellSerialization::FilePool().ReleaseAll();

  test::ExpectLog("Failed reading binary stream from avatar save file");
  AvatarSerializationManager reader;
  reader.Load();
  reader.Save();
  AvatarSerializationManager later;
  LoadsAnna(later);
  EXPECT_FALSE(later.HasSaveDataForCharacter({"CharacterCreatorLocation", 102}));
}

// When the file can be neither read nor moved aside, the manager does not know what it holds, so
// its later Save must leave the file alone. Otherwise a passing read error would replace all
// characters with an empty file.
TEST_F(AvatarFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  AvatarSerializationManager manager;
  manager.SaveAvatarData(Anna(), false);
  manager.Save();
  const std::string bytes = FileBytes();
  ZellSerialization::FilePool().ReleaseAll();

  // Nor can it be moved aside: a file stands where the folder for that would be.
  const Path aside = FilePaths::SetAsidePath(FilePaths::GetAvatarSaveFilePath(), 1).parent_path();
  // A plain file at the folder's path makes creating that folder fail, which blocks the move.
  ASSERT_TRUE(Files::Write(aside, "in the way"));
  test::ExpectLog("Failed reading binary stream from avatar save file");
  test::ExpectLog("Could not set");
  FileFaults faults;
  // The fault covers reading alone, so a Save that did go ahead would reach the disk and be
  // noticed by the comparison below.
  faults.FailEvery(FileStep::Read, "avatar_save_data");
  AvatarSerializationManager reader;
  reader.Load();
  reader.Save();
  // Reads have to work again before the file can be compared and loaded.
  faults.Heal();
  EXPECT_EQ(FileBytes(), bytes);
  ZellSerialization::FilePool().ReleaseAll();
  AvatarSerializationManager later;
  later.Load();
  EXPECT_TRUE(later.HasSaveDataForCharacter({"CharacterCreatorLocation", 101}));
}

// Builds Anna's record a second time, field by field, and compares the bytes. A changed order or
// width would make existing files unreadable, and a mere round trip would not notice it because
// writer and reader would change together.
TEST_F(AvatarFile, ARecordHasItsFixedLayout) {
  const AvatarFeatureSet anna = Anna();
  BinaryWriter by_table;
  anna.Write(by_table);
  BinaryWriter by_hand;
  // The numbers of the character and of the three made things; the hat's 7 stands third. Scene
  // names are not written, so reading has to supply them, as the check for the Instantiated scene
  // shows.
  for (const uint32_t id : {101u, 0u, 7u, 0u}) by_hand.Write(id);
  anna.CharacterFeatureSet::Write(by_hand);
  by_hand.Write<uint8_t>(1);  // the skin's choice: swatch 11, a quarter of the way
  by_hand.Write<int32_t>(11);
  by_hand.Write(0.25f);
  // A choice that is absent takes a single zero byte, while one that is present takes 1 + 4 + 4 =
  // 9.
  for (int choice = 0; choice < 7; ++choice) by_hand.Write<uint8_t>(0);
  // The declared type of the loop variable sets the width: these are four bytes each, the ones in
  // the next loop one byte each.
  for (const int32_t id : {0, 4, 9, 0, 0}) by_hand.Write(id);  // hair, facial hair, clothes, hat, mask
  // A leading 1 says that a hair colour override is present; its four channels follow.
  for (const uint8_t byte : {1, 1, 2, 3, 4}) by_hand.Write(byte);
  EXPECT_EQ(by_table.Written(), by_hand.Written());

  AvatarFeatureSet read;
  BinaryReader reader(by_table.Written());
  read.Read(reader);
  // Writing the set that was read and comparing bytes covers each stored field, including those
  // without an expectation of their own.
  BinaryWriter again;
  read.Write(again);
  EXPECT_EQ(again.Written(), by_table.Written());
  EXPECT_EQ(read.InstantiatedHatID, (IDcomponent{"Instantiated", 7}));
  EXPECT_FALSE(read.HasInstantiatedClothes());
}

TEST_F(AvatarFile, ACharacterThatComesAgainIsRefusedAndTheFirstStays) {
  std::string bytes = AnnasFileWithoutItsZeros();
  // Appends the record without its header, giving 8 + 234 + 234 bytes. Together with the count of
  // 2 the file is complete, so the repeated character is the sole reason for the failure.
  bytes += bytes.substr(8);
  bytes[4] = 2;
  WriteFile(bytes);

  test::ExpectLog("Failed reading binary stream from avatar save file");
  AvatarSerializationManager reader;
  LoadsAnna(reader);
  EXPECT_FALSE(Files::Exists(FilePaths::GetAvatarSaveFilePath()));
}

TEST_F(AvatarFile, AnUnknownSwatchIsWrittenAsNoChoiceButItsColourStays) {
  AvatarSerializationManager manager;
  manager.SaveAvatarData(Anna(), false);
  manager.Save();
  std::string bytes = FileBytes();
  // 8 + 193 = 201 is the byte that says whether a skin choice follows; the swatch number starts at
  // 202.
  const int skinChoice = 8 + kRecordHead;
  ASSERT_EQ(bytes[skinChoice], 1);
  // Changes 11 to 99 in the low byte of the number. No log message is expected, since an unknown
  // swatch does not make the file broken.
  bytes[skinChoice + 1] = 99;  // swatch 99 is not in the hub
  WriteFile(bytes);

  AvatarSerializationManager reader;
  reader.Load();
  const std::optional<AvatarFeatureSet> anna = reader.GetSaveDataForCharacterID({"CharacterCreatorLocation", 101});
  ASSERT_TRUE(anna && anna->SkinColorSelection);
  // The choice is present but its swatch is null, so code that uses a loaded choice has to test
  // both.
  EXPECT_FALSE(anna->SkinColorSelection->ColorSwatch);
  reader.Save();
  const std::string written = FileBytes();
  // The ids and the look are the same bytes as before. The skin colour is part of the look, so it
  // outlives the loss of its swatch; only the link to the swatch is dropped.
  EXPECT_EQ(written.substr(8, kRecordHead), bytes.substr(8, kRecordHead));
  EXPECT_EQ(written[skinChoice], 0);
}

TEST_F(AvatarFile, ResettingOverridesStoresEveryoneAgainWithoutTheirThings) {
  AvatarSerializationManager manager;
  manager.SaveAvatarData(Anna(), false);
  AvatarFeatureSet bo;
  bo.CharacterID = {"CharacterCreatorLocation", 102};
  manager.SaveAvatarData(bo, false);
  List<IDcomponent> saved;
  manager.OnAvatarSaved.Add(&listener, [&](const IDcomponent& id) { saved.Add(id); });
  manager.ResetAllCurrentOverrides();
  // One call for each stored character, Bo included, although he had no overrides to reset.
  EXPECT_EQ(saved.Count(), 2);
  const AvatarFeatureSet anna = *manager.GetSaveDataForCharacterID({"CharacterCreatorLocation", 101});
  EXPECT_FALSE(anna.HasInstantiatedHat());
  // The override of 9 is gone and the look's own clothes count again.
  EXPECT_EQ(anna.GetCurrentClothesID(), anna.ClothingID);
  EXPECT_EQ(anna.GetCurrentFacialHairID(), 4) << "the facial hair's override stays";

  List<IDcomponent> removed;
  manager.OnAvatarRemoved.Add(&listener, [&](const IDcomponent& id) { removed.Add(id); });
  // No character 555 was ever stored, yet the removal is still announced.
  manager.ClearAvatarData({"CharacterCreatorLocation", 555});
  EXPECT_EQ(removed, List<IDcomponent>({{"CharacterCreatorLocation", 555}}));
}

TEST_F(AvatarFile, ACharacterTheStreetDoesNotKnowDoesNotStopTheSave) {
  AvatarSerializationManager manager;
  manager.SaveAvatarData(Anna(), false);
  manager.Save();
  AvatarFeatureSet changed = Anna();
  // Differs from the saved 3, so the final check can tell the new file from the old one.
  changed.HairID = 8;
  manager.SaveAvatarData(changed, true);
  // Announced once for the two saves that follow. The message must not keep the changed hair from
  // reaching the file.
  test::ExpectLog("Could not give");
  manager.Save();
  manager.Save();
  AvatarSerializationManager reader;
  reader.Load();
  EXPECT_EQ(reader.GetSaveDataForCharacterID(changed.CharacterID)->HairID, 8);
}

TEST(AvatarFeatureSet, OverridesChoicesAndPartialSets) {
  AvatarFeatureSet empty;
  EXPECT_FALSE(empty.CharacterID.HasData());
  EXPECT_EQ(empty.GetCurrentHairID(), 0);
  EXPECT_EQ(empty.GetCurrentHairColor(), Color32(0, 0, 0, 0));
  EXPECT_FALSE(empty.GetSelectedColorByCategory(AvatarColorCategory::None));
  AvatarFeatureSet noScene = empty;
  // A made thing needs a number other than zero; a scene name alone does not count.
  noScene.InstantiatedHatID = {"Instantiated", 0};
  EXPECT_FALSE(noScene.HasInstantiatedHat());

  AvatarFeatureSet set;
  set.HairID = 1;
  set.HatID = 2;
  set.SetCurrentHairID(10);
  set.SetCurrentHatID(20);
  set.SetCurrentMaskID(30);
  set.SetCurrentFacialHairID(40);
  set.HairColorSelection = AvatarColorSelection{};
  set.SetCurrentHairColor({9, 9, 9, 255});
  AvatarFeatureSet reset = set;
  reset.ResetCurrentOverrides();
  EXPECT_EQ(reset.GetCurrentHairID(), 1);
  // The look has no mask, so dropping the override of 30 leaves 0.
  EXPECT_EQ(reset.GetCurrentMaskID(), 0);
  EXPECT_EQ(reset.GetCurrentFacialHairID(), 40);
  EXPECT_TRUE(reset.HairColorSelection);

  set.ApplyCurrentOverrides();
  EXPECT_EQ(set.HairID, 10);
  EXPECT_EQ(set.HatID, 20);
  EXPECT_EQ(set.MaskID, 30);
  // Applying moves the other overrides into the look but skips facial hair: the look keeps 0 while
  // the override of 40 stays in force.
  EXPECT_EQ(set.FacialHairID, 0);
  EXPECT_EQ(set.GetCurrentFacialHairID(), 40);
  EXPECT_EQ(set.HairColor, OptionalColor(Color32(9, 9, 9, 255)));
  // The applied colour came from an override, so the old swatch choice no longer describes it and
  // is dropped.
  EXPECT_FALSE(set.HairColorSelection) << "the next save stores no hair choice";
  const AvatarFeatureSet applied = set;
  // Applying twice must give the same look as applying once.
  set.ApplyCurrentOverrides();
  EXPECT_EQ(set.GetCharacterFeatureSet(), applied.GetCharacterFeatureSet());

  AvatarFeatureSet nothing;
  // A choice without a swatch is ignored, and a set full of zeros overrides nothing, so the look
  // stays as it was.
  set.SelectColor(AvatarColorSelection{});
  set.OverrideWithFeatureSet(nothing);
  EXPECT_EQ(set.GetCharacterFeatureSet(), applied.GetCharacterFeatureSet());
  AvatarFeatureSet noMask;
  // In a partial set 0 means leave the field alone, so taking a mask off needs -1, which is stored
  // as 0.
  noMask.MaskID = -1;
  set.OverrideWithFeatureSet(noMask);
  EXPECT_EQ(set.MaskID, 0);
}

TEST(AvatarFeatureSet, EachColourMenuChoosesItsOwnColourAndNoOther) {
  using A = AvatarFeatureSet;
  using Menu = AvatarColorCategory;
  // Pairs each menu with the choice and the colour it must change, as member pointers, so one loop
  // body can test all eight.
  const struct {
    Menu menu;
    A::Selection A::* choice;
    OptionalColor CharacterFeatureSet::* color;
  } kMenus[] = {{Menu::Skin, &A::SkinColorSelection, &A::SkinColor},
                {Menu::Eyebrows, &A::EyebrowsColorSelection, &A::EyebrowsColor},
                {Menu::Nose, &A::NoseColorSelection, &A::NoseColor},
                {Menu::Freckles, &A::FrecklesColorSelection, &A::FrecklesColor},
                {Menu::Wrinkles, &A::WrinklesColorSelection, &A::WrinklesColor},
                {Menu::Blush, &A::BlushColorSelection, &A::BlushColor},
                {Menu::Hair, &A::HairColorSelection, &A::HairColor},
                {Menu::FacialHair, &A::FacialHairColorSelection, &A::FacialHairColor}};
  for (const auto& [menu, choice, color] : kMenus) {
    SCOPED_TRACE(EnumName(menu));
    const Ref<AvatarColorSwatch> swatch = MakeAsset<AvatarColorSwatch>();
    swatch->Category = menu;
    swatch->ColorA = Color(0, 0, 0, 1);
    swatch->ColorB = Color(1, 0.5f, 0, 1);
    A set;
    set.SelectColor(AvatarColorSelection{swatch, 0.5f});

    A expected;
    expected.*choice = AvatarColorSelection{swatch, 0.5f};
    // Halfway between black and (1, 0.5, 0) lies (0.5, 0.25, 0); channels with different values
    // would reveal a swapped pair.
    expected.*color = OptionalColor(Color32(Color(0.5f, 0.25f, 0, 1)));
    EXPECT_EQ(set.GetCharacterFeatureSet(), expected.GetCharacterFeatureSet());
    // Counts the filled choices over the class's own table, so a menu that also set a neighbour's
    // choice would give 2.
    int chosen = 0;
    ForEachEntry(A::kColorChoices, [&](auto other) { chosen += (set.*other).has_value(); });
    EXPECT_EQ(chosen, 1);
    ASSERT_TRUE(set.GetSelectedColorByCategory(menu));
    EXPECT_EQ(set.GetSelectedColorByCategory(menu)->ColorSwatch, swatch);
    EXPECT_EQ(set.GetColorByCategory(menu), Color((set.*color).Color));
  }
  // This swatch keeps its default category, which belongs to no menu, so choosing it must change
  // nothing.
  const Ref<AvatarColorSwatch> none = MakeAsset<AvatarColorSwatch>();
  A set;
  set.SelectColor(AvatarColorSelection{none, 1});
  EXPECT_EQ(set.GetCharacterFeatureSet(), A().GetCharacterFeatureSet());
}

}  // namespace
}  // namespace kivo
