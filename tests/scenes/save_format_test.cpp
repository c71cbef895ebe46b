/*
 * Pins the byte layout of a saved scene, so that worlds already saved keep reading. Small helpers
 * build files by hand, and these are compared with what the writer produces or fed to the reader.
 * A file is a version, a palette of strings and then the body, in which strings appear as palette
 * indexes. Further tests cover older versions, counts that cannot be true, and what a cloned
 * record carries over. The camera positions are shared static state, so the tests that use them
 * clear them.
 */
#include <gmock/gmock.h>

#include <limits>

#include "save_world.h"
#include "scenes/streams/prepass_save_data_writer.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"

namespace kivo {
namespace {

// Takes ints so that bytes above 0x7F can be listed without narrowing; each is cut to one char.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes += static_cast<char>(value);
  return bytes;
}

// Copies the four bytes in the machine's own order, which the layouts below expect to be lowest
// byte first.
std::string Int(int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

/// A file body behind a header with these palette strings.
std::string File(int version, std::initializer_list<std::string_view> palette, const std::string& body) {
  // The version and the number of strings come first, then each string as its length and its
  // bytes.
  std::string bytes = Int(version) + Int(static_cast<int>(palette.size()));
  for (const std::string_view text : palette) bytes += Int(static_cast<int>(text.size())) + std::string(text);
  return bytes + body;
}

// Four ints: the version, no palette strings, no records, and the 3 that was passed in, which
// closes the file.
TEST(SaveFile, OfAnEmptySceneIsSixteenBytes) {
  EXPECT_EQ(test::SceneFile("Place", {}, 3), Int(21) + Int(0) + Int(0) + Int(3));
}

// The header takes 12 bytes and "Place" 5. The body adds 30: the record count, type id 0, the id's
// number 5 and its scene's palette index, the current scene's index, the category, two bools and
// the closing 9. That makes 47, with "Place" stored once though it is used twice.
TEST(SaveFile, OfOnePlainRecordIsLaidOutByteForByte) {
  auto record = std::make_shared<SerializableInternalCC>();
  record->serializableSaveState.IDComponent = IDcomponent("Place", 5);
  record->serializableSaveState.CurrentScene = "Place";
  const std::string expected =
      Bytes({0x15, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}) + "Place" +
      Bytes({1, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0});
  const std::string written = test::SceneFile("Place", {record}, 9);
  EXPECT_EQ(written.size(), 47u);
  EXPECT_EQ(written, expected);
}

TEST(SaveFile, OnlyTheCacheScenesActiveFileCarriesTheCameras) {
  ZellSerialization::CameraPositionsDict["Place"] = 2.5f;
  EXPECT_EQ(test::SceneFile("Place", {}).size(), 16u);
  const std::string cache = test::SceneFile("CacheScene", {});
  // The cameras stand between the records and the closing int: a count of 1, the palette index of
  // "Place", and 2.5 as a float, whose bytes are 00 00 20 40.
  EXPECT_EQ(cache, File(21, {"Place"}, Int(0) + Int(1) + Int(0) + Bytes({0, 0, 0x20, 0x40}) + Int(0)));

  // Cleared before reading, so that the 2.5 found afterwards must come from the file.
  ZellSerialization::CameraPositionsDict.clear();
  PlaysetScene scene("CacheScene", nullptr);
  SaveDataReader reader(cache, "CacheScene");
  ZellSerialization::ReadAllObjects(reader, &scene, false);
  EXPECT_EQ(ZellSerialization::CameraPositionsDict.GetOrDefault("Place"), 2.5f);
}

TEST(SaveFile, ARecordIsMadeAndReadByItsTypeIdAndAnUnknownIdIsRefused) {
  const RecordPtr item = ZellSerialization::InstantiateSICCFromTypeID(2);
  EXPECT_EQ(RecordType::IdOf(*item), 2);
  EXPECT_EQ(item->ID(), IDcomponent()) << "a new record is empty";

  PlaysetScene scene("Place", nullptr);
  SaveDataReader known(File(21, {"Place"}, Int(0) + Int(5) + Int(0) + Int(0) + Int(0) + Bytes({0, 0})), "Place");
  EXPECT_EQ(ZellSerialization::ReadNext(known, &scene, false)->ID(), IDcomponent("Place", 5));
  EXPECT_EQ(known.BytesLeft(), 0u);
  // Type id 4, then id 8, current scene 4, category 4 and two bools: 22.
  EXPECT_EQ(records::TypedRecordCodec::kLeast, 22) << "the smallest record is one as above, of 22 bytes";

  const auto unknown = testing::ThrowsMessage<std::exception>(testing::StartsWith("Unknown typeId: 999"));
  EXPECT_THAT([] { ZellSerialization::InstantiateSICCFromTypeID(999); }, unknown);
  // The 40 bytes after the id are more than the smallest record needs, so the refusal is due to
  // the id and not to a lack of data.
  SaveDataReader reader(File(21, {}, Int(999) + std::string(40, '\0')), "Place");
  EXPECT_THAT([&] { ZellSerialization::ReadNext(reader, &scene, false); }, unknown);
}

TEST(SaveFile, TheCamerasOfAWholeCacheFileAreTakenWhereFiniteAndTheLaterOfATitleTwice) {
  const auto camera = [](int title, float x) { return Int(title) + std::string(reinterpret_cast<const char*>(&x), 4); };
  const std::string cache = File(
      21, {"Place", "Far"},
      Int(0) + Int(3) + camera(0, 2.5f) + camera(1, std::numeric_limits<float>::infinity()) + camera(0, 4) + Int(0));
  const auto read = [](const std::string& bytes) {
    PlaysetScene scene("CacheScene", nullptr);
    SaveDataReader reader(bytes, "CacheScene");
    ZellSerialization::ReadAllObjects(reader, &scene, false);
  };
  ZellSerialization::CameraPositionsDict.clear();
  ZellSerialization::CameraPositionsDict["Home"] = 1;
  // Only the closing int is cut, so all three cameras are still whole in the bytes. They must be
  // held back until the entire file has been read.
  EXPECT_THROW(read(cache.substr(0, cache.size() - 2)), std::exception);
  EXPECT_EQ(ZellSerialization::CameraPositionsDict.Count(), 1) << "a file cut short changes nothing";

  read(cache);
  // Far is dropped for its infinite position, and Home stays although the file does not name it:
  // reading adds to the positions already there.
  EXPECT_EQ(ZellSerialization::CameraPositionsDict.Keys(), (List<std::string>{"Home", "Place"}));
  EXPECT_EQ(ZellSerialization::CameraPositionsDict.At("Place"), 4);
  EXPECT_EQ(ZellSerialization::CameraPositionsDict.At("Home"), 1);
  ZellSerialization::CameraPositionsDict.clear();
}

TEST(SaveStrings, AreKeptOnceAndReadBackAsWritten) {
  const std::string bytes = EncodeSaveData(21, [](SaveDataWriter& writer) {
    for (int i = 0; i < 3; ++i) writer.WritePaletteString("Home");
    writer.WritePaletteString(std::nullopt);
    writer.WritePaletteString("");
    writer.WriteString("\u00e9");
  });
  // "Home" is stored once and used three times as index 0, null is index -1, and the empty string
  // has a palette entry of its own, index 1. WriteString bypasses the palette; its length counts
  // one character here, though that character takes two bytes.
  EXPECT_EQ(bytes,
            File(21, {"Home", ""}, Int(0) + Int(0) + Int(0) + Int(-1) + Int(1) + Bytes({1, 0, 0, 0, 0xC3, 0xA9})));

  SaveDataReader reader(bytes, "Home");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(reader.ReadNullablePaletteString(), "Home");
  EXPECT_EQ(reader.ReadNullablePaletteString(), std::nullopt);
  EXPECT_EQ(reader.ReadNullablePaletteString(), "") << "the empty string is not null";
  EXPECT_EQ(reader.ReadString(), "\u00e9");
  EXPECT_EQ(reader.BytesLeft(), 0u);
}

TEST(SaveStrings, TheCountingPassCountsTheHeaderAndEveryFirstUse) {
  PrepassSaveDataWriter prepass(21);
  prepass.WriteHeader();
  EXPECT_EQ(prepass.DataLength, 8);
  prepass.WritePaletteString("Home");
  prepass.WritePaletteString("Home");
  // The first use costs an index, a length and four characters, 12 bytes; the second costs only
  // its index. With the header of 8 that makes 24.
  EXPECT_EQ(prepass.DataLength, 8 + 4 + 4 + 4 + 4);
}

TEST(SaveIds, NullAndAllBitsSetReadBackAsNone) {
  const std::string bytes = EncodeSaveData(21, [](SaveDataWriter& writer) {
    writer.WriteId(std::nullopt);
    // All bits set in the number means no id, even with a real scene name beside it, whereas an
    // empty scene name with the number 4 is still an id.
    writer.WriteId(IDcomponent("Home", 0xFFFFFFFF));
    writer.WriteId(IDcomponent("", 4));
    writer.WriteId(IDcomponent("Home", 7));
  });
  SaveDataReader reader(bytes, "Home");
  EXPECT_EQ(reader.ReadID(), std::nullopt);
  EXPECT_EQ(reader.ReadID(), std::nullopt);
  EXPECT_EQ(reader.ReadID(), IDcomponent("", 4));
  EXPECT_EQ(reader.ReadID(), IDcomponent("Home", 7));
  EXPECT_EQ(reader.BytesLeft(), 0u);
}

TEST(SaveIds, FilesBeforeVersion20HoldHashes) {
  test::RegisterTwoPlaces();
  for (const int version : {19, 20, 21}) {
    SaveDataReader reader(File(version, {"Home"}, Int(7) + Int(0)), "Home");
    reader.ReadIDComponentOrLegacyHash();
    // From version 20 an id is a number and a palette index, 8 bytes. Before that it is one hash
    // of 4 bytes, so version 19 leaves the last int unread.
    EXPECT_EQ(reader.BytesLeft(), version >= 20 ? 0u : 4u) << version;
  }
}

/// Each holds a count that no such short file can satisfy.
TEST(DamagedCounts, FailTheReadAtOnce) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"negative palette", Int(21) + Int(-1)},
      {"palette beyond the end", Int(21) + Int(0x7FFFFFFF)},
      {"string beyond the end", Int(21) + Int(1) + Int(1 << 30) + "abc"},
      {"negative string", Int(21) + Int(1) + Int(-5) + "abc"},
      {"records beyond the end", File(21, {}, Int(0x7FFFFFFF) + Int(0))},
      {"negative records", File(21, {}, Int(-3) + Int(0))},
      {"hierarchy beyond the end",
       File(21, {"Place"}, Int(1) + Int(1) + Bytes({1}) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0x40000000))},
      {"palette index beyond the palette", File(21, {}, Int(1) + Int(0) + Int(5) + Int(3))},
      {"unknown type", File(21, {}, Int(1) + Int(999) + std::string(40, '\0'))},
      {"cut short", File(21, {}, Int(1) + Int(0) + Int(5))},
  };
  for (const auto& [what, bytes] : cases) {
    PlaysetScene scene("Place", nullptr);
    // Both making the reader and reading the objects are inside, so a throw counts wherever the
    // bad count is met.
    EXPECT_THROW(
        {
          SaveDataReader reader(bytes, "Place");
          ZellSerialization::ReadAllObjects(reader, &scene, true);
        },
        std::exception)
        << what;
  }
}

