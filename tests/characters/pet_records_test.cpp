/*
 * Pins down how pet, chameleon and hair records are stored. Each layout test encodes a record,
 * encodes the expected fields by hand with the base class's part last, and compares the two byte
 * strings, so a field that moves or changes width fails. Round trips then check that reading takes
 * back what was written. The hair tests also cross version boundaries, through an older layout, a
 * refused later version and a migration that looks haircuts up in a feature hub built by the
 * fixture.
 */
#include "characters/pets/chameleon_pet.h"
#include "characters/spots/hair_spot.h"
#include "core/assets/character_feature_hub.h"
#include "engine/base/strings.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

#include "support/expected_log.h"
#include "support/scene_fixture.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Encodes the record under the given version and reads it into a fresh one. A default-built Record
// is what Read fills, so a field that Read skips shows up with its default value.
template <class Record>
Record RoundTrip(const Record& record, int version = 21) {
  SaveDataReader reader(EncodeSaveData(version, [&](SaveDataWriter& writer) { record.Write(writer); }), "Barn");
  Record read;
  read.Read(reader);
  // Catches a Read that takes fewer bytes than Write produced, which would shift whatever follows
  // the record in a longer save.
  EXPECT_EQ(reader.BytesLeft(), 0u);
  return read;
}

// The disease list is stored as a count and then one int per tag, so two tags take three ints
// ahead of the dirt float.
TEST(PetRecord, WritesDiseasesAndDirtBeforeTheItemRecord) {
  Pet::SerializablePet record;
  record.serializableHealthComponent.CurrentDiseaseTags = {Tag::Disease2, Tag::Disease5};
  record.serializableDirtComponent.progress = 0.3f;
  const std::string written = EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
  const std::string expected = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    writer.WriteInt(2);
    writer.WriteInt(static_cast<int>(Tag::Disease2));
    writer.WriteInt(static_cast<int>(Tag::Disease5));
    writer.WriteFloat(0.3f);
    // The qualified call runs the Item part alone, with no virtual dispatch back to the pet's own
    // Write.
    record.Item::SerializableItem::Write(writer);
  });
  EXPECT_EQ(written, expected);

  const Pet::SerializablePet read = RoundTrip(record);
  EXPECT_EQ(read.serializableHealthComponent.CurrentDiseaseTags, record.serializableHealthComponent.CurrentDiseaseTags);
  EXPECT_FLOAT_EQ(read.serializableDirtComponent.progress, 0.3f);
  // A fresh record holds -1 as its progress, not 0, and that value must survive the trip as well.
  EXPECT_FLOAT_EQ(RoundTrip(Pet::SerializablePet()).serializableDirtComponent.progress, -1);
}

// Guards against a clone that shares its list with the source. The tag is added to the source
// after cloning, so a shared list would show Disease3 in the clone too.
TEST(PetRecord, ACloneHasADiseaseListOfItsOwn) {
  Pet::SerializablePet record;
  record.serializableHealthComponent.CurrentDiseaseTags = {Tag::Disease1};
  const auto clone = record.Clone()->As<Pet::SerializablePet>();
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetUniqueID(), 28);
  record.serializableHealthComponent.CurrentDiseaseTags.Add(Tag::Disease3);
  EXPECT_EQ(clone->serializableHealthComponent.CurrentDiseaseTags, List<Tag>{Tag::Disease1});
}

