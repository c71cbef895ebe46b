#include <gtest/gtest.h>

#include "characters/limbs/walking.h"
#include "characters/pools/character_pool.h"
#include "characters/pools/clothes_pool.h"
#include "characters/spots/clothing_spot.h"
#include "characters/test_wearer.h"
#include "core/items/test_items.h"
#include "engine/data/loader.h"
#include "engine/scene/scenes.h"
#include "scenes/records/saved_parts.h"
#include "scenes/records/serializable_base_cc.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_destroyer.h"
#include "scenes/world/zell_serialization.h"
#include "support/scene_fixture.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

/// A location with both pools, where a returned body is saved.
class PoolReturnInAPlace : public testing::Test {
 protected:
  PoolReturnInAPlace() {
    test::AddTestProduct("Start, Locations/Place");
    test::AddResource("Data/Character/CharacterFeatureHub", "{CharacterFeatureHub: {items: []}}");
    test::AddResource("Data/PrefabPathLookup", "{PrefabPathLookup: {}}");
    test::AddResource("test/blank_character", test::WearerYaml("Blank", "[0, 0]", ", MySaveState: {}"));
    test::AddResource(
        "test/blank_garment",
        test::ItemYaml({.name = "Blank",
                        .item = "ClothingComponent: {Enabled: true}",
                        .children = "{name: Folds, ItemAnimator: {}}, {name: Pocket, Container: {Owner: ..}}"}));
    test::AddResource("test/character_pool", "CharacterPool: {CharacterBlueprint: test/blank_character}");
    test::AddResource("test/clothes_pool", "ClothesPool: {clothesBlueprint: test/blank_garment}");
    Scenes::AddToBuildList("Boot", [] {});
    Scenes::AddToBuildList("Start", [] {});
    Scenes::AddToBuildList("Locations/Place", [] {
      Loader::LoadRoots(test::Compose(
          "children: [{name: Managers, UniqueIDcounter: {}, LoadWorldHandler: {}, PoolObjectInstantiator: "
          "{characterPool: test/character_pool, clothesPool: test/clothes_pool}}, {name: Package, "
          "ResourcePackageGeneral: {}}]"));
    });
    Scenes::Load("Locations/Place");
    test::Step(3);
    PooledCharacter ann;
    ann.PrefabPath = "test/ann";
    ann.Name = "ann";
    CharacterPool::Instance()->PopulatePoolRegistry({ann});
  }

  /// A garment as a character record puts one on at load: its own template's, and not saved on its own.
  static Ref<Item> DressedAtLoad(const Ref<Character>& wearer) {
    const Ref<Item> garment =
        test::AddItem({.name = "Overalls",
                       .item = "ClothingComponent: {Enabled: true}",
                       .children = "{name: Folds, ItemAnimator: {}}, {name: Pocket, Container: {Owner: ..}}"});
    test::Step();
    garment->ClothingComponent.IsWorn = true;
    garment->DepthSorting.AttachToParentDepthSorter(wearer->MyClothingSpot->GetObject(), false, -1);
    garment->MySaveState.ignoreSerialize = true;
    garment->MySaveState.MyID = IDcomponent("Place", 40);
    garment->MySaveState.CurrentScene = "Place";
    test::Step();
    return garment;
  }
};

TEST_F(PoolReturnInAPlace, ClothesPutOnAtLoadGoToTheClothesPoolAndTheNextWearerOfThatBodySavesHers) {
  const Ref<CharacterPool> pool = CharacterPool::Instance();
  const Ref<Character> ann = pool->GetCharacter("test/ann")->GetComponent<Character>();
  const Ref<Item> overalls = DressedAtLoad(ann);
  ASSERT_EQ(overalls->GetObject()->Root(), ann->GetObject());
  const Ref<ComponentContainer> folds = overalls->GetObject()->Find("Folds")->GetComponent<ComponentContainer>();

  // Filed already in this save, as the street view's chunk switch finds it: saving it again files nothing below it.
  EnsureRecord(overalls)->HasUpdatedSceneAndSidewalkCategory = true;
  // The garment's folds are a part of it, and its record is gone once it is parked.
  EXPECT_NO_THROW(pool->ReturnCharacter(ann, false, true));
  const Ref<ClothesPool> clothes = ClothesPool::Instance();
  EXPECT_EQ(overalls->GetObject()->Parent(), clothes->ClothesTransform);
  EXPECT_EQ(ann->GetObject()->Parent(), pool->CharacterTransform);
  // Saved whole, so that she wears them again when her record brings her back.
  const StateDict& place = PlaysetPlugin::CurrentScene()->GetOrPopulateActiveStateDict();
  EXPECT_TRUE(place.Contains(IDcomponent("Place", 40)));
  EXPECT_TRUE(place.Contains(folds->ID()));

  // A worn garment's record brings this body back by its name.
  EXPECT_EQ(clothes->GetClothes("test/" + overalls->Name()), overalls->GetObject());
  EXPECT_FALSE(overalls->MySaveState.ignoreSerialize);
}

