/*
 * Runs a tiny world of two places, a street and a cache scene through loading, saving, leaving and
 * restarting, and checks what survives. The fixture describes a place twice, as live objects and
 * as the shipped file of records, and tests bend one of them or write a saved file of their own to
 * stage an update or damage. Each test then loads the place, looks its objects up by name, and
 * often saves, restarts and loads again, because a repair must hold in the next run too. Expected
 * messages are announced before the load that logs them.
 */
#include <gtest/gtest.h>

#include "characters/test_wearer.h"
#include "core/assets/prefab_path_lookup.h"
#include "core/items/serializable_item.h"
#include "core/items/test_items.h"
#include "core/objects/component_container.h"
#include "engine/data/resources.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/storage/settings.h"
#include "frontend/screen/start_screen_state.h"
#include "save_world.h"
#include "scenes/entries/reset_controller.h"
#include "scenes/files/file_paths.h"
#include "scenes/files/save_commit.h"
#include "scenes/files/state_io.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/repair/global_save_meta_data.h"
#include "scenes/world/zell_extensions.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

// Doubled braces come out as single ones, since the text goes through fmt. The arguments are in
// the order of the text: name, then x, then id.
std::string Thing(const std::string& name, int id, float x) {
  return fmt::format(
      "{{name: {}, at: [{}, 0], CollisionArea: {{BoxTestRect: [0, 0, 1, 1]}}, ComponentContainer: {{MySaveState: "
      "{{MyID: {{SceneID: {}, OriginalScene: Place}}, CurrentScene: Place}}, DepthSorting: {{SortingType: Base, "
      "SortArea: .}}}}}}",
      name, x, id);
}

/// A crate that can travel, with these parts.
std::string CrateYaml(std::string_view children) {
  return test::ItemYaml({.name = "Crate", .item = "ForceTransferableBetweenLocations: true", .children = children});
}

/// A place with a table and a box, as shipped.
class WorldLoad : public testing::Test {
 protected:
  void SetUp() override {
    test::RegisterTwoPlaces();
    test::AddResource("Data/Character/CharacterFeatureHub", "{CharacterFeatureHub: {items: []}}");
    test::AddResource("Data/PrefabPathLookup", "{PrefabPathLookup: {}}");
    test::AddResource("test/blank_character", test::WearerYaml("Blank", "[0, 0]", ", MySaveState: {}"));
    test::AddResource("test/blank_garment",
                      test::ItemYaml({.name = "Blank", .item = "ClothingComponent: {Enabled: true}"}));
    test::AddResource("test/character_pool", "CharacterPool: {CharacterBlueprint: test/blank_character}");
    test::AddResource("test/clothes_pool", "ClothesPool: {clothesBlueprint: test/blank_garment}");
    // The table gets id 1 at x -3 and the box id 2 at x 0. The tests rely on these numbers, for
    // example when they write saved records by hand.
    Build({{"Table", 1, -3}, {"Box", 2, 0}});
    // The other scenes are shipped without records, which gives the tests somewhere to go and a
    // street and cache to file things in.
    for (const char* title : {"Other", "SideWalk", "CacheScene"}) test::ShipScene(title, {});
  }

  struct Fixed {
    std::string name;
    int id;
    float x;
  };

  /// The place's objects and its shipped file, as a build of the game has them.
  static void Build(const List<Fixed>& things) {
    // The list stays open here and is closed after the loop. Tests that add an object later insert
    // it just before that last bracket, so nothing may follow it.
    test::PlaceObjects =
        "[{name: Managers, UniqueIDcounter: {}, LoadWorldHandler: {}, PoolObjectInstantiator: {characterPool: "
        "test/character_pool, clothesPool: test/clothes_pool}}, {name: Package, ResourcePackageGeneral: {}}";
    List<RecordPtr> shipped;
    for (const Fixed& thing : things) {
      test::PlaceObjects += ", " + Thing(thing.name, thing.id, thing.x);
      // The record repeats the id and x of the live object, so that on a first visit the two
      // agree.
      shipped.Add(test::FixedRecord("Place", thing.id, thing.x));
    }
    test::PlaceObjects += "]";
    test::ShipScene("Place", shipped, things.Count());
  }

