/*
 * Checks the saved record of a character, first alone and then bound to characters in a scene.
 * Alone, it is written and read at given versions, cloned and sorted. Bound, an update files the
 * character and what hangs below it under a scene and street category, going through the carrier
 * first, and a flag on each record marks it as done until the save flags are cleared. The last
 * test loads a record that asks for clothes.
 */
#include <chrono>

#include "characters/character/serializable_character.h"
#include "characters/spots/clothing_spot.h"
#include "characters/test_character.h"
#include "characters/test_wearer.h"
#include "core/assets/character_feature_hub.h"
#include "core/attaching/hand.h"
#include "core/items/test_items.h"
#include "scenes/records/saved_parts.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "scenes/world/zell_serialization.h"
#include "support/fingers.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using Record = Character::SerializableCharacter;

// Writes the record into a file of the given version and reads it back into a fresh one, so a
// field that is not carried over shows its default value.
Record ReadAs(const Record& saved, int version) {
  SaveDataReader reader(EncodeSaveData(version, [&](SaveDataWriter& writer) { saved.Write(writer); }), "test");
  Record read;
  read.Read(reader);
  return read;
}

// The values differ from what a fresh record is expected to hold. The stamp's .75 is exact in
// binary, so it can be compared for equality.
Record Sample() {
  Record record;
  record.serializableHealthComponent.CurrentDiseaseTags = {Tag::Disease1, Tag::Disease3};
  record.InteractedWithTimeStamp = 123456.75;
  record.ShouldSpawnDefaultClothes = true;
  record.Age = AgeSetting::Old;
  record.Touched = true;
  return record;
}

TEST(CharacterRecord, KeepsItsFieldsAndTheMovableObjectsBehindThem) {
  const Record read = ReadAs(Sample(), 21);
  EXPECT_EQ(read.serializableHealthComponent.CurrentDiseaseTags, (List<Tag>{Tag::Disease1, Tag::Disease3}));
  EXPECT_EQ(read.InteractedWithTimeStamp, 123456.75);
  EXPECT_TRUE(read.ShouldSpawnDefaultClothes);
  EXPECT_EQ(read.Age, AgeSetting::Old);
  EXPECT_TRUE(read.Touched);
  EXPECT_EQ(Record().GetUniqueID(), 11);
}

TEST(CharacterRecord, OldFilesHaveNoAgeAndUnknownOnesAreRefused) {
  // A file of version 12 was written without the age.
  Record saved = Sample();
  // Built by hand in the order the reader expects of that version: health, stamp, clothes request,
  // then the base part. Swapping two of these would make each later field read the wrong bytes.
  SaveDataReader reader(EncodeSaveData(12,
                                       [&](SaveDataWriter& writer) {
                                         saved.serializableHealthComponent.Write(writer);
                                         writer.WriteDouble(saved.InteractedWithTimeStamp);
                                         writer.WriteBool(saved.ShouldSpawnDefaultClothes);
                                         // The qualified call writes the base part alone; an
                                         // unqualified one would write the whole character record.
                                         saved.SerializablePlaysetObject::Write(writer);
                                       }),
                        "test");
  Record old;
  old.Read(reader);
  EXPECT_EQ(old.Age, AgeSetting::None);
  EXPECT_EQ(old.InteractedWithTimeStamp, 123456.75);
  EXPECT_TRUE(old.Touched);
  // Nothing left over and nothing read too far: the reader did not look for an age in this
  // version.
  EXPECT_EQ(reader.BytesLeft(), 0u);

  // One above the version 21 that is read without trouble earlier.
  EXPECT_THROW(ReadAs(saved, 22), Exception);
}

TEST(CharacterRecord, AClonedRecordLeavesTheClothesRequestBehind) {
  const Record source = Sample();
  const RecordPtr clone = source.Clone();
  const auto copy = clone->As<Record>();
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->ShouldSpawnDefaultClothes);
  EXPECT_EQ(copy->Age, AgeSetting::Old);
  EXPECT_EQ(copy->InteractedWithTimeStamp, source.InteractedWithTimeStamp);
  // Emptying the copy's list leaves the source's two tags in place, so the clone has a list of its
  // own.
  copy->serializableHealthComponent.CurrentDiseaseTags.clear();
  EXPECT_EQ(source.serializableHealthComponent.CurrentDiseaseTags.Count(), 2);
}