TEST_F(PoolReturnInAPlace, AThingInThePocketOfClothesPutOnAtLoadHasTheGarmentSavedWithIt) {
  const Ref<Character> ann = CharacterPool::Instance()->GetCharacter("test/ann")->GetComponent<Character>();
  const Ref<Item> overalls = DressedAtLoad(ann);
  const Ref<GameObject> pocket = overalls->GetObject()->Find("Pocket");
  const ComponentContainer& pocket_part = *pocket->GetComponent<ComponentContainer>();
  PlaysetScene* place = PlaysetPlugin::CurrentScene();
  const StateDict& saved = place->GetOrPopulateActiveStateDict();

  // Left out as long as nothing of the player's is in it.
  ZellSerialization::SerializeComponentContainersInScene(place);
  EXPECT_FALSE(saved.Contains(overalls->ID()));

  // A pause saves what rests in the pocket, and the parent that its record names.
  const Ref<Item> crayon = test::AddItem({.name = "Crayon"});
  test::Step();
  crayon->GetObject()->SetParent(pocket);
  ZellSerialization::SerializeComponentContainersInScene(place);
  const auto record = saved.Get<SerializableBaseCC>(crayon->ID());
  ASSERT_TRUE(record);
  ASSERT_TRUE(record->GetParentID());
  EXPECT_EQ(*record->GetParentID(), pocket_part.ID());
  EXPECT_TRUE(saved.Contains(overalls->ID()));
  EXPECT_FALSE(overalls->MySaveState.ignoreSerialize);
}

TEST_F(PoolReturnInAPlace, APooledBodyKeepsNoRecordAfterWhatItCarriesIsSaved) {
  const Ref<CharacterPool> pool = CharacterPool::Instance();
  const Ref<Character> ann = pool->GetCharacter("test/ann")->GetComponent<Character>();
  ann->MySaveState.MyID = IDcomponent("Place", 41);
  ann->MySaveState.CurrentScene = "Place";
  const Ref<Item> cup = test::AddItem({.name = "Cup"});
  test::Step();
  cup->DepthSorting.AttachToParentDepthSorter(ann->MyClothingSpot->GetObject(), false, -1);
  test::Step();
  ASSERT_EQ(cup->GetObject()->Root(), ann->GetObject());

  pool->ReturnCharacter(ann, false, true);
  // Filing the cup asks for its carrier's place, and must not leave the parked body a blank record that any surface
  // or puzzle still holding it would read.
  EXPECT_FALSE(ann->MySICC);
  const StateDict& place = PlaysetPlugin::CurrentScene()->GetOrPopulateActiveStateDict();
  const auto record = place.Get<SerializableBaseCC>(cup->ID());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->serializableSaveState.CurrentScene, "Place");
  EXPECT_TRUE(place.Contains(IDcomponent("Place", 41)));
}

TEST_F(PoolReturnInAPlace, ABodyThatWalkedInTheParadeComesBackWithTheOrdinaryGait) {
  const Ref<CharacterPool> pool = CharacterPool::Instance();
  const Ref<Character> ann = pool->GetCharacter("test/ann")->GetComponent<Character>();
  const auto gait = [](const Walking& walking) {
    return fmt::format("{} {} {}", walking.WalkSpeed, walking.WalkStepLengthMin, walking.WalkStepLengthMax);
  };
  ann->SetupForStartMenu(true);
  ann->WalkingComponent.WalkSpeed = 3;
  ASSERT_NE(gait(ann->WalkingComponent), gait(Walking()));
  ASSERT_NE(ann->FloatRotationMultiplier, 1) << "a swimmer rocks more";

  pool->ReturnCharacter(ann, false, true);
  EXPECT_EQ(gait(ann->WalkingComponent), gait(Walking()));
  EXPECT_EQ(ann->FloatRotationMultiplier, 1);
  EXPECT_EQ(ann->WalkingComponent.WalkSpeed, Walking::kDefaultWalkSpeed);
  EXPECT_FALSE(ann->TouchParser->TouchBusy);
}

