/*
 * Builds a lookup for two templates and two scenes, registers it under the path where the shared
 * instance is found, and then asks it from both ends. References turn an identifier into a path
 * and a template, while placed objects are found by scene title and number. The last two tests
 * fill tables by hand and need no registration.
 */
#include <gmock/gmock.h>

#include "core/assets/kivo_prefab_reference.h"
#include "core/assets/prefab_path_lookup.h"
#include "engine/data/resources.h"
#include "engine/scene/game_object.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

/// The lookup that the bake would write for two templates and two scenes.
class PathLookup : public testing::Test {
 protected:
  void SetUp() override {
    test::AddResource("things/cup", "name: cup\n");
    test::AddResource("things/jug", "name: jug\n");
    lookup_->guidLookup = MakeAsset<GUIDPrefabPathLookup>();
    for (const char* path : {"things/cup", "things/jug"}) lookup_->guidLookup->AddTemplate(path);
    for (const char* title : {"Farm", "Home"}) {
      const Ref<ScenePrefabPathLookup> table = MakeAsset<ScenePrefabPathLookup>();
      table->SceneTitle = title;
      // The number 7 is used in both scenes, so a number means something only together with its
      // scene title.
      table->AddPlacedObject(7, "things/cup");
      lookup_->sceneLookups.Add(table);
    }
    Resources::Provide(PrefabPathLookup::RESOURCE_PATH, lookup_);
  }

  Ref<PrefabPathLookup> lookup_ = MakeAsset<PrefabPathLookup>();
};

TEST_F(PathLookup, AReferenceFindsItsTemplateOnceAndFollowsANewIdentifier) {
  const KivoPrefabReference nothing;
  EXPECT_FALSE(nothing.HasReference());
  EXPECT_EQ(nothing.GetPath(), "");
  EXPECT_FALSE(nothing.GetPrefab());

  KivoPrefabReference reference;
  reference.KivoPrefabGUID = PrefabPathLookup::GuidOfPath("things/cup");
  EXPECT_EQ(reference.GetPath(), "things/cup");
  ASSERT_TRUE(reference.GetPrefab());
  EXPECT_EQ(reference.GetPrefab()->Name(), "cup");

  reference.KivoPrefabGUID = PrefabPathLookup::GuidOfPath("things/jug");
  EXPECT_EQ(reference.GetPath(), "things/cup") << "a path found once stays until the template is asked for";
  // GetPrefab goes by the identifier as it is now, not by the remembered path, so the jug comes
  // back although GetPath has just answered with the cup.
  ASSERT_TRUE(reference.GetPrefab());
  EXPECT_EQ(reference.GetPrefab()->Name(), "jug");

  // An identifier can be made for a path that has no template. The miss shows up as a null prefab.
  reference.KivoPrefabGUID = PrefabPathLookup::GuidOfPath("things/gone");
  EXPECT_FALSE(reference.GetPrefab());
}

TEST_F(PathLookup, PlacedThingsAreFoundByTheirSceneAndNumber) {
  const Ref<PrefabPathLookup> lookup = PrefabPathLookup::GetSharedInstance();
  // The unknown titles fall before "Farm", between "Farm" and "Home" and after "Home", so a sorted
  // search that stops at a neighbour without comparing titles would fail here.
  for (const char* title : {"", "Attic", "Garden", "Zoo"}) EXPECT_FALSE(lookup->FindSceneLookup(title)) << title;
  ASSERT_TRUE(lookup->FindSceneLookup("Home"));
  EXPECT_EQ(lookup->GetPath({"Home", 7}), "things/cup");
  EXPECT_EQ(lookup->GetPath({"Home", 8}), "");
  EXPECT_EQ(lookup->GetPath({"Attic", 7}), "");
  EXPECT_EQ(lookup->GetGUID({"Farm", 7}), PrefabPathLookup::GuidOfPath("things/cup"));
  EXPECT_EQ(lookup->GetGUID({"Attic", 7}), "");
}

TEST(PathLookupTables, KeepTheirEntriesSortedAndTheirPathsInUse) {
  ScenePrefabPathLookup table;
  table.Paths = {"A", "B", "C", "D"};
  table.Entries = {{.SceneID = 1, .PrefabPathID = 0}, {.SceneID = 2, .PrefabPathID = 3}};
  // The entries use indices 0 and 3, so "B" and "C" go and "D" moves from index 3 to 1. The entry
  // for number 2 has to be renumbered with it, or GetPath(2) would point past the end.
  table.CleanPaths();
  EXPECT_EQ(table.Paths, List<std::string>({"A", "D"}));
  EXPECT_EQ(table.GetPath(2), "D");
  EXPECT_EQ(table.GetPath(1), "A");

  ScenePrefabPathLookup sorted;
  // The second 3 is a duplicate and adds no entry, which leaves 3, 9 and 12. The cup is stored
  // once as a path although two entries use it.
  for (const uint32_t id : {9u, 3u, 12u, 3u}) sorted.AddPlacedObject(id, id == 12 ? "things/jug" : "things/cup");
  EXPECT_EQ(sorted.Entries.Count(), 3);
  EXPECT_TRUE(std::ranges::is_sorted(sorted.Entries, {}, &PrefabPathLookupEntry::SceneID));
  EXPECT_EQ(sorted.Paths, List<std::string>({"things/cup", "things/jug"}));
}

TEST(PathLookupTables, WriteEachHalfOfAnIdentifierWithItsLeadingZeros) {
  GUIDStruct guid;
  guid.GUIDPart1 = 1;
  guid.GUIDPart2 = 0xABCDEF;
  const Ref<ScenePrefabPathLookup> table = MakeAsset<ScenePrefabPathLookup>();
  table->SceneTitle = "Home";
  table->Paths = {"things/cup"};
  table->Entries = {{.SceneID = 4, .PrefabPathID = 0, .GUID = guid}};
  PrefabPathLookup lookup;
  lookup.sceneLookups = {table};
  // Each half is padded to 16 lower-case hex digits: 1 gives fifteen zeros and a 1, and 0xABCDEF
  // gives ten zeros and abcdef.
  EXPECT_EQ(lookup.GetGUID({"Home", 4}),
            "000000000000000100000000"
            "00abcdef");
}

}  // namespace
}  // namespace kivo