  // A failed assertion ends only this helper, not the test that called it, so the checks after a
  // failed switch still run.
  static void Go(const char* title) {
    Scenes::Load(title);
    test::Step(3);
    ASSERT_EQ(Scenes::ActiveTitle(), title);
  }

  /// As a door does before it leaves.
  static void Leave() { ZellSerialization::Instance()->SaveWorld(false); }

  // Goes to the other scene first, so that the next visit to the place has to load it anew. It
  // does not call for a save itself: a test that wants its changes kept saves beforehand.
  static void Restart() {
    Go("Other");
    test::ForgetTheRun();
  }

  // Looks through inactive objects too, but only through those with a ComponentContainer, and
  // returns null when no name fits. Tests call it afresh after each load instead of keeping a
  // reference to an object of the earlier visit.
  static Ref<GameObject> Find(const char* name) {
    for (const auto& container : FindAllInScene<ComponentContainer>(Inactive::Include)) {
      if (container->Name() == name) return container->GetObject();
    }
    return nullptr;
  }
};

TEST_F(WorldLoad, APlaceComesBackAsItWasLeftThroughADoorAPauseAndARestart) {
  Go("Place");
  ASSERT_TRUE(Find("Box"));
  Find("Box")->SetParent(Find("Table"));
  // The position is relative to the table, so with the table at -3 the box stands at -2 in the
  // place.
  Find("Box")->SetLocalPosition({1, 0.5f, 0});
  Leave();
  Go("Other");
  Go("Place");
  ASSERT_EQ(Find("Box")->Parent(), Find("Table"));
  EXPECT_EQ(Find("Box")->LocalPosition().x, 1);

  Find("Box")->SetParent(nullptr);
  Find("Box")->SetLocalPosition({6, 0, 0});
  // The pause saves without leaving, which is why the box can be checked in the running scene
  // before the restart reads it back from the file.
  ZellSerialization::Instance()->SaveWorld(true);
  EXPECT_EQ(Find("Box")->Parent(), nullptr) << "a pause keeps the place as it is";
  Restart();
  Go("Place");
  EXPECT_EQ(Find("Box")->Parent(), nullptr);
  EXPECT_EQ(Find("Box")->LocalPosition().x, 6);
}

TEST_F(WorldLoad, WhatOutlivesScenesIsNoPartOfThePlaceThatLoads) {
  // Such as a toy that a parked character carried, kept by the character pool.
  Go("Other");
  // The object claims the place as its origin and current scene, just as the place's own things
  // do. Only its being kept across scenes sets it apart.
  test::AddObjects(Thing("Kept", 77, 0))->KeepAcrossScenes();
  Go("Place");
  ASSERT_TRUE(Find("Box"));
  EXPECT_FALSE(ZellSerialization::Instance()->ComponentContainersInPlay.Contains(IDcomponent("Place", 77)));
}

TEST_F(WorldLoad, AFixedObjectThatAnUpdateAddedStartsAsShipped) {
  Go("Place");
  Find("Box")->SetLocalPosition({5, 0, 0});
  Leave();
  // Replaces the shipped file and the live objects, while the saved file still holds just the
  // table and the box. The lamp is thus known to the shipped state alone.
  Build({{"Table", 1, -3}, {"Box", 2, 0}, {"Lamp", 3, 7}});
  Restart();
  // Has to come before the load, because a logged message is matched against the expectations that
  // exist at that moment.
  test::ExpectLog("It starts as shipped");
  Go("Place");
  ASSERT_TRUE(Find("Lamp"));
  EXPECT_EQ(Find("Lamp")->LocalPosition().x, 7);
  EXPECT_EQ(Find("Box")->LocalPosition().x, 5) << "the player's things stay where she put them";

  // The move from 7 to 8 tells the two sources apart: 7 would mean that the lamp was taken from
  // the shipped file again.
  Find("Lamp")->SetLocalPosition({8, 0, 0});
  Leave();
  Restart();
  Go("Place");
  EXPECT_EQ(Find("Lamp")->LocalPosition().x, 8) << "from then on it is saved like the rest";
}