TEST_F(PoolReturnInAPlace, WhatLeftAPresentKeepsItsRecordWhenThePaperGoesAndIsSavedWithTheCharacterHoldingIt) {
  const Ref<CharacterPool> pool = CharacterPool::Instance();
  const Ref<Character> ann = pool->GetCharacter("test/ann")->GetComponent<Character>();
  ann->MySaveState.MyID = IDcomponent("Place", 41);
  ann->MySaveState.CurrentScene = "Place";
  // A paper goes in the frame after its unwrapping.
  test::AddObjects("{name: Updater, BehaviourUpdater: {}}");
  // Each with ids of its own, and loaded, as the world's load leaves what it places.
  int ids = 60;
  const auto identify = [&](const Ref<Item>& item) {
    for (const Ref<ComponentContainer>& each : item->GetComponentsInChildren<ComponentContainer>()) {
      each->MySaveState.MyID = IDcomponent("Place", ids++);
      each->LoadedThis = ComponentContainer::LoadType::LOADED;
    }
    return item;
  };
  const auto wrapped = [&](std::string_view name) {
    const Ref<Item> paper = identify(test::AddItem({.name = "Paper", .item = "WrappingComponent: {Enabled: true}"}));
    // Handed out by a spawner, so that its record goes to the cache when it is trashed.
    const Ref<Item> ball = identify(test::AddItem({.name = name, .children = "{name: Shine, ItemAnimator: {}}"}));
    ball->MySaveState.SpawnedFrom = IDcomponent("Place", 50);
    test::Step();
    ball->DepthSorting.AttachToParentDepthSorter(paper->GetObject(), false, -1);
    paper->WrappingComponent.SetContainedItem(ball->GetObject());
    ball->GetObject()->SetActive(false);
    return std::pair{paper, ball};
  };
  const auto [paper, ball] = wrapped("Ball");
  const auto [box, kept] = wrapped("Kept");
  test::Step();
  // A pause saves each paper with what it holds, and lets the next save capture them again.
  PlaysetScene* scene = PlaysetPlugin::CurrentScene();
  for (const Ref<ComponentContainer>& saved : ZellSerialization::SerializeComponentContainersInScene(scene)) {
    saved->MySICC->ClearSaveFlags();
  }
  const StateDict& place = scene->GetOrPopulateActiveStateDict();
  ASSERT_TRUE(place.Contains(paper->ID()));
  ASSERT_TRUE(place.Contains(ball->ID()));
  const IDcomponent ball_id = ball->ID(), kept_id = kept->ID();
  const IDcomponent shine = ball->GetObject()->Find("Shine")->GetComponent<ComponentContainer>()->ID();

  // Unwrapped, the ball goes into her hand, and its paper goes the next frame.
  ASSERT_TRUE(paper->WrappingComponent.UnWrap());
  ball->DepthSorting.AttachToParentDepthSorter(ann->MyClothingSpot->GetObject(), false, -1);
  // What is still in its paper goes with it.
  ZellDestroyer::Destroy(box->GetObject());
  test::Step(2);
  ASSERT_FALSE(paper);
  EXPECT_FALSE(kept);
  EXPECT_FALSE(place.Contains(kept_id));
  EXPECT_TRUE(PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict().Contains(kept_id));
  ASSERT_TRUE(ball);
  EXPECT_FALSE(PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict().Contains(ball_id));

  // The street view's chunk switch parks her, and saves the ball with its part where she stays.
  EXPECT_NO_THROW(pool->ReturnCharacter(ann, false, true));
  const auto record = place.Get<SerializableBaseCC>(ball_id);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->serializableSaveState.CurrentScene, "Place");
  ASSERT_TRUE(place.Contains(shine));
  EXPECT_EQ(place.Get(shine)->serializableSaveState.CurrentScene, "Place");
  EXPECT_FALSE(PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict().Contains(ball_id));
}

}  // namespace
}  // namespace kivo
