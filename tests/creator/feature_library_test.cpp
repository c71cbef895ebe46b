/*
 * Tests how the feature library finds and orders its assets, and how drop targets decide which of
 * them a point hits. The library tests start from one small resource whose list order matters,
 * since the earlier entry wins when an ID or a name occurs twice. The drop target tests build
 * objects in a scene and ask TryGetHitTargets, which looks at all targets of the scene and refills
 * the caller's list.
 */
#include <gtest/gtest.h>

#include "creator/features/character_feature_asset.h"
#include "creator/features/character_feature_drag_drop_target.h"
#include "creator/features/character_feature_library.h"
#include "creator/features/character_features_sort_order.h"
#include "engine/data/resources.h"
#include "support/scene_fixture.h"
#include "world/collision/collision_area.h"

namespace kivo {
namespace {

// Long012 comes first as a nose, then as hair; ids 5 and 6 clash.
constexpr const char* kLibrary = R"(
CharacterFeatureLibrary:
  CharacterFeatures: [noses/Long012, hair/Long012, hair/Short007, hats/Cap]
  ColorSwatches:
    - {AvatarColorSwatch: {ID: 3, Category: Hair}}
)";

// Adds the four assets before the library that names them, then asks for the shared instance.
// GetAllCharacterFeatures gives them in list order, IDs 5, 6, 7 and 5, and the sorting test relies
// on these positions.
Ref<CharacterFeatureLibrary> Library() {
  test::AddResource("noses/Long012", "CharacterFeatureAsset: {ID: 5, Category: Nose}");
  test::AddResource("hair/Long012", "CharacterFeatureHairAsset: {ID: 6, HairCategory: Long}");
  test::AddResource("hair/Short007", "CharacterFeatureHairAsset: {ID: 7, HairCategory: Short}");
  test::AddResource("hats/Cap", "CharacterFeatureItemAsset: {ID: 5, ItemCategory: Trucker}");
  test::AddResource(CharacterFeatureLibrary::RESOURCE_PATH, kLibrary);
  return CharacterFeatureLibrary::GetSharedInstance();
}

TEST(FeatureLibrary, FindsByIdAndByNameAsTheCreatorExpects) {
  const Ref<CharacterFeatureLibrary> library = Library();
  EXPECT_EQ(library->GetCharacterFeature(5)->Name(), "Long012") << "the earlier of two with one id wins";
  EXPECT_EQ(library->GetCharacterFeature(7)->GetSubcategoryString(), "Short");
  EXPECT_FALSE(library->GetCharacterFeature(8));
  EXPECT_TRUE(library->GetColorSwatch(3));
  EXPECT_FALSE(library->GetColorSwatch(4));

  // The number is padded to three digits, so Long and 12 look for the name Long012. The first
  // asset of that name is the nose, and the search does not go on to the hair behind it.
  EXPECT_FALSE(library->GetCharacterFeatureHair(HairManager::Style::Long, 12)) << "the first Long012 is no hair";
  EXPECT_EQ(library->GetCharacterFeatureHair(HairManager::Style::Short, 7)->ID, 7);
  EXPECT_FALSE(library->GetCharacterFeatureHair(HairManager::Style::Short, 1234));

  // Known only after a rebuild.
  test::AddResource("new", "CharacterFeatureAsset: {ID: 40}");
  const Ref<CharacterFeatureAsset> added = Resources::Load<CharacterFeatureAsset>("new");
  // Adding puts the asset in the library but not in the lookup by ID, so 40 stays unknown until
  // RebuildGUIDLookup has run.
  library->AddCharacterFeature(added);
  EXPECT_TRUE(added->NewlyCreated);
  EXPECT_FALSE(library->GetCharacterFeature(40));
  library->RebuildGUIDLookup();
  EXPECT_EQ(library->GetCharacterFeature(40), added);
  const int fresh = library->GenerateUniqueID();
  // Generated IDs keep out of -9 to 9 and must not belong to a feature that the library knows.
  EXPECT_TRUE(fresh <= -10 || fresh >= 10);
  EXPECT_FALSE(library->GetCharacterFeature(fresh));
}

TEST(FeatureLibrary, ComparesAndSortsById) {
  const Ref<CharacterFeatureLibrary> library = Library();
  const auto& all = library->GetAllCharacterFeatures();
  using Equality = CharacterFeatureAsset::IdEqualityComparer;
  EXPECT_TRUE(Equality::Equals(nullptr, nullptr));
  EXPECT_FALSE(Equality::Equals(all[0], nullptr));
  // The nose and the cap are different assets of different classes, but both have ID 5, and the
  // comparer looks at nothing else.
  EXPECT_TRUE(Equality::Equals(all[0], all[3]));
  EXPECT_FALSE(Equality::Equals(all[0], all[1]));

  CharacterFeaturesSortOrder order;
  // The position in this list is the rank: 7 comes before 6, although its number is higher. ID 5
  // is not listed, so it goes behind both, and two assets with ID 5 compare as equal.
  order.sortOrder = {7, 6};
  EXPECT_LT(order.SortComparer(all[2], all[1]), 0);
  EXPECT_GT(order.SortComparer(all[0], all[1]), 0) << "unlisted ones come last";
  EXPECT_EQ(order.SortComparer(all[0], all[3]), 0);

  EXPECT_FALSE(IsLimb(CharacterFeatureCategoryEnum::ArmLeftAccessory));
  EXPECT_FALSE(IsLimb(CharacterFeatureCategoryEnum::Torso));
  EXPECT_TRUE(IsLimb(CharacterFeatureCategoryEnum::LegRight));
}

TEST(FeatureDropTargets, TakeTheirCategoryFromTheirNameAndAreHitNearestFirst) {
  // Both targets are set to a category that differs from their name. Nose is the name of a
  // category and overrides Hair; NoseTip is not, so Mouth stays.
  test::AddObjects(R"(
- {name: Nose, at: [0, 0], CharacterFeatureDragDropTarget: {characterFeatureCategory: Hair}}
- {name: NoseTip, at: [0.4, 0], CharacterFeatureDragDropTarget: {characterFeatureCategory: Mouth}}
)");
  const Ref<CharacterFeatureDragDropTarget> nose = test::ComponentAt<CharacterFeatureDragDropTarget>("Nose");
  const Ref<CharacterFeatureDragDropTarget> tip = test::ComponentAt<CharacterFeatureDragDropTarget>("NoseTip");
  EXPECT_EQ(nose->GetCharacterFeatureCategory(), CharacterFeatureCategoryEnum::Nose);
  EXPECT_EQ(tip->GetCharacterFeatureCategory(), CharacterFeatureCategoryEnum::Mouth);
  EXPECT_EQ(nose->GetArea()->AreaName, "DragDropHitArea");

  List<Ref<CharacterFeatureDragDropTarget>> hits;
  // The point is 0.1 from the tip and 0.3 from the nose. Both areas contain it, and the nearer tip
  // comes first although it was created second.
  ASSERT_TRUE(CharacterFeatureDragDropTarget::TryGetHitTargets({0.3f, 0}, hits));
  ASSERT_EQ(hits.Count(), 2);
  EXPECT_EQ(hits[0], tip);
  // A miss empties the list, so hits of the call before cannot be taken for new ones.
  EXPECT_FALSE(CharacterFeatureDragDropTarget::TryGetHitTargets({3, 3}, hits));
  EXPECT_TRUE(hits.empty());
  tip->GetObject()->SetActive(false);
  ASSERT_TRUE(CharacterFeatureDragDropTarget::TryGetHitTargets({0.3f, 0}, hits));
  EXPECT_EQ(hits.Count(), 1);
}

TEST(FeatureDropTargets, EachHasItsOwnAreaAndThoseThatFollowTheArtMeasureItWhenADropIsTested) {
  // A head that takes hats too, and a right arm drawn mirrored, whose art is not there yet.
  test::AddObjects(R"(
- {name: Head, at: [0, 0]}
- name: RightArm
  at: [4, 0]
  scale: [-1, 1]
  children: [{name: Art, active: false, MeshFilter: {SharedMesh: creator/palette/drag_quad}, MeshRenderer: {}}]
)");
  const Ref<GameObject> head = test::ObjectAt("Head");
  const Ref<CharacterFeatureDragDropTarget> face = head->AddComponent<CharacterFeatureDragDropTarget>();
  const Ref<CharacterFeatureDragDropTarget> hat = head->AddComponent<CharacterFeatureDragDropTarget>();
  face->SetCharacterFeatureCategory(CharacterFeatureCategoryEnum::Head);
  hat->SetCharacterFeatureCategory(CharacterFeatureCategoryEnum::Hat);
  ASSERT_NE(face->GetArea(), hat->GetArea());
  // The hat's box reaches 1 to each side and holds the point (0.5, 0.5); the face's box is empty.
  // With one shared area the second SetSize would have wiped out the first.
  hat->GetArea()->SetSize({2, 2});
  face->GetArea()->SetSize({0, 0});
  List<Ref<CharacterFeatureDragDropTarget>> hits;
  ASSERT_TRUE(CharacterFeatureDragDropTarget::TryGetHitTargets({0.5f, 0.5f}, hits));
  EXPECT_EQ(hits, List<Ref<CharacterFeatureDragDropTarget>>{hat}) << "the head's empty box takes no hat away";

  const Ref<CharacterFeatureDragDropTarget> arm =
      test::ObjectAt("RightArm")->AddComponent<CharacterFeatureDragDropTarget>();
  arm->SetCharacterFeatureCategory(CharacterFeatureCategoryEnum::ArmRight);
  arm->SetAreaMatchesBounds(true);
  // With the box set to nothing, a later hit can only come from measuring the art.
  arm->GetArea()->SetSize({0, 0});
  EXPECT_FALSE(CharacterFeatureDragDropTarget::TryGetHitTargets({4, 0}, hits)) << "nothing shown, nothing to hit";
  // No call tells the target that the art has appeared. The next hit test has to measure it again
  // by itself.
  test::ObjectAt("RightArm/Art")->SetActive(true);
  ASSERT_TRUE(CharacterFeatureDragDropTarget::TryGetHitTargets({4.2f, 0.1f}, hits));
  EXPECT_EQ(hits, List<Ref<CharacterFeatureDragDropTarget>>{arm});
  // The arm is scaled by -1 across, which swaps the left and right edges of the art. Taken over as
  // they are, they would give a negative width.
  EXPECT_GT(arm->GetArea()->BoxTestRect.Size.x, 0) << "a mirrored part's box is turned the right way round";
  EXPECT_FALSE(CharacterFeatureDragDropTarget::TryGetHitTargets({5, 0}, hits));
}

}  // namespace
}  // namespace kivo
