/*
 * Bakes small worlds of garments and characters and checks the caches that the bake writes for the
 * clothes pool and the character pool. A pool names a blank template, and the garments or
 * characters beside it are described in a cache, so that their values can be read there without
 * the template. The tests write the YAML, run all registered steps, unpack the cache from the
 * output folder and compare its entries with what the templates say.
 */
#include "characters/pools/clothes_pool_cache.h"
#include "characters/test_wearer.h"
#include "engine/base/strings.h"
#include "engine/data/node.h"
#include "support/expected_log.h"
#include "tools/bake/bake_fixture.h"

namespace kivo::bake {
namespace {

using testing::HasSubstr;

/// A garment with one area and one container, as the clothes pool's blank is built.
constexpr std::string_view kBlank = R"(
CollisionArea: {BoxTestRect: [0, 0, 1, 1]}
TouchInputParser: {}
children:
  - {name: Box, Container: {Owner: ..}}
Item:
  DepthSorting: {SortingType: Base, SortArea: .}
  ClothingComponent: {Enabled: true}
)";

class PoolsTest : public BakeFixture {
 protected:
  // The sailor changes two clothing fields and keeps the blank's structure, which the pool
  // requires of its garments.
  void SetUp() override {
    Put("garments/blank.yaml", kBlank);
    Put("garments/sailor.yaml",
        "from: garments/blank\nItem: {ClothingComponent: {ClothesTag: Skeleton, ForBabies: true}}\n");
    Put("pools/clothes.yaml", "ClothesPool: {clothesBlueprint: garments/blank}\n");
  }

  // A new Bake replaces the last one, so Errors tells of the latest run alone and may be called
  // only after a first one.
  bool Bake() { return bake_.emplace(options_).Run(RegisteredSteps()); }
  std::string Errors() const { return Join(bake_->Errors(), "\n"); }
  Node Package(const std::string& file) const { return Node::Unpack(ReadBytes(options_.out / file)); }

  /// Bakes the character pool over a blank body and the characters put beside it: its description of each.
  List<Node> BakeCharacters() {
    Put("characters/blank.yaml", test::WearerYaml("Blank"));
    Put("pools/characters.yaml", "CharacterPool: {CharacterBlueprint: characters/blank}\n");
    // The ASSERT macros return without a value and cannot stand in a function that returns a list.
    // The empty list makes Named return null, and the caller's own assertion then ends the test.
    if (!Bake()) {
      ADD_FAILURE() << Errors();
      return {};
    }
    return Package("resources/Data/Character/CharacterPoolCache.data")
        .At("CharacterPoolCache")
        .At("PooledCharacters")
        .Items();
  }
};

/// The description of the character of that name, or none.
const Node* Named(const List<Node>& characters, std::string_view name) {
  const auto found = std::ranges::find_if(characters, [&](const Node& e) { return e.At("Name").Text() == name; });
  // The pointer reaches into the caller's list, so the list has to stay alive and unchanged while
  // it is used.
  return found == characters.end() ? nullptr : &*found;
}

TEST_F(PoolsTest, DescribesEveryGarmentForTheClothesPool) {
  ASSERT_TRUE(Bake()) << Errors();
  // The package is kept in a variable because the references below point into it.
  const Node cache = Package("resources/Data/Character/ClothesPoolCache.data");
  const Node& entries = cache.At("ClothesPoolCache").At("PooledClothes");
  ASSERT_EQ(entries.Items().Count(), 2);
  // Entry 0 is the blank itself, which is described like any other garment.
  const Node& sailor = entries.Items()[1];
  EXPECT_EQ(sailor.At("PrefabPath").Text(), "garments/sailor");
  EXPECT_EQ(sailor.At("Name").Text(), "sailor");
  EXPECT_EQ(sailor.At("ClothesTag").Text(), "Skeleton");
  EXPECT_TRUE(sailor.At("ForBabies").Bool());
  EXPECT_EQ(sailor.At("AllAreas").Items().Count(), 1);
  // The pool names its cache by resource path, without the resources folder and the file's ending.
  EXPECT_EQ(Package("resources/pools/clothes.data").At("ClothesPool").At("clothesPoolCache").Text(),
            "Data/Character/ClothesPoolCache");
}

TEST_F(PoolsTest, AGarmentBuiltOtherwiseThanTheBlankStopsTheBake) {
  // The pocket adds a second area and a child that the blank does not have.
  Put("garments/odd.yaml", "from: garments/blank\nchildren:\n  - {name: Pocket, CollisionArea: {}}\n");
  EXPECT_FALSE(Bake());
  EXPECT_THAT(Errors(), HasSubstr("garments/odd is not built like the pool's blank garments/blank"));
}

TEST_F(PoolsTest, DescribesEveryCharacterPoseByPoseForTheCharacterPool) {
  Put("characters/ann.yaml",
      "from: characters/blank\nCharacter: {FeatureSet: {HairID: 5}, SkinColor: 804020ff}\n"
      "children:\n  - {name: Face, at: [0.5, 2], angle: 10}\n");
  const List<Node> characters = BakeCharacters();
  const Node* ann = Named(characters, "ann");
  ASSERT_TRUE(ann);
  EXPECT_EQ(ann->At("PrefabPath").Text(), "characters/ann");
  EXPECT_EQ(ann->At("FeatureSet").At("HairID").Int(), 5);
  // The root, Scale, six rig parts, the face with its eyes, and the clothing spot.
  const List<Node>& poses = ann->At("AllChildren").Items();
  ASSERT_EQ(poses.Count(), 11);
  // The entries count from the root at 0 and Scale at 1, with the rig parts at 2 to 7, so the face
  // is number 8 and brings its angle of 10.
  EXPECT_FLOAT_EQ(poses[8].At("LocalEulerAnglesZ").Float(), 10);
}

TEST_F(PoolsTest, ACharacterIsDescribedWithItsClothingSpotsRulesItsStreetCategoryAndItsColours) {
  // A template has not woken, so it has not found its spots yet: the bake looks for them.
  Put("characters/cat.yaml",
      "from: characters/blank\n"
      "Character: {FeatureSet: {NoseColor: 102030ff}, MySaveState: {SideWalkCategory: FantasyCharacters}}\n"
      "children:\n  - {name: Scale, active: false}\n"
      "  - {name: Clothes, ClothingSpot: {DontRenderTag: Skeleton, CanRecieveClothes: false}}\n");
  const List<Node> characters = BakeCharacters();
  // Both are checked before they are dereferenced below.
  ASSERT_TRUE(Named(characters, "cat") && Named(characters, "blank"));
  const Node& cat = *Named(characters, "cat");
  EXPECT_EQ(cat.At("DontRenderTag").Text(), "Skeleton");
  EXPECT_FALSE(cat.At("CanRecieveClothes").Bool());
  EXPECT_EQ(cat.At("SidewalkCategory").Text(), "FantasyCharacters");
  // The colour is given both in the feature set and on the entry itself, and the two must agree.
  EXPECT_EQ(cat.At("NoseColor").Text(), cat.At("FeatureSet").At("NoseColor").Text());
  // Entry 1 is Scale, which the cat's template switches off.
  EXPECT_FALSE(cat.At("AllChildren").Items()[1].At("Enabled").Bool());
  // The blank sets none of this, so its values show that the cat's come from its own template and
  // are not the same for everyone.
  const Node& blank = *Named(characters, "blank");
  EXPECT_TRUE(blank.At("CanRecieveClothes").Bool());
  EXPECT_TRUE(blank.At("AllChildren").Items()[1].At("Enabled").Bool());
}

}  // namespace
}  // namespace kivo::bake
