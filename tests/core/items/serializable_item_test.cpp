/*
 * Checks how an item's saved record is written, read back, cloned, migrated and spawned. Most
 * tests start from one filled record, or from a default one where emptiness matters, and pass it
 * through an in-memory save encoded under a version number. That version and a scene name go with
 * the bytes into the reader, which accepts 21 here and refuses 22. The remaining tests set a few
 * fields directly and ask the record whether it appears in a scene, what it takes from a shipped
 * record, or whether it can be spawned.
 */
#include <gtest/gtest.h>

#include "core/items/serializable_item.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using Record = Item::SerializableItem;

// Fills fields from several sub-records, the item's own fields and the movable part with
// recognisable values, so that a value lost on the way shows up as a difference.
Record Sample() {
  Record record;
  record.serializableLightSource.TurnedOn = true;
  record.serializableStepTappableObject.CurrentFrame = 3;
  record.serializableRandomizeFrame.SavedRandomFrame = 5;
  record.serializableTrashableComponent.SliceComboFoodPrimaryColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
  record.serializableScale.Mirrored = true;
  record.SpawnedFrom = IDcomponent("Home", 7);
  record.SpawnedFromIndex = 2;
  record.IsTransferableBetweenLocations = true;
  record.HasUsedStartWrapping = true;
  record.IsSeed = false;
  record.GrownFromSeed_ID = IDcomponent("Garden", 9);
  record.GoUpsideDown = true;
  record.Touched = true;
  record.xLocalPos = 1.5f;
  record.isTrashedCharacterItem = true;
  return record;
}

// Pins the byte layout: the expected string is built by hand in the required order and compared
// whole, so moving a field in Write fails here even if Read moves with it.
TEST(ItemRecord, WritesItsOwnFieldsBetweenTheSubRecordsAndTheMovableRecord) {
  const Record record = Sample();
  const std::string written = EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
  const std::string expected = EncodeSaveData(21, [&](SaveDataWriter& writer) {
    record.serializableLightSource.Write(writer);
    record.serializableObjectSpawner.Write(writer);
    record.serializableTappable.Write(writer);
    record.serializableStepTappableObject.Write(writer);
    record.serializableCookable.Write(writer);
    record.serializableLiquidContainer.Write(writer);
    record.serializableCombineable.Write(writer);
    record.serializableRandomizeFrame.Write(writer);
    record.serializableTrashableComponent.Write(writer);
    // The scale contributes a bare flag at this place instead of a record written by its own
    // Write.
    writer.WriteBool(true);  // mirrored
    record.SerializableSeed.Write(writer);
    record.SerializableClothing.Write(writer);
    record.serializableDispenseObject.Write(writer);
    writer.WriteId(IDcomponent("Home", 7));
    writer.WriteInt(2);
    writer.WriteBool(true);
    writer.WriteBool(true);
    writer.WriteBool(false);
    writer.WriteId(IDcomponent("Garden", 9));
    writer.WriteBool(true);
    // The qualified name runs the base's Write alone; a plain record.Write would put the whole
    // item in again.
    record.SerializablePlaysetObject::Write(writer);
  });
  EXPECT_EQ(written, expected);
}

TEST(ItemRecord, ReadsBackWhatItWrote) {
  const Record record = Sample();
  SaveDataReader reader(EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); }), "Home");
  Record read;
  read.Read(reader);
  // Nothing may be left over: a Read that stops early would otherwise pass unnoticed.
  EXPECT_EQ(reader.BytesLeft(), 0u);
  EXPECT_TRUE(read.serializableLightSource.TurnedOn);
  EXPECT_EQ(read.serializableStepTappableObject.CurrentFrame, 3);
  EXPECT_EQ(read.serializableRandomizeFrame.SavedRandomFrame, 5);
  // The four channels differ, so an alpha of 0.4 also shows that none was skipped or swapped into
  // its place.
  EXPECT_FLOAT_EQ(read.serializableTrashableComponent.SliceComboFoodPrimaryColor.a, 0.4f);
  EXPECT_TRUE(read.serializableScale.Mirrored);
  EXPECT_EQ(read.SpawnedFrom, IDcomponent("Home", 7));
  EXPECT_EQ(read.SpawnedFromIndex, 2);
  EXPECT_TRUE(read.IsTransferableBetweenLocations);
  EXPECT_TRUE(read.HasUsedStartWrapping);
  EXPECT_FALSE(read.IsSeed);
  EXPECT_EQ(read.GrownFromSeed_ID, IDcomponent("Garden", 9));
  EXPECT_TRUE(read.GoUpsideDown);
  // The layout test doesn't spell out Touched or xLocalPos; they travel in the part that
  // SerializablePlaysetObject writes.
  EXPECT_TRUE(read.Touched);
  EXPECT_FLOAT_EQ(read.xLocalPos, 1.5f);
}