TEST(SaveRecords, ABaseRecordWritesItsFieldsThenTheSaveState) {
  auto record = test::FixedRecord("Place", 3, 1.5f);
  record->zRot = 90;
  record->Hierarchy = {IDcomponent("Place", 4)};
  record->parentID = IDcomponent("Place", 1);
  const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { record->Write(writer); });
  // Spells out the field order with the same writer, so both sides build their palettes alike. The
  // 90 is written twice, before the hierarchy and again after the parents, and a missing parent
  // still takes its place as a null id.
  const std::string expected = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    writer.WriteBool(true);
    record->SerializableDepthSort.Write(writer);
    writer.WriteFloat(90);
    writer.WriteIds({IDcomponent("Place", 4)});
    writer.WriteFloat(1.5f);
    writer.WriteFloat(0);
    writer.WriteId(IDcomponent("Place", 1));
    writer.WriteId(std::nullopt);
    writer.WriteFloat(90);
    record->serializableSaveState.Write(writer);
  });
  EXPECT_EQ(bytes, expected);
}

TEST(SaveRecords, AnOldBaseRecordTakesItsSecondPosition) {
  // Version 4: the common part, then two floats that replace the position read before.
  const std::string body = Bytes({1}) + Int(0) + Int(0) + Int(0) /* zRot */ + Int(0) /* hierarchy */ + Int(0) + Int(0) +
                           Int(-1) + Int(-1) + Int(0) + Bytes({0, 0, 0x80, 0x3F}) + Int(0) + Int(3) + Int(0) + Int(0) +
                           Int(0) + Bytes({0, 0});
  SaveDataReader reader(File(4, {"Place"}, body), "Place");
  SerializableBaseCC record;
  record.Read(reader);
  // The position read first is 0; the later pair holds 1.0, bytes 00 00 80 3F, and replaces it.
  // The id and the empty remainder below show that reading went on at the right place after the
  // pair.
  EXPECT_EQ(record.xLocalPos, 1.0f);
  EXPECT_EQ(record.ID(), IDcomponent("Place", 3));
  EXPECT_EQ(reader.BytesLeft(), 0u);
}