// The two colours and the rainbow flag come before the whole Pet part, which in turn starts with
// the disease count.
TEST(ChameleonRecord, KeepsTheColoursItIsHeadingForAndTheRainbow) {
  ChameleonPet::SerializableChameleonPet record;
  record.primaryColor = Color32(10, 20, 30, 255);
  record.secondaryColor = Color32(200, 100, 50, 128);
  record.isRainbow = true;
  // Moves the dirt away from its default of -1, so that the Pet part at the end differs from a
  // fresh record's.
  record.serializableDirtComponent.progress = 0.5f;
  const std::string written = EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
  const std::string expected = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    writer.WriteColor32(record.primaryColor);
    writer.WriteColor32(record.secondaryColor);
    writer.WriteBool(true);
    record.Pet::SerializablePet::Write(writer);
  });
  EXPECT_EQ(written, expected);
  const auto read = RoundTrip(record);
  EXPECT_EQ(read.primaryColor, record.primaryColor);
  EXPECT_EQ(read.secondaryColor, record.secondaryColor);
  EXPECT_TRUE(read.isRainbow);
  // A clone cut down to its Pet base would answer 28, as the pet record's clone does above.
  EXPECT_EQ(record.Clone()->GetUniqueID(), 37);
}

// Nearly every field gets a value of its own, so two swapped fields change the bytes.
TEST(HairSpotRecord, KeepsHairBeardColoursAndDyes) {
  HairSpot::SerializableHairSpot record;
  record.HairAssetID = 1204;
  record.BeardAssetID = 77;
  record.ColorR = 1;
  record.ColorG = 2;
  record.ColorB = 3;
  record.ColorA = 4;
  record.PrevColorR = 5;
  record.PrevColorG = 6;
  record.PrevColorB = 7;
  record.PrevColorA = 8;
  record.DyeType = HairSpot::DyeTypeEnum::Washable;
  record.PreviousDyeType = HairSpot::DyeTypeEnum::Real;
  const std::string written = EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
  const std::string expected = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    writer.WriteInt(1204);
    writer.WriteInt(77);
    // Bytes 1 to 4 are the current colour and 5 to 8 the previous one, each as R, G, B, A. The
    // last two are the dyes, current first: 2 for Washable, then 1 for Real.
    for (const uint8_t byte : {1, 2, 3, 4, 5, 6, 7, 8, 2, 1}) writer.WriteByte(byte);
    record.SerializableInternalCC::Write(writer);
  });
  EXPECT_EQ(written, expected);
  // Version 13 already reads this layout. Version 12, tested below, has the older one, so the
  // switch lies between the two.
  const auto read = RoundTrip(record, 13);
  EXPECT_EQ(read.HairAssetID, 1204);
  EXPECT_EQ(read.BeardAssetID, 77);
  EXPECT_EQ((Color32{read.PrevColorR, read.PrevColorG, read.PrevColorB, read.PrevColorA}), Color32(5, 6, 7, 8));
  EXPECT_EQ(read.DyeType, HairSpot::DyeTypeEnum::Washable);
  EXPECT_EQ(read.PreviousDyeType, HairSpot::DyeTypeEnum::Real);
  EXPECT_EQ(record.Clone()->GetUniqueID(), HairSpot::SerializableHairSpot::SICC_TYPE_ID);
}

// 22 is one past the version the other tests write. The reader is built outside the try, so the
// refusal has to come from Read.
TEST(HairSpotRecord, RefusesALaterVersion) {
  const HairSpot::SerializableHairSpot record;
  SaveDataReader reader(EncodeSaveData(22, [&](SaveDataWriter& writer) { record.Write(writer); }), "Barn");
  HairSpot::SerializableHairSpot read;
  try {
    read.Read(reader);
    // FAIL returns from the test and does not throw an Exception, so the handler below sees just
    // what Read throws.
    FAIL() << "read a file of version 22";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), "Unsupported version 22");
  }
}