TEST(ItemRecord, AnEmptyIdentityStaysEmpty) {
  Record record;
  SaveDataReader reader(EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); }), "Home");
  // The target starts with both identities set, so the empty ones from the save must overwrite
  // them. A default record would pass even if Read skipped them.
  Record read = Sample();
  read.Read(reader);
  EXPECT_FALSE(read.SpawnedFrom);
  EXPECT_FALSE(read.GrownFromSeed_ID);
}

TEST(ItemRecord, RefusesAFileOfALaterVersionByNameAndScene) {
  SaveDataReader reader(EncodeSaveData(22, [&](SaveDataWriter& writer) { Sample().Write(writer); }), "Home");
  Record read;
  try {
    read.Read(reader);
    // FAIL returns from the test and throws nothing by default, so the handler below sees just the
    // reader's refusal.
    FAIL() << "read a file of version 22";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), "Invalid version 22 when reading scene Home!");
  }
}

TEST(ItemRecord, ACloneCopiesAllButTheRecycleMark) {
  const RecordPtr clone = Sample().Clone();
  const auto copy = clone->As<Record>();
  // Asserted, not expected, because the lines below dereference it.
  ASSERT_TRUE(copy);
  EXPECT_EQ(clone->GetUniqueID(), 2);
  // The sample sets this mark, so the clone must have cleared it.
  EXPECT_FALSE(copy->isTrashedCharacterItem);
  EXPECT_EQ(copy->SpawnedFrom, IDcomponent("Home", 7));
  EXPECT_TRUE(copy->serializableScale.Mirrored);
  EXPECT_TRUE(copy->GoUpsideDown);
}

TEST(ItemRecord, OnlyWhatTravelsAndIsNotLeftBehindByItsHolderAppears) {
  const std::string here = PlaysetPlugin::CurrentSceneName();
  const struct {
    bool travels;
    const char* scene;
    std::optional<IDcomponent> holder, parent;
    bool appears;
  } cases[] = {
      {false, "", std::nullopt, std::nullopt, false},
      {true, "", std::nullopt, std::nullopt, true},
      {true, "Elsewhere", std::nullopt, std::nullopt, true},
      {true, "Elsewhere", std::nullopt, IDcomponent("Elsewhere", 3), true},
      {true, "", IDcomponent("Park", 2), std::nullopt, false},
  };
  for (const auto& row : cases) {
    Record record;
    record.IsTransferableBetweenLocations = row.travels;
    // An empty scene name in a row stands for the current scene. The last row thus differs from
    // the second in its holder alone, which turns the answer from true to false.
    record.serializableSaveState.CurrentScene = *row.scene ? row.scene : here;
    record.HoldingCharacter = row.holder;
    record.parentID = record.parentBaseID = row.parent;
    EXPECT_EQ(record.ShouldSpawn(), row.appears) << row.travels << row.scene;
  }
}

TEST(ItemRecord, AFileFromBeforeUpsideDownTakesItFromTheShippedRecord) {
  PlaysetScene scene("Home", nullptr);
  StateDict active;
  const auto original = std::make_shared<Record>();
  original->serializableSaveState.IDComponent = IDcomponent("Home", 4);
  original->GoUpsideDown = true;
  const auto record = std::make_shared<Record>();
  record->serializableSaveState.IDComponent = IDcomponent("Home", 4);
  active[record->ID()] = record;
  record->Migrate(1, original, scene, active);
  // Version 1 comes first: it must leave the flag false, and after the version 0 call the flag
  // would already be true.
  EXPECT_FALSE(record->GoUpsideDown);
  record->Migrate(0, original, scene, active);
  EXPECT_TRUE(record->GoUpsideDown);
}

TEST(ItemRecord, ARecordWhoseTemplateIsGoneStaysUnspawned) {
  test::ExpectLog("there is no template at");
  // The lookup page has no entries, and the main lookup below points to it, so the record's GUID
  // leads to no path and the spawn yields nothing.
  test::AddResource("Data/PrefabPathLookups/_guid", "GUIDPrefabPathLookup: {}");
  test::AddResource("Data/PrefabPathLookup", "PrefabPathLookup: {guidLookup: Data/PrefabPathLookups/_guid}");
  Record record;
  record.serializableSaveState.IDComponent = IDcomponent("Instantiated", 5);
  record.serializableSaveState.Instantiated = true;
  record.serializableSaveState.PrefabGUID = "0123456789abcdef0123456789abcdef";
  EXPECT_FALSE(record.SpawnInstance());
}

}  // namespace
}  // namespace kivo