// Version 12 numbers these categories two lower, so 1 becomes 3 and 5 becomes 7; from version 13
// the number is taken as it is. An old number that is not known, such as 9, is logged and kept
// unchanged.
TEST(SaveRecords, OldCategoriesAreRenumbered) {
  const auto read = [](int version, int category) {
    SaveDataReader reader(File(version, {"Place"}, Int(3) + Int(0) + Int(0) + Int(category) + Bytes({0, 0})), "Place");
    SerializableInternalCC record;
    record.Read(reader);
    return static_cast<int>(record.serializableSaveState.SideWalkCategory);
  };
  EXPECT_EQ(read(12, 1), 3);
  EXPECT_EQ(read(12, 5), 7);
  EXPECT_EQ(read(13, 1), 1);
  test::ExpectLog("3 from Place had an unknown sidewalk category!");
  EXPECT_EQ(read(12, 9), 9);

  // The fields after the category read alike in both layouts.
  for (const int version : {12, 13}) {
    // The second of the two bools announces a template, so a palette index follows it: 1, which is
    // "Lamp". With that bool at 0, as in the records above, the file holds no such index.
    SaveDataReader reader(File(version, {"Place", "Lamp"}, Int(3) + Int(0) + Int(0) + Int(2) + Bytes({1, 1}) + Int(1)),
                          "Place");
    SerializableInternalCC record;
    record.Read(reader);
    const SerializableSaveState& state = record.serializableSaveState;
    EXPECT_TRUE(state.OwnedByCharacter && state.Instantiated) << version;
    EXPECT_EQ(state.PrefabGUID, "Lamp") << version;
    EXPECT_EQ(reader.BytesLeft(), 0u) << version;
  }
}