TEST_F(WorldLoad, AFixedThingWhoseRecordWentOffWithAResidentComesBackToItsPlaceOnce) {
  // A radio that cannot be carried, placed from a template, so that a record of it can be made again elsewhere.
  const std::string radio = test::ItemYaml({.name = "Radio", .draggable = false});
  test::AddResource("test/radio", radio);
  test::AddResource("Data/PrefabPathLookups/Place", "ScenePrefabPathLookup: {SceneTitle: Place}");
  test::AddResource("Data/PrefabPathLookup", "PrefabPathLookup: {sceneLookups: [Data/PrefabPathLookups/Place]}");
  // Ties id 3 of the place to the template, so that the object can be made from its id even where
  // the place itself is not loaded.
  PrefabPathLookup::GetSharedInstance()->FindSceneLookup("Place")->AddPlacedObject(3, "test/radio");
  test::PlaceObjects.insert(test::PlaceObjects.size() - 1,
                            ", " + test::ItemYaml({.name = "Radio",
                                                   .item = "MySaveState: {MyID: {SceneID: 3, OriginalScene: Place}, "
                                                           "CurrentScene: Place}",
                                                   .object = "at: [5, 0]",
                                                   .draggable = false}));
  // Shipped and stray records share the id and differ in x: 5 is where the place has the radio, 1
  // is where the stray puts it. The position after the load shows which one was used.
  const auto record = [](float x) {
    auto item = std::make_shared<Item::SerializableItem>();
    item->serializableSaveState.IDComponent = IDcomponent("Place", 3);
    item->serializableSaveState.CurrentScene = "Place";
    item->IsActive = true;
    item->xLocalPos = x;
    return item;
  };
  test::ShipScene("Place", {test::FixedRecord("Place", 1, -3), test::FixedRecord("Place", 2), record(5)}, 3);
  // A damaged world: the radio had fallen into a tray that a resident of the street then carried about, so its
  // record lies in the street's file, while the place has none.
  const auto stray = record(1);
  stray->IsTransferableBetweenLocations = true;
  // The place's saved file leaves out id 3 on purpose, and the street's file below is the one
  // saved file that has it.
  ASSERT_TRUE(
      Files::Write(FilePaths::ActiveStatePathForScene("Place"),
                   test::SceneFile("Place", {test::FixedRecord("Place", 1, -3), test::FixedRecord("Place", 2)})));
  ASSERT_TRUE(Files::Write(FilePaths::ActiveStatePathForScene("SideWalk"), test::SceneFile("SideWalk", {stray})));
  // Counts rather than finds, since the danger is a second radio with the same id: one from the
  // place and one made from the stray record. Inactive ones are visited but not counted.
  const auto radios = [] {
    int count = 0;
    for (const auto& container : FindAllInScene<ComponentContainer>(Inactive::Include)) {
      count += container->ID() == IDcomponent("Place", 3) && container->GetObject()->ActiveInHierarchy();
    }
    return count;
  };
  test::ExpectLog("It starts as shipped");
  Go("Place");
  EXPECT_EQ(radios(), 1);
  ASSERT_TRUE(Find("Radio"));
  EXPECT_EQ(Find("Radio")->Position().x, 5) << "where the place has it";
  // The stray record has to leave the street as well, or the radio could be made a second time
  // from it.
  EXPECT_FALSE(PlaysetScene::SidewalkScene()->GetOrPopulateActiveStateDict().Contains(IDcomponent("Place", 3)));
  Leave();
  Restart();
  // The second run reads what the first one saved, so it shows that the repair reached the files
  // and not just the memory.
  Go("Place");
  EXPECT_EQ(radios(), 1);
  EXPECT_FALSE(PlaysetScene::SidewalkScene()->GetOrPopulateActiveStateDict().Contains(IDcomponent("Place", 3)));
}