/// A feature hub with a few haircuts, as the hair records look them up.
class HairRecords : public testing::Test {
 protected:
  // Registers one resource per haircut and a hub that lists their paths. The doubled braces are
  // fmt's escape for single ones: Short080 becomes {CharacterFeatureHairAsset: {ID: 80, Category:
  // Hair}}.
  HairRecords() {
    List<std::string> items;
    for (const auto& [name, id] : {std::pair{"Long005", 105},
                                   {"Beard002", 302},
                                   {"Short079", 79},
                                   {"Short080", 80},
                                   {"Short081", 81},
                                   {"Short082", 82},
                                   {"Crazy", 9}}) {
      const std::string path = fmt::format("features/{}", name);
      test::AddResource(path, fmt::format("{{CharacterFeatureHairAsset: {{ID: {}, Category: Hair}}}}", id));
      items.Add(path);
    }
    test::AddResource(CharacterFeatureHub::RESOURCE_PATH,
                      fmt::format("{{CharacterFeatureHub: {{items: [{}]}}}}", Join(items, ", ")));
  }

  // The ID is the same for each record, so the saved hair and the one it is compared with in
  // Migrate count as the same spot and differ only in haircut.
  static std::shared_ptr<HairSpot::SerializableHairSpot> Hair(int id) {
    const auto record = std::make_shared<HairSpot::SerializableHairSpot>();
    record->HairAssetID = id;
    record->serializableSaveState.IDComponent = IDcomponent("Salon", 4);
    return record;
  }
};

// Up to version 12 a record holds style, hair index and beard index in place of two asset IDs.
// Long with 5 leads to Long005 and so to 105; the beard's 2 has no style of its own and leads to
// Beard002, which is 302.
TEST_F(HairRecords, AnOldRecordNamesItsHaircutByStyleAndIndex) {
  const std::string bytes = EncodeSaveData(12, [](SaveDataWriter& writer) {
    writer.WriteInt(static_cast<int>(HairManager::Style::Long));
    writer.WriteInt(5);
    writer.WriteInt(2);
    for (const uint8_t byte : {1, 2, 3, 4, 5, 6, 7, 8}) writer.WriteByte(byte);
    // One flag stands where the newer layout has two dye bytes. True turns both the current and
    // the previous dye into Real.
    writer.WriteBool(true);
    HairSpot::SerializableHairSpot().SerializableInternalCC::Write(writer);
  });
  SaveDataReader reader(bytes, "Salon");
  HairSpot::SerializableHairSpot read;
  read.Read(reader);
  EXPECT_EQ(reader.BytesLeft(), 0u);
  EXPECT_EQ(read.HairAssetID, 105);
  EXPECT_EQ(read.BeardAssetID, 302);
  EXPECT_EQ((Color32{read.ColorR, read.ColorG, read.ColorB, read.ColorA}), Color32(1, 2, 3, 4));
  EXPECT_EQ(read.DyeType, HairSpot::DyeTypeEnum::Real);
  EXPECT_EQ(read.PreviousDyeType, HairSpot::DyeTypeEnum::Real);
}

// Migrate is given the save's version, the record with the original haircut, and the active
// records.
TEST_F(HairRecords, AnEarlySaveTakesTheShippedHaircutOneNumberOn) {
  PlaysetScene scene("Salon", nullptr);
  const struct {
    int active, original, migrated;
  } cases[] = {{79, 80, 80}, {81, 82, 81}, {80, 79, 80}, {9, 80, 9}};
  for (const auto& row : cases) {
    // A new dictionary for each row, since the records of all rows share one ID.
    StateDict active;
    const auto saved = Hair(row.active);
    active.Add(saved->ID(), saved);
    // Crazy has no number in its name, so no index is found: the failure is logged and the record
    // keeps 9. The expectation is set before Migrate runs.
    if (row.active == 9) test::ExpectLog("Failed to find index of hair asset: Crazy");
    saved->Migrate(8, Hair(row.original), scene, active);
    EXPECT_EQ(saved->HairAssetID, row.migrated) << row.active << " against " << row.original;
  }
  // The pair of the first row again, but from version 9: 79 stays, so the change ends with version
  // 8.
  const auto later = Hair(79);
  StateDict active;
  active.Add(later->ID(), later);
  later->Migrate(9, Hair(80), scene, active);
  EXPECT_EQ(later->HairAssetID, 79);
}

}  // namespace
}  // namespace kivo