// Tries one version above the newest and a negative one. The readers are made outside the checked
// calls, so the refusal has to come from reading the record. A base record reads its depth sorting
// ahead of its save state, which is why its message names that part.
TEST(SaveRecords, ANewerFileIsRefusedByVersion) {
  const std::string body = Int(3) + Int(0) + Int(0) + Int(0) + Bytes({0, 0});
  for (const int version : {22, -1}) {
    SaveDataReader plain(File(version, {"Place"}, body), "Place");
    EXPECT_THAT(
        [&] { SerializableInternalCC().Read(plain); },
        testing::ThrowsMessage<std::exception>(testing::HasSubstr(fmt::format("Unsupported version {}", version))));
    SaveDataReader base(File(version, {"Place"}, body), "Place");
    EXPECT_THAT([&] { SerializableBaseCC().Read(base); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr(
                    fmt::format("Invalid version {} when reading SerializableDepthSort!", version))));
  }
}

TEST(SaveRecords, ACloneKeepsNoneAsNone) {
  auto record = test::FixedRecord("Place", 3);
  const auto clone = record->Clone()->As<SerializableBaseCC>();
  ASSERT_TRUE(clone);
  // A parent that is not set must stay unset and not turn into a default id, which would count as
  // having a parent.
  EXPECT_FALSE(clone->parentID);
  EXPECT_FALSE(clone->parentBaseID);
  EXPECT_EQ(clone->ID(), IDcomponent("Place", 3));
  EXPECT_EQ(SerializableSaveState().Clone().IDComponent, IDcomponent());
}

TEST(SaveRecords, ACloneIsSavedByNoneAndHasNoPlaceInTheStreetView) {
  auto record = test::FixedRecord("Place", 3, 2.5f);
  record->HasBeenSaved = record->HasUpdatedSceneAndSidewalkCategory = true;
  record->SidewalkIndex = 4;
  const auto clone = record->Clone()->As<SerializableBaseCC>();
  ASSERT_TRUE(clone);
  EXPECT_FALSE(clone->HasBeenSaved) << "the next save takes the copy";
  EXPECT_FALSE(clone->HasUpdatedSceneAndSidewalkCategory);
  EXPECT_EQ(clone->SidewalkIndex, -1);
  EXPECT_FALSE(clone->MyCC);
  EXPECT_EQ(clone->xLocalPos, 2.5f);
  // The flags were cleared on the copy alone, so cloning must not write to the record it copies.
  EXPECT_TRUE(record->HasBeenSaved) << "the original keeps its own";
  EXPECT_EQ(record->SidewalkIndex, 4);
}

}  // namespace
}  // namespace kivo