TEST(CharacterRecord, TheMostRecentlyTouchedSortsFirst) {
  List<Record> records(3);
  records[0].InteractedWithTimeStamp = 10;
  records[1].InteractedWithTimeStamp = 30;
  records[2].InteractedWithTimeStamp = 20;
  // CompareTo is negative when the first record has the later stamp, so an ascending sort gives
  // 30, 20, 10.
  records.Sort([](const Record& a, const Record& b) { return a.CompareTo(b) < 0; });
  EXPECT_EQ(records[0].InteractedWithTimeStamp, 30);
  EXPECT_EQ(records[2].InteractedWithTimeStamp, 10);
}

TEST(CharacterTime, CountsFromTheFifteenthOfOctober2015) {
  using namespace std::chrono;
  // One day after the zero point: 24 * 60 * 60 = 86400 seconds.
  Time::SetCalendar(system_clock::time_point(sys_days(year(2015) / October / 16)));
  EXPECT_EQ(Character::UnixTimeNow(), 86400);
  // 1500 milliseconds come out as 1.5, so fractions of a second are kept.
  Time::SetCalendar(system_clock::time_point(sys_days(year(2015) / October / 15)) + milliseconds(1500));
  EXPECT_DOUBLE_EQ(Character::UnixTimeNow(), 1.5);
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

class CharacterScene : public testing::Test {
 protected:
  CharacterScene() {
    test::AddCamera();
    test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
    test::AddResource("Data/Character/CharacterFeatureHub", "CharacterFeatureHub: {}");
  }

  // Bind also ties the record to the character, so that an update begun at another record can find
  // it: the baby's update below sets the flag on the mother's.
  static std::shared_ptr<Record> Bound(const Ref<Character>& character) {
    const auto record = std::make_shared<Record>();
    record->Bind(character);
    return record;
  }
};

TEST_F(CharacterScene, WhatACharacterCarriesLivesWhereItDoes) {
  const Ref<Character> mum = test::AddCharacter("Mum");
  const Ref<ComponentContainer> shirt =
      test::AddObjects("{name: Shirt, ComponentContainer: {}}")->GetComponent<ComponentContainer>();
  shirt->GetObject()->SetParent(mum->GetObject());
  const Ref<Character> baby = test::AddCharacter("Baby", "FeatureSet: {Age: Baby}");
  const Ref<GameObject> toy = test::AddObjects(
      "{name: Toy, CollisionArea: {}, ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}}");
  // The baby sits in her mother's hand, so the baby's filing depends on the mother's.
  baby->GetObject()->SetParent(mum->RightHand->GetObject());
  toy->SetParent(mum->GetObject());
  // The toy has a collision area and a base sort area of its own, unlike the shirt, and is
  // therefore not filed along with its carrier.
  toy->GetComponent<ComponentContainer>()->MySaveState.CurrentScene = "Attic";
  const auto mumRecord = Bound(mum);
  const auto babyRecord = Bound(baby);
  mum->MySaveState.CurrentScene = baby->MySaveState.CurrentScene = "Attic";

  // Started at the baby, the update goes up to the mother first and from her down to the shirt.
  // Both characters leave the Attic for the open scene.
  babyRecord->UpdateSceneAndSideWalkCategory();
  const std::string here = PlaysetPlugin::CurrentSceneName();
  EXPECT_EQ(mum->MySaveState.CurrentScene, here);
  EXPECT_EQ(baby->MySaveState.CurrentScene, here);
  EXPECT_TRUE(mumRecord->HasUpdatedSceneAndSidewalkCategory);
  EXPECT_EQ(shirt->MySaveState.CurrentScene, here);
  // The test bound no record to the shirt; the update has to see to it that there is one to carry
  // the flag.
  ASSERT_TRUE(shirt->MySICC);
  EXPECT_TRUE(shirt->MySICC->HasUpdatedSceneAndSidewalkCategory);
  EXPECT_EQ(toy->GetComponent<ComponentContainer>()->MySaveState.CurrentScene, "Attic");
}

TEST_F(CharacterScene, AThingACharacterCarriesTakesItsSceneAndCategoryWithItsParts) {
  const Ref<Character> mum = test::AddCharacter("Mum");
  mum->MySaveState.CurrentScene = "Attic";
  mum->MySaveState.SideWalkCategory = CategoryID::Kids;
  // Marks the mother as already filed. Without it the update would first move her from the Attic
  // to the open scene, and the basket would follow her there.
  EnsureRecord(mum)->HasUpdatedSceneAndSidewalkCategory = true;
  // Lid and Knob are bare containers and count as parts of the basket, at one and two levels down.
  // Apple has its own collision and sort area and counts as a separate thing.
  const Ref<Item> basket = test::AddItem(
      {.name = "Basket",
       .children = "{name: Lid, ComponentContainer: {}, children: [{name: Knob, ComponentContainer: {}}]}, "
                   "{name: Apple, CollisionArea: {}, ComponentContainer: {DepthSorting: {SortingType: Base, "
                   "SortArea: .}}}"});
  const auto part = [](const char* path) { return test::ComponentAt<ComponentContainer>(path); };
  const Ref<ComponentContainer> lid = part("Basket/Lid"), knob = part("Basket/Lid/Knob"), apple = part("Basket/Apple");
  apple->MySaveState.CurrentScene = "Garden";
  basket->GetObject()->SetParent(mum->RightHand->GetObject());

  // Asked of the basket alone; its parts are reached from there.
  EnsureRecord(basket)->UpdateSceneAndSideWalkCategory();
  for (const Ref<ComponentContainer>& each : {Ref<ComponentContainer>(basket), lid, knob}) {
    SCOPED_TRACE(each->GetObject()->Name());
    EXPECT_EQ(each->MySaveState.CurrentScene, "Attic");
    EXPECT_EQ(each->MySaveState.SideWalkCategory, CategoryID::Kids);
    ASSERT_TRUE(each->MySICC);
    EXPECT_TRUE(each->MySICC->HasUpdatedSceneAndSidewalkCategory);
  }
  EXPECT_EQ(apple->MySaveState.CurrentScene, "Garden") << "a thing lying in it has its own record";
  EXPECT_EQ(apple->MySaveState.SideWalkCategory, CategoryID::None);
}

// The parts below a character or a base object go to its scene and keep their own street category; those below a
// thing take both from it (above). What has a record of its own below them keeps its own filing.
TEST_F(CharacterScene, ThePartsBelowACharacterOrABaseGoToItsSceneAndKeepTheirCategory) {
  const std::string here = PlaysetPlugin::CurrentSceneName();
  const Ref<Character> mum = test::AddCharacter("Mum");
  const Ref<GameObject> shelf = test::AddObjects(
      "{name: Shelf, CollisionArea: {}, ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}}");
  // The same children go below a character and below a base object, as both follow the same rule.
  for (const Ref<GameObject>& owner : {mum->GetObject(), shelf}) {
    test::AddObjects(
        "{name: Part, ComponentContainer: {MySaveState: {CurrentScene: Garden, SideWalkCategory: Kids}}, "
        "children: [{name: Inner, ComponentContainer: {MySaveState: {SideWalkCategory: Babies}}}]}")
        ->SetParent(owner);
    test::AddObjects(
        "{name: Own, CollisionArea: {}, ComponentContainer: {MySaveState: {CurrentScene: Garden}, "
        "DepthSorting: {SortingType: Base, SortArea: .}}}")
        ->SetParent(owner);
  }
  for (const Ref<ComponentContainer>& owner :
       {Ref<ComponentContainer>(mum), shelf->GetComponent<ComponentContainer>()}) {
    const std::string name = owner->GetObject()->Name();
    SCOPED_TRACE(name);
    // Neither value may reach the parts: the scene is replaced by the open one before it is passed
    // on, and Adults stays with the owner while the parts keep Kids and Babies.
    owner->MySaveState.CurrentScene = "Attic";
    owner->MySaveState.SideWalkCategory = CategoryID::Adults;
    EnsureRecord(owner)->UpdateSceneAndSideWalkCategory();
    EXPECT_EQ(owner->MySaveState.CurrentScene, here);
    // Both owners have children of the same names, so the path starts with the owner's.
    const auto at = [&](const std::string& path) { return test::ComponentAt<ComponentContainer>(name + "/" + path); };
    for (const auto& [path, category] : {std::pair{"Part", CategoryID::Kids}, {"Part/Inner", CategoryID::Babies}}) {
      SCOPED_TRACE(path);
      EXPECT_EQ(at(path)->MySaveState.CurrentScene, here);
      EXPECT_EQ(at(path)->MySaveState.SideWalkCategory, category);
      ASSERT_TRUE(at(path)->MySICC);
      EXPECT_TRUE(at(path)->MySICC->HasUpdatedSceneAndSidewalkCategory);
    }
    EXPECT_EQ(at("Own")->MySaveState.CurrentScene, "Garden");
    // The update passes by this object entirely: it keeps its scene and is not even given a
    // record.
    EXPECT_FALSE(at("Own")->MySICC);
  }
}

TEST_F(CharacterScene, ABodyTakenByThePoolSendsItsCharacterToTheSidewalk) {
  const Ref<Character> kid = test::AddCharacter();
  const auto record = Bound(kid);
  // Set by hand here, as the pool does when it takes a body in use.
  kid->HasBeenReplaced = true;
  record->UpdateSceneAndSideWalkCategory();
  EXPECT_EQ(kid->MySaveState.CurrentScene, PlaysetPlugin::SIDE_WALK);
  // The update uses the mark up, so it sends the character away only once.
  EXPECT_FALSE(kid->HasBeenReplaced);
  EXPECT_FALSE(record->GetParentID());
  // Without this the record would still count as filed and the second update would change nothing.
  // With the mark gone too, the character is filed under the open scene again.
  record->ClearSaveFlags();
  record->UpdateSceneAndSideWalkCategory();
  EXPECT_EQ(kid->MySaveState.CurrentScene, PlaysetPlugin::CurrentSceneName());
}

TEST_F(CharacterScene, ASidewalkCharacterSpawnsOnlyInsideTheLoadedWindow) {
  Record record;
  record.serializableSaveState.CurrentScene = PlaysetPlugin::CurrentSceneName();
  EXPECT_TRUE(record.ShouldSpawn());
  record.serializableSaveState.CurrentScene = PlaysetPlugin::SIDE_WALK;
  // Sidewalk indices start at 0, so a window of n characters ends at n - 1.
  const int last = ZellSerialization::GetChunkSize() - 1;
  record.SidewalkIndex = last;
  EXPECT_TRUE(record.ShouldSpawn());
  record.SidewalkIndex = last + 1;
  EXPECT_FALSE(record.ShouldSpawn());
  // Index 0 lies inside the window, so the refusal below comes from the category alone.
  record.SidewalkIndex = 0;
  record.serializableSaveState.SideWalkCategory = CategoryID::UserCreated;
  EXPECT_TRUE(record.IsUserCreatedWithoutSaveData());
  EXPECT_FALSE(record.ShouldSpawn());
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

/// A shipped character wears no garment of her own, as her looks draw her clothes; the repair dresses her in those.
TEST(CharacterClothes, ACharacterFoundWithoutAGarmentGetsHerOwnClothesElseTheDefaultOnes) {
  test::AddCamera();
  test::AddCharacterSurroundings();
  // Links the clothing ID 26013, which Tavu's features name, to the dungarees garment. Bo names no
  // clothing and so falls back to the default one.
  test::AddResource(
      "features/dungarees",
      "{CharacterFeatureClothesAsset: {ID: 26013, Category: Clothes, PrefabReference: garments/dungarees}}");
  test::AddResource(CharacterFeatureHub::RESOURCE_PATH, "{CharacterFeatureHub: {items: [features/dungarees]}}");
  test::AddResource("Data/SharedPrefabReferences",
                    "SharedPrefabReferences: {DefaultClothesPrefabReference: garments/default}");
  for (const char* garment : {"dungarees", "default"}) {
    test::AddResource(fmt::format("garments/{}", garment),
                      test::ItemYaml({.name = garment, .item = "ClothingComponent: {Enabled: true}"}));
  }
  const Ref<Character> tavu = test::AddWearer("Tavu", "[0, 0]", ", FeatureSet: {ClothingID: 26013}");
  const Ref<Character> bo = test::AddWearer("Bo", "[5, 0]");
  test::Step();
  for (const auto& [character, worn] : {std::pair{tavu, "dungarees"}, {bo, "default"}}) {
    const auto record = std::make_shared<Record>();
    record->Bind(character);
    record->serializableSaveState.CurrentScene = PlaysetPlugin::CurrentSceneName();
    // This request is what makes Load dress the character. Load clears it, so the record does not
    // ask again.
    record->ShouldSpawnDefaultClothes = true;
    record->Load();
    EXPECT_FALSE(record->ShouldSpawnDefaultClothes);
    const Ref<GameObject> spot = character->MyClothingSpot->GetObject();
    // Exactly one garment: neither none nor both her own and the default.
    ASSERT_EQ(spot->Children().Count(), 1) << character->Name();
    // Only the start of the name is compared, so anything added to the name of the spawned copy
    // does not matter.
    EXPECT_TRUE(spot->Children()[0]->Name().starts_with(worn)) << spot->Children()[0]->Name();
  }
}

}  // namespace
}  // namespace kivo
