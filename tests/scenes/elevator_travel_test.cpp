/*
 * Ships scene records, loads a floor of a small tower, puts a box under the lift, saves the world
 * and then checks where the box is filed or whether it turns up on the other floor. RegisterTower
 * comes first in the tests, since the loads draw on the products, resources and scene builders
 * that it adds. The builders then read SharedLift to choose the lift. A save is what moves a
 * record between a floor's scene and the elevator's, so reparenting is followed by SaveWorld
 * before a result is checked or the next floor is loaded.
 */
#include <gtest/gtest.h>

#include "characters/test_wearer.h"
#include "core/assets/prefab_path_lookup.h"
#include "core/items/serializable_item.h"
#include "core/items/test_items.h"
#include "engine/data/loader.h"
#include "engine/scene/scenes.h"
#include "props/rides/elevator/elevator.h"
#include "save_world.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

// A building of two floors, Lobby and Roof, whose elevator keeps its riders in the scene "TowerElevatorScene".
constexpr const char* kLift =
    "{name: Lift, CollisionArea: {BoxTestRect: [0, 0, 3, 4]}, Elevator: {MySaveState: {ignoreSerialize: true}, "
    "DepthSorting: {SortingType: Base, SortArea: .}}}";
/// The same, with the identity that every floor's elevator shares, so that riders find it on the next floor.
constexpr const char* kSharedLift =
    "{name: Lift, CollisionArea: {BoxTestRect: [0, 0, 3, 4]}, Elevator: {MySaveState: {MyID: {SceneID: 1, "
    "OriginalScene: TowerElevatorScene}}, DepthSorting: {SortingType: Base, SortArea: .}}}";
// Read by the builders when a floor is loaded, not when it is registered, so it has to be set
// before the first load of a floor.
inline bool SharedLift = false;

// Lobby and Roof name the same elevator scene in their metadata. That shared entry is what makes
// one floor's riders available on the other.
void RegisterTower() {
  test::AddTestProduct("Start, Locations/Lobby, Locations/Roof, Locations/TowerElevatorScene");
  test::AddResource("Data/Scenes/scene_metadata_hub", R"(
PlaysetSceneMetadataHub:
  metadatas:
    - {Title: Lobby, ElevatorScenes: [{Title: TowerElevatorScene, IsElevator: true}]}
    - {Title: Roof, ElevatorScenes: [{Title: TowerElevatorScene, IsElevator: true}]}
    - {Title: TowerElevatorScene, IsElevator: true}
)");
  test::AddResource("Data/PrefabPathLookup", "{PrefabPathLookup: {}}");
  test::AddResource("Data/Character/CharacterFeatureHub", "{CharacterFeatureHub: {items: []}}");
  test::AddResource("test/blank_character", test::WearerYaml("Blank", "[0, 0]", ", MySaveState: {}"));
  test::AddResource("test/blank_garment",
                    test::ItemYaml({.name = "Blank", .item = "ClothingComponent: {Enabled: true}"}));
  test::AddResource("test/character_pool", "CharacterPool: {CharacterBlueprint: test/blank_character}");
  test::AddResource("test/clothes_pool", "ClothesPool: {clothesBlueprint: test/blank_garment}");
  // Two sibling objects in one string, spliced into the children of both floors. The pools name
  // the two pool resources added above, which in turn name the blank blueprints.
  const std::string managers =
      "{name: Managers, UniqueIDcounter: {}, LoadWorldHandler: {}, PoolObjectInstantiator: {characterPool: "
      "test/character_pool, clothesPool: test/clothes_pool}}, {name: Package, ResourcePackageGeneral: {}}";
  Scenes::AddToBuildList("Boot", [] {});
  Scenes::AddToBuildList("Empty", [] {});
  Scenes::AddToBuildList("Start", [] {});
  // The string is captured by value because the builder runs on a later load, when this function's
  // locals are gone.
  Scenes::AddToBuildList("Locations/Lobby", [managers] {
    // The identity matches the record that the first test ships for Lobby, number 5. The box is
    // built here only along with the unshared lift; the other tests get theirs from a shipped
    // record.
    const std::string box = test::ItemYaml({.name = "Box",
                                            .item = "MySaveState: {MyID: {SceneID: 5, OriginalScene: Lobby}, "
                                                    "CurrentScene: Lobby}",
                                            .object = "at: [5, 0]"});
    if (SharedLift) {
      Loader::LoadRoots(test::Compose(fmt::format("children: [{}, {}]", managers, kSharedLift)));
    } else {
      Loader::LoadRoots(test::Compose(fmt::format("children: [{}, {}, {}]", managers, kLift, box)));
    }
  });
  Scenes::AddToBuildList("Locations/Roof", [managers] {
    // Roof builds no box under either lift, so a box found on this floor must have come with the
    // elevator.
    Loader::LoadRoots(test::Compose(fmt::format("children: [{}, {}]", managers, SharedLift ? kSharedLift : kLift)));
  });
  Scenes::AddToBuildList("Locations/TowerElevatorScene", [] {});
}

