#include <gtest/gtest.h>

#include "characters/test_wearer.h"
#include "core/objects/component_container.h"
#include "engine/scene/scenes.h"
#include "save_world.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

std::string Thing(const std::string& name, int id, float x) {
  return fmt::format(
      "{{name: {}, at: [{}, 0], CollisionArea: {{BoxTestRect: [0, 0, 1, 1]}}, ComponentContainer: {{MySaveState: "
      "{{MyID: {{SceneID: {}, OriginalScene: Place}}, CurrentScene: Place}}, DepthSorting: {{SortingType: Base, "
      "SortArea: .}}}}}}",
      name, x, id);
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
    Build({{"Table", 1, -3}, {"Box", 2, 0}});
    for (const char* title : {"Other", "SideWalk", "CacheScene"}) test::ShipScene(title, {});
  }

  struct Fixed {
    std::string name;
    int id;
    float x;
  };

  /// The place's objects and its shipped file, as a build of the game has them.
  static void Build(const List<Fixed>& things) {
    test::PlaceObjects =
        "[{name: Managers, UniqueIDcounter: {}, LoadWorldHandler: {}, PoolObjectInstantiator: {characterPool: "
        "test/character_pool, clothesPool: test/clothes_pool}}, {name: Package, ResourcePackageGeneral: {}}";
    List<RecordPtr> shipped;
    for (const Fixed& thing : things) {
      test::PlaceObjects += ", " + Thing(thing.name, thing.id, thing.x);
      shipped.Add(test::FixedRecord("Place", thing.id, thing.x));
    }
    test::PlaceObjects += "]";
    test::ShipScene("Place", shipped, things.Count());
  }

  static void Go(const char* title) {
    Scenes::Load(title);
    test::Step(3);
    ASSERT_EQ(Scenes::ActiveTitle(), title);
  }

  /// As a door does before it leaves.
  static void Leave() { ZellSerialization::Instance()->SaveWorld(false); }

  static void Restart() {
    Go("Other");
    test::ForgetTheRun();
  }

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
  Find("Box")->SetLocalPosition({1, 0.5f, 0});
  Leave();
  Go("Other");
  Go("Place");
  ASSERT_EQ(Find("Box")->Parent(), Find("Table"));
  EXPECT_EQ(Find("Box")->LocalPosition().x, 1);

  Find("Box")->SetParent(nullptr);
  Find("Box")->SetLocalPosition({6, 0, 0});
  ZellSerialization::Instance()->SaveWorld(true);
  EXPECT_EQ(Find("Box")->Parent(), nullptr) << "a pause keeps the place as it is";
  Restart();
  Go("Place");
  EXPECT_EQ(Find("Box")->Parent(), nullptr);
  EXPECT_EQ(Find("Box")->LocalPosition().x, 6);
}

TEST_F(WorldLoad, AFixedObjectThatAnUpdateAddedStartsAsShipped) {
  Go("Place");
  Find("Box")->SetLocalPosition({5, 0, 0});
  Leave();
  Build({{"Table", 1, -3}, {"Box", 2, 0}, {"Lamp", 3, 7}});
  Restart();
  test::ExpectLog("It starts as shipped");
  Go("Place");
  ASSERT_TRUE(Find("Lamp"));
  EXPECT_EQ(Find("Lamp")->LocalPosition().x, 7);
  EXPECT_EQ(Find("Box")->LocalPosition().x, 5) << "the player's things stay where she put them";

  Find("Lamp")->SetLocalPosition({8, 0, 0});
  Leave();
  Restart();
  Go("Place");
  EXPECT_EQ(Find("Lamp")->LocalPosition().x, 8) << "from then on it is saved like the rest";
}

TEST_F(WorldLoad, AThingOnAFixedObjectThatAnUpdateRemovedStaysWhereItWas) {
  Go("Place");
  Find("Box")->SetParent(Find("Table"));
  Find("Box")->SetLocalPosition({1, 0.5f, 0});
  Leave();
  Build({{"Box", 2, 0}});
  Restart();
  test::ExpectLog("Expected a parent for");
  Go("Place");
  ASSERT_TRUE(Find("Box"));
  EXPECT_EQ(Find("Box")->Parent(), nullptr);
  EXPECT_EQ(Find("Box")->Position().x, -2) << "where it stood when the table was there";
  Leave();
  Restart();
  Go("Place");
  EXPECT_EQ(Find("Box")->Position().x, -2);
}

}  // namespace
}  // namespace kivo