TEST_F(WorldLoad, AThingOnAFixedObjectThatAnUpdateRemovedStaysWhereItWas) {
  Go("Place");
  Find("Box")->SetParent(Find("Table"));
  Find("Box")->SetLocalPosition({1, 0.5f, 0});
  Leave();
  // The table is gone from the build, but the saved box still names id 1 as its parent.
  Build({{"Box", 2, 0}});
  Restart();
  test::ExpectLog("Expected a parent for");
  Go("Place");
  ASSERT_TRUE(Find("Box"));
  EXPECT_EQ(Find("Box")->Parent(), nullptr);
  // The table stood at -3 and the box at 1 on it, so -3 + 1 = -2. Keeping the local 1 as a
  // position in the place would have made the box jump three units.
  EXPECT_EQ(Find("Box")->Position().x, -2) << "where it stood when the table was there";
  Leave();
  Restart();
  Go("Place");
  // The box was saved without a parent this time, so -2 now has to come from its own record.
  EXPECT_EQ(Find("Box")->Position().x, -2);
}

TEST_F(WorldLoad, APlaceThatFailedToLoadIsNeverSavedOverItsFile) {
  Go("Place");
  Find("Box")->SetLocalPosition({5, 0, 0});
  Leave();
  // A fixed object that neither the shipped nor the saved state knows: this build is broken.
  test::PlaceObjects.insert(test::PlaceObjects.size() - 1, ", " + Thing("Lamp", 3, 7));
  Restart();
  const Path file = FilePaths::ActiveStatePathForScene("Place");
  // Read before the failing load, so that the comparison at the end covers everything the load and
  // both saves might write.
  const std::optional<std::string> saved = SaveCommit::Read(file);
  test::ExpectLog("No record for Lamp");
  Go("Place");
  // Both ways of saving are tried, the pause and the leaving, as either could overwrite the
  // player's good file with a half-loaded place.
  ZellSerialization::Instance()->SaveWorld(true);
  Leave();
  EXPECT_EQ(SaveCommit::Read(file), saved);
}

TEST_F(WorldLoad, NewThingsNeverTakeTheIdOfASavedOneWhenTheSettingsAreLost) {
  // The record with number 40 lies in the file of a scene that this test does not load. With the
  // stored counter deleted, the next number can only be right if the saved files are searched: 40
  // + 1 = 41.
  auto made = test::FixedRecord(ZellSerialization::INSTANTIATED, 40);
  made->serializableSaveState.CurrentScene = "Other";
  made->serializableSaveState.Instantiated = true;
  ASSERT_TRUE(Files::Write(FilePaths::ActiveStatePathForScene("Other"), test::SceneFile("Other", {made})));
  Settings::DeleteKey("KivoInstantiatedIDCounter");
  Go("Place");
  EXPECT_EQ(ZellSerialization::GetNewInstantiatedID(), 41);
}

TEST_F(WorldLoad, TheResetBringsBackTheShippedWorld) {
  Go("Place");
  Find("Box")->SetLocalPosition({5, 0, 0});
  Leave();
  Go("Other");
  // Leaves a mark that the box was trashed from afar. If it outlived the reset, the box could be
  // missing from the new world.
  GlobalSaveMetaData::RemotelyTrash(IDcomponent("Place", 2));
  // The avatar file is removed first, so that finding one after the reset proves that the reset
  // wrote it.
  ASSERT_TRUE(StateIO::DeleteAvatarState());
  ResetController(std::make_shared<StartScreenState>()).ResetWorld();
  for (const char* title : {"Place", "SideWalk", "CacheScene"}) {
    EXPECT_FALSE(SaveCommit::Exists(FilePaths::ActiveStatePathForScene(title))) << title;
  }
  EXPECT_TRUE(Files::Exists(FilePaths::GetAvatarSaveFilePath())) << "the avatars forget what the world no longer has";
  EXPECT_FALSE(GlobalSaveMetaData::IsRemotelyTrashed(IDcomponent("Place", 2)));
  // Nothing is saved before this restart, so the place has to come from the shipped file, with the
  // box at 0 instead of 5.
  Restart();
  Go("Place");
  ASSERT_TRUE(Find("Box"));
  EXPECT_EQ(Find("Box")->LocalPosition().x, 0);
}