// The parent at the time of the save decides the scene that a thing is filed under: the elevator's
// while it hangs under the lift, the floor's once it is out.
TEST(ElevatorTravel, WhatStandsInTheElevatorIsFiledWithTheBuildingsElevatorScene) {
  RegisterTower();
  // This record has the identity and the position of the box that Lobby builds, so the record and
  // the object stand for the same thing.
  auto box = std::make_shared<Item::SerializableItem>();
  box->serializableSaveState.IDComponent = IDcomponent("Lobby", 5);
  box->serializableSaveState.CurrentScene = "Lobby";
  box->IsActive = true;
  box->xLocalPos = 5;
  test::ShipScene("Lobby", {box}, 5);
  for (const char* title : {"Roof", "TowerElevatorScene", "SideWalk", "CacheScene"}) test::ShipScene(title, {});
  Scenes::Load("Locations/Lobby");
  test::Step(3);
  ASSERT_EQ(PlaysetPlugin::GetElevatorSceneNameForCurrentScene(), "TowerElevatorScene");
  ASSERT_TRUE(ZellSerialization::SceneHasElevator());

  const Ref<GameObject> item = GameObject::FindInScene("Box");
  ASSERT_TRUE(item);
  item->SetParent(GameObject::FindInScene("Lift"));
  ZellSerialization::Instance()->SaveWorld(true);
  EXPECT_EQ(item->GetComponent<ComponentContainer>()->MySaveState.CurrentScene, "TowerElevatorScene");
  // The box keeps the identity from Lobby although it is filed elsewhere. The same key is
  // therefore looked up in both scenes: found in the elevator's, absent from the floor's, so the
  // record has moved and not been doubled.
  EXPECT_TRUE(PlaysetPlugin::CurrentElevatorScene()->GetOrPopulateActiveStateDict().Contains(IDcomponent("Lobby", 5)));
  EXPECT_FALSE(PlaysetPlugin::CurrentScene()->GetOrPopulateActiveStateDict().Contains(IDcomponent("Lobby", 5)));

  // Without a parent the box is no longer inside the lift, and the next save turns its
  // CurrentScene back to Lobby.
  item->SetParent(nullptr);
  ZellSerialization::Instance()->SaveWorld(true);
  EXPECT_EQ(item->GetComponent<ComponentContainer>()->MySaveState.CurrentScene, "Lobby") << "stepped out again";
}

