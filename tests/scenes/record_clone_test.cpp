// A record's clone: the record that it fills, each class's fields copied into it by its table, and what no copy takes.

#include <gtest/gtest.h>

#include <typeinfo>

#include "characters/character/serializable_character.h"
#include "core/items/serializable_item.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {
namespace {

// Two records count as equal when these bytes match. That covers only what Write puts out, so a
// field that no bytes hold needs a check of its own.
std::string BytesOf(const SerializableInternalCC& record) {
  return EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
}

// Through a reference to a polymorphic class, typeid gives the class of the object itself and not
// the declared one, so a clone cut down to its base would be noticed.
const std::type_info& ClassOf(const SerializableInternalCC& record) { return typeid(record); }

// Sets something at each level, from the base's pose and parent through the sub-records to the
// item's own flags, so that a level left out by a clone changes the bytes. ParentSetByDerivedClass
// is not in the bytes and is checked directly.
Item::SerializableItem SampleItem() {
  Item::SerializableItem record;
  record.serializableSaveState.IDComponent = IDcomponent("Home", 7);
  record.serializableSaveState.CurrentScene = "Home";
  record.serializableScale.Mirrored = true;
  record.serializableDraggable.originalPositionX = 2;
  record.SerializableDepthSort.AttachedBases = {IDcomponent("Home", 9)};
  record.SpawnedFrom = IDcomponent("Home", 3);
  record.GoUpsideDown = true;
  record.Touched = true;
  record.Hierarchy = {IDcomponent("Home", 8)};
  record.xLocalPos = 1.5f;
  record.parentID = IDcomponent("Home", 4);
  record.ParentSetByDerivedClass = true;
  return record;
}

// Null gives a new record; a record of the class asked for, or of one derived from it, comes back
// as the same pointer; any other gives null.
TEST(RecordClone, GetObjAsTypeMakesARecordTakesOneOfItsClassAndRefusesAnother) {
  const auto made = SerializableInternalCC::GetObjAsType<Item::SerializableItem>(nullptr);
  ASSERT_TRUE(made);
  EXPECT_EQ(ClassOf(*made), typeid(Item::SerializableItem));
  const RecordPtr item = std::make_shared<Item::SerializableItem>();
  EXPECT_EQ(SerializableInternalCC::GetObjAsType<Item::SerializableItem>(item), item);
  EXPECT_EQ(SerializableInternalCC::GetObjAsType<SerializablePlaysetObject>(item), item) << "an item is a thing";
  EXPECT_EQ(SerializableInternalCC::GetObjAsType<Character::SerializableCharacter>(item), nullptr);
}

// Each class is read from the bytes of a new record of it with one byte changed, so that each of its fields in turn
// holds something else than a new record's: a class whose clone leaves out a field writes other bytes.
TEST(RecordClone, EveryRecordClassClonesIntoANewRecordOfItsClassThatWritesTheSameBytes) {
  const List<int> ids = RecordType::AllIds();
  // Keeps the loop from passing on a table that is empty or barely filled.
  EXPECT_GT(ids.Count(), 40);
  for (const int id : ids) {
    const std::string plain = BytesOf(*RecordType::Create(id));
    int varied = 0;
    for (std::size_t at = 0; at < plain.size(); ++at) {
      // Two flips, since one may not give a usable value for each type of field. 0x01 turns a
      // false byte into true; 0x40 in the top byte of a zero float makes it 2.
      for (const char change : {'\x01', '\x40'}) {
        std::string bytes = plain;
        bytes[at] = static_cast<char>(bytes[at] ^ change);
        const RecordPtr read = RecordType::Create(id);
        try {
          SaveDataReader reader(bytes, "Home");
          read->Read(reader);
        } catch (const std::exception&) {
          // A flipped byte can break a count or a marker, and the reader then throws. Such bytes
          // give no record to clone, so they are skipped.
          continue;
        }
        // The one field that bytes hold and a copy does not take: the repair's request for clothes.
        if (const auto character = read->As<Character::SerializableCharacter>()) {
          // Cleared on the record that was read, before cloning, so that both sides write the same
          // value for it.
          character->ShouldSpawnDefaultClothes = false;
        }
        const RecordPtr clone = read->Clone();
        ASSERT_TRUE(clone) << id;
        EXPECT_EQ(ClassOf(*clone), ClassOf(*read)) << id;
        EXPECT_EQ(BytesOf(*clone), BytesOf(*read)) << "type id " << id << ", byte " << at;
        ++varied;
      }
    }
    // At least one change must have been readable, or the class would pass without ever being
    // cloned.
    EXPECT_GT(varied, 0) << id;
  }
}

TEST(RecordClone, FillsTheRecordGivenWithEveryLevelsFieldsAndLeavesTheSourceAsItWas) {
  const Item::SerializableItem source = SampleItem();
  const std::string written = BytesOf(source);
  const auto target = std::make_shared<Item::SerializableItem>();
  // Both flags are true in the source, so they have to be overwritten in the target for the bytes
  // to match.
  target->Touched = false;
  target->serializableScale.Mirrored = false;
  const RecordPtr filled = source.Clone(target);
  EXPECT_EQ(filled, target) << "that very record";
  EXPECT_EQ(BytesOf(*target), written);
  EXPECT_TRUE(target->ParentSetByDerivedClass) << "though no bytes hold it";
  EXPECT_EQ(BytesOf(source), written);

  // Changes the target after the copy: a number in a sub-record and two lists. If any of them were
  // shared, the source would change too.
  target->serializableDraggable.originalPositionX = 5;
  target->SerializableDepthSort.AttachedBases.clear();
  target->Hierarchy.clear();
  EXPECT_EQ(source.serializableDraggable.originalPositionX, 2) << "the sub-records are the clone's own";
  EXPECT_EQ(source.SerializableDepthSort.AttachedBases.Count(), 1);
  EXPECT_EQ(source.Hierarchy.Count(), 1);
}

// Tries both directions. A new clone has these fields at their defaults, for example SidewalkIndex
// -1 and not the source's 3; a record that is filled keeps the values it had.
TEST(RecordClone, WhatIsNotClonedStaysAsTheRecordFilledHasIt) {
  Character::SerializableCharacter character;
  character.ShouldSpawnDefaultClothes = true;
  character.HasBeenSaved = character.HasUpdatedSceneAndSidewalkCategory = true;
  character.SidewalkIndex = 3;
  character.InteractedWithTimeStamp = 12;
  const auto fresh = character.Clone()->As<Character::SerializableCharacter>();
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->ShouldSpawnDefaultClothes);
  EXPECT_FALSE(fresh->HasBeenSaved);
  EXPECT_FALSE(fresh->HasUpdatedSceneAndSidewalkCategory);
  EXPECT_EQ(fresh->SidewalkIndex, -1);
  EXPECT_EQ(fresh->InteractedWithTimeStamp, 12);