TEST_F(WorldLoad, AFixedObjectWhoseSavedPartsNoLongerFitTakesItsShippedOnes) {
  // This build gave the table a drawer, which the saved world has never heard of.
  test::PlaceObjects.insert(
      test::PlaceObjects.size() - 1,
      ", {name: Desk, at: [4, 0], CollisionArea: {BoxTestRect: [0, 0, 1, 1]}, ComponentContainer: "
      "{MySaveState: {MyID: {SceneID: 5, OriginalScene: Place}, CurrentScene: Place}, "
      "DepthSorting: {SortingType: Base, SortArea: .}}, children: [{name: Drawer, "
      "ComponentContainer: {MySaveState: {MyID: {SceneID: 6, OriginalScene: Place}, CurrentScene: "
      "Place}}}]}");
  auto desk = test::FixedRecord("Place", 5, 4);
  // The shipped desk lists the drawer among its parts. The saved desk below is given no such list,
  // so loading runs past its end when it reaches the drawer.
  desk->Hierarchy = {IDcomponent("Place", 6)};
  auto drawer = std::make_shared<SerializableInternalCC>();
  drawer->serializableSaveState.IDComponent = IDcomponent("Place", 6);
  drawer->serializableSaveState.CurrentScene = "Place";
  test::ShipScene("Place", {test::FixedRecord("Place", 1, -3), test::FixedRecord("Place", 2), desk, drawer}, 6);
  // The saved desk is at 9 and the shipped one at 4, which shows that only the parts are taken
  // from the shipped state while the position stays the player's.
  auto saved_desk = test::FixedRecord("Place", 5, 9);
  ASSERT_TRUE(Files::Write(
      FilePaths::ActiveStatePathForScene("Place"),
      test::SceneFile("Place", {test::FixedRecord("Place", 1, -3), test::FixedRecord("Place", 2), saved_desk})));
  test::ExpectLog("LoadHierarchy index is out of bounds");
  Go("Place");
  ASSERT_TRUE(Find("Desk"));
  EXPECT_EQ(Find("Desk")->LocalPosition().x, 9) << "it stays where the player left it";
  // The drawer must end up with a record of its own under its shipped id, or the next save would
  // have nothing to write for it.
  const auto part = Find("Drawer")->GetComponent<ComponentContainer>();
  ASSERT_TRUE(part->MySICC);
  EXPECT_EQ(part->MySICC->ID(), IDcomponent("Place", 6));
  Leave();
  Restart();
  Go("Place");
  EXPECT_EQ(Find("Desk")->LocalPosition().x, 9);
}

TEST_F(WorldLoad, AMadeThingWhoseSavedPartsNoLongerFitItsTemplateIsTrashedAndWhatStoodOnItStays) {
  // This build gave the crate a lid, which the saved crate has never heard of.
  const auto crate = test::MadeThingRecord("test/crate", CrateYaml("{name: Lid, ComponentContainer: {}}"), 7, "Place");
  crate->xLocalPos = 2;
  auto box = test::FixedRecord("Place", 2, 1);
  // The box rests on the crate that will be trashed, which is why a second message, about the
  // missing parent, is expected.
  box->parentID = box->parentBaseID = crate->ID();
  ASSERT_TRUE(Files::Write(FilePaths::ActiveStatePathForScene("Place"),
                           test::SceneFile("Place", {test::FixedRecord("Place", 1, -3), box, crate})));
  test::ExpectLog("LoadHierarchy index is out of bounds");
  test::ExpectLog("Expected a parent for");
  Go("Place");
  EXPECT_FALSE(Find("Crate(Clone)"));
  ASSERT_TRUE(Find("Box"));
  EXPECT_EQ(Find("Box")->Parent(), nullptr);
  EXPECT_TRUE(Find("Table")) << "nothing else of the place is lost";
  Leave();
  Restart();
  Go("Place");
  EXPECT_FALSE(Find("Crate(Clone)"));
  // Checks the records as well as the scene: a record left behind would bring the same failure
  // back with each load.
  EXPECT_FALSE(PlaysetPlugin::CurrentScene()->GetOrPopulateActiveStateDict().Contains(crate->ID()));
  ASSERT_TRUE(Find("Box"));
}