TEST(ElevatorTravel, ARiderComesOutOfTheElevatorOnTheFloorChosen) {
  SharedLift = true;
  RegisterTower();
  // With the shared lift, Lobby builds no box of its own. This record brings the box with it, and
  // the object made from it is found by the name Box(Clone).
  const auto box = test::MadeThingRecord(
      "test/box", test::ItemYaml({.name = "Box", .item = "ForceTransferableBetweenLocations: true"}), 5, "Lobby");
  const auto lift = test::FixedRecord("TowerElevatorScene", ZellSerialization::ELEVATOR_FLOOR_ID);
  test::ShipScene("Lobby", {box, lift}, 5);
  test::ShipScene("Roof", {lift}, 5);
  test::ShipScene("TowerElevatorScene", {lift}, 5);
  for (const char* title : {"SideWalk", "CacheScene"}) test::ShipScene(title, {});

  Scenes::Load("Locations/Lobby");
  test::Step(3);
  const Ref<GameObject> ridden = GameObject::FindInScene("Box(Clone)");
  ASSERT_TRUE(ridden);
  ridden->SetParent(GameObject::FindInScene("Lift"));
  // The save has to come before the floor changes: it files the box with the elevator's scene,
  // which is where Roof can find it.
  ZellSerialization::Instance()->SaveWorld(false);
  Scenes::Load("Locations/Roof");
  test::Step(3);
  // Looked up afresh, as the object from Lobby belongs to the scene that was left. Its parent must
  // be the lift that Roof built.
  const Ref<GameObject> arrived = GameObject::FindInScene("Box(Clone)");
  ASSERT_TRUE(arrived) << "the box rode along";
  EXPECT_EQ(arrived->Parent(), GameObject::FindInScene("Lift"));
}

// A made thing's parts ride along with it: filed in the elevator's scene, they come back with it on the floor chosen,
// also after a restart.
TEST(ElevatorTravel, TheRidersPartsRideAlongAndComeBackAfterARestart) {
  SharedLift = true;
  RegisterTower();
  const auto box = test::MadeThingRecord("test/box",
                                         test::ItemYaml({.name = "Box",
                                                         .item = "ForceTransferableBetweenLocations: true",
                                                         .children = "{name: Lid, ComponentContainer: {}}"}),
                                         5, "Lobby");
  const IDcomponent lidId(ZellSerialization::INSTANTIATED, 6);
  // The box's record lists the identity of its part, which ties the lid's own record, shipped
  // beside it, to the box.
  box->Hierarchy = {lidId};
  const auto lidRecord = std::make_shared<SerializableInternalCC>();
  lidRecord->serializableSaveState.IDComponent = lidId;
  lidRecord->serializableSaveState.CurrentScene = "Lobby";
  const auto lift = test::FixedRecord("TowerElevatorScene", ZellSerialization::ELEVATOR_FLOOR_ID);
  test::ShipScene("Lobby", {box, lidRecord, lift}, 6);
  test::ShipScene("Roof", {lift}, 6);
  test::ShipScene("TowerElevatorScene", {lift}, 6);
  for (const char* title : {"SideWalk", "CacheScene"}) test::ShipScene(title, {});
  // Searches the scene on each call, because a load replaces the objects and an earlier result
  // would be out of date. It gives null when no box is there, which the assertions use.
  const auto lid = [] {
    const Ref<GameObject> rider = GameObject::FindInScene("Box(Clone)");
    return rider ? rider->Find("Lid")->GetComponent<ComponentContainer>() : nullptr;
  };

  Scenes::Load("Locations/Lobby");
  test::Step(3);
  ASSERT_TRUE(lid());
  // The lid's parent is the box, so the box goes into the lift and the lid only follows as its
  // child. The lid's CurrentScene must change all the same.
  lid()->GetObject()->Parent()->SetParent(GameObject::FindInScene("Lift"));
  ZellSerialization::Instance()->SaveWorld(false);
  EXPECT_EQ(lid()->MySaveState.CurrentScene, "TowerElevatorScene");
  // The first pass rides from Lobby to Roof within one run. The second saves on Roof, leaves for
  // Start and forgets the run before Roof is loaded again, so the box and lid have to come back
  // from what was saved.
  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted);
    if (restarted) {
      ZellSerialization::Instance()->SaveWorld(false);
      Scenes::Load("Start");
      test::Step(3);
      test::ForgetTheRun();
    }
    Scenes::Load("Locations/Roof");
    test::Step(3);
    ASSERT_TRUE(lid()) << "the box rode along";
    EXPECT_EQ(lid()->GetObject()->Parent()->Parent(), GameObject::FindInScene("Lift"));
    ASSERT_TRUE(lid()->MySICC);
    // The lid must be joined to its old record under number 6; a lid with a new identity would
    // fail here.
    EXPECT_EQ(lid()->MySICC->ID(), lidId);
    EXPECT_EQ(lid()->MySaveState.CurrentScene, "TowerElevatorScene");
  }
}

}  // namespace
}  // namespace kivo