  const auto target = std::make_shared<Character::SerializableCharacter>();
  target->ShouldSpawnDefaultClothes = true;
  target->SidewalkIndex = 5;
  // Source and target now disagree the other way round, so a clone that copied the request would
  // turn the target's true into false.
  character.ShouldSpawnDefaultClothes = false;
  character.Clone(target);
  EXPECT_TRUE(target->ShouldSpawnDefaultClothes) << "the request is the target's own";
  EXPECT_EQ(target->SidewalkIndex, 5);
  EXPECT_FALSE(target->HasBeenSaved);
  EXPECT_EQ(target->InteractedWithTimeStamp, 12);

  // The rest of the sample is copied as usual; only this flag starts again as false.
  Item::SerializableItem item = SampleItem();
  item.isTrashedCharacterItem = true;
  EXPECT_FALSE(item.Clone()->As<Item::SerializableItem>()->isTrashedCharacterItem);
}

TEST(RecordClone, GivenARecordOfAnotherClassGivesNoneAndChangesNothing) {
  const Item::SerializableItem item = SampleItem();
  const auto character = std::make_shared<Character::SerializableCharacter>();
  const auto thing = std::make_shared<SerializablePlaysetObject>();
  const std::string character_bytes = BytesOf(*character), thing_bytes = BytesOf(*thing);
  // The class is checked before any field is copied: the result is null and the bytes of the
  // record offered stay the same.
  EXPECT_EQ(item.Clone(character), nullptr);
  EXPECT_EQ(item.Clone(thing), nullptr) << "a base class's record holds no item's fields";
  EXPECT_EQ(BytesOf(*character), character_bytes);
  EXPECT_EQ(BytesOf(*thing), thing_bytes);

  // The reverse is allowed: a base record fills only the base's fields, so the pose goes from 1.5
  // to 9 while the item's own GoUpsideDown stays true.
  const auto whole = std::make_shared<Item::SerializableItem>(SampleItem());
  SerializableBaseCC base;
  base.xLocalPos = 9;
  EXPECT_EQ(base.Clone(whole), whole) << "a record of a derived class is one of the base's too";
  EXPECT_EQ(whole->xLocalPos, 9);
  EXPECT_TRUE(whole->GoUpsideDown) << "and keeps its own fields";
}

}  // namespace
}  // namespace kivo