TEST_F(WorldLoad, AMadeThingWhosePartLostItsRecordKeepsThePartAsItsTemplateHasIt) {
  // The file names the lid's record, which it no longer holds.
  const auto crate =
      test::MadeThingRecord("test/crate", CrateYaml("{name: Lid, at: [0, 1], ComponentContainer: {}}"), 7, "Place");
  crate->xLocalPos = 2;
  const IDcomponent lid_id(ZellSerialization::INSTANTIATED, 8);
  // Here the list does name the lid, so the number of parts fits the template. What is missing is
  // the record for id 8, which is not written to the file below.
  crate->Hierarchy = {lid_id};
  auto box = test::FixedRecord("Place", 2, 1);
  box->parentID = box->parentBaseID = crate->ID();
  ASSERT_TRUE(Files::Write(FilePaths::ActiveStatePathForScene("Place"),
                           test::SceneFile("Place", {test::FixedRecord("Place", 1, -3), box, crate})));
  test::ExpectLog("the part is kept as its template has it");
  Go("Place");
  ASSERT_TRUE(Find("Crate(Clone)"));
  EXPECT_EQ(Find("Crate(Clone)")->LocalPosition().x, 2) << "it stays where the player left it";
  EXPECT_EQ(Find("Box")->Parent(), Find("Crate(Clone)")) << "and keeps what it holds";
  const auto lid = Find("Crate(Clone)")->Find("Lid")->GetComponent<ComponentContainer>();
  ASSERT_TRUE(lid->MySICC);
  // The part gets a new record under the id that the crate already names, so the crate's list
  // stays valid.
  EXPECT_EQ(lid->MySICC->ID(), lid_id);
  EXPECT_EQ(Vector2(lid->GetObject()->LocalPosition()), Vector2(0, 1));
  Leave();
  Restart();
  Go("Place");
  ASSERT_TRUE(Find("Crate(Clone)"));
  // After the save the lid's record is among those of the place, so the second load finds the file
  // whole.
  EXPECT_TRUE(PlaysetPlugin::CurrentScene()->GetOrPopulateActiveStateDict().Contains(lid_id));
  EXPECT_EQ(Find("Box")->Parent(), Find("Crate(Clone)"));
}

// Spawns one template twice and expects six ids. The bulb is inactive on purpose, since a part
// that has not woken up yet needs its id and record just the same.
TEST(SpawnUnique, EveryCopyHasIdsOfItsOwnEvenForItsInactiveParts) {
  test::AddResource("test/lamp", R"(
CollisionArea: {BoxTestRect: [0, 0, 1, 1]}
ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}
children:
  - {name: Shade, ComponentContainer: {}}
  - {name: Bulb, active: false, ComponentContainer: {}}
)");
  const Ref<GameObject> lamp = Resources::Load<GameObject>("test/lamp");
  List<IDcomponent> ids;
  for (int copy = 0; copy < 2; ++copy) {
    const Ref<GameObject> made = ZellExtensions::SpawnUnique(lamp, "lampguid");
    for (const char* part : {"", "Shade", "Bulb"}) {
      // The empty name stands for the copy itself, the others are looked up as its children.
      const Ref<GameObject> object = *part ? made->Find(part) : made;
      const auto container = object->GetComponent<ComponentContainer>();
      ids.Add(container->ID());
      EXPECT_EQ(container->MySICC->ID(), container->ID());
      EXPECT_TRUE(container->MySaveState.Instantiated);
    }
  }
  // The ids were gathered copy by copy, so the first copy has 1, 2 and 3 and the second 4, 5 and
  // 6. This counts on a counter that starts afresh, which a process of its own gives the test.
  for (int i = 0; i < ids.Count(); ++i) EXPECT_EQ(ids[i], IDcomponent("Instantiated", i + 1)) << i;
}

}  // namespace
}  // namespace kivo
