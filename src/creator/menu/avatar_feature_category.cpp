/*
 * Turns the hub's flat list of features into the list each menu category offers, and registers the
 * menu's data types. A category chooses its kind of filter on the first GetFilter call, and that
 * filter scans the hub on the first GetFeatures call for an age group. The derived filters run the
 * base test first and then narrow it by hair, clothes or item kind. Nothing here refreshes the
 * chosen filter or its lists, so edits to the hub or the category after first use do not reach
 * them.
 */
#include "creator/menu/avatar_feature_category.h"

#include <optional>

#include "core/assets/character_feature_hub.h"
#include "creator/features/character_feature_asset.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_ASSET(AvatarFeatureCategory, Asset, IconSVG, FeatureCategories, ButtonType, ColorCategory, CanReset,
               ShouldShowRandomizationButton, HairCategory, ClothesCategories, ItemCategory);
REGISTER_STRUCT(AvatarMenuNode, Category, AvailableForBabies);
REGISTER_SUBCOMPONENT(AvatarMenuTopNode, AvatarMenuNode, Children);
REGISTER_STRUCT(AvatarMenuGroup, ItemColor, SelectedItemColor, BackgroundColor, Nodes);
REGISTER_ASSET(AvatarFeatureCategoryMenu, Asset, groups);

// The feature must not be null; DoFiltering checks that beforehand. Any age but Baby is judged by
// IsAvailableForAdults, children included.
bool AvatarFeatureFilter::ConsiderFeature(const Ref<CharacterFeatureAsset>& feature, AgeSetting bodyType) const {
  const FeatureMetadata& metadata = feature->Metadata;
  if (!metadata.IsAvailableInCharacterCreator) return false;
  if (bodyType == AgeSetting::Baby ? !metadata.IsAvailableForBabies : !metadata.IsAvailableForAdults) return false;
  return categories.Contains(feature->Category);
}

// ConsiderFeature is virtual, so derived filters reuse this loop with their own test. The result
// keeps the hub's order.
List<Ref<CharacterFeatureAsset>> AvatarFeatureFilter::DoFiltering(AgeSetting bodyType) const {
  List<Ref<CharacterFeatureAsset>> accepted;
  for (const Ref<CharacterFeatureAsset>& feature :
       CharacterFeatureHub::GetSharedInstance()->GetAllCharacterFeatures()) {
    if (feature && ConsiderFeature(feature, bodyType)) accepted.Add(feature);
  }
  return accepted;
}

List<Ref<CharacterFeatureAsset>>& AvatarFeatureFilter::GetFeatures(AgeSetting age) {
  // Acceptance tells only babies from the rest, so one list serves kids, grown-ups and the old.
  std::optional<List<Ref<CharacterFeatureAsset>>>& cache =
      age == AgeSetting::Baby ? filteredBabyFeatures : filteredFeatures;
  // Tests whether the optional is set, not whether the list has entries, so an empty result is
  // also kept and not searched for again.
  if (!cache) cache = DoFiltering(age);
  return *cache;
}

// The base class stores a reference to the list it is given, so the list must outlive the filter;
// the static kCategories does.
AvatarHairFeatureFilter::AvatarHairFeatureFilter(CharacterHairCategoryEnum hairCategory)
    : AvatarFeatureFilter(kCategories), hairCategory(hairCategory) {}

bool AvatarHairFeatureFilter::ConsiderFeature(const Ref<CharacterFeatureAsset>& feature, AgeSetting bodyType) const {
  if (!AvatarFeatureFilter::ConsiderFeature(feature, bodyType)) return false;
  const auto hair = feature.As<CharacterFeatureHairAsset>();
  // The category value alone does not prove the asset's class, so the cast result is tested before
  // its field is read.
  return hair && hair->HairCategory == hairCategory;
}

// Keeps a reference to the caller's list. That holds for GetFilter, where the category owns both
// the list and the filter.
AvatarClothesFeatureFilter::AvatarClothesFeatureFilter(const List<CharacterClothesCategoryEnum>& clothesCategories)
    : AvatarFeatureFilter(kCategories), clothesCategories(clothesCategories) {}

bool AvatarClothesFeatureFilter::ConsiderFeature(const Ref<CharacterFeatureAsset>& feature, AgeSetting bodyType) const {
  if (!AvatarFeatureFilter::ConsiderFeature(feature, bodyType)) return false;
  const auto clothes = feature.As<CharacterFeatureClothesAsset>();
  // An empty clothesCategories accepts nothing; it does not mean every kind.
  return clothes && clothesCategories.Contains(clothes->ClothesCategory);
}

AvatarItemFeatureFilter::AvatarItemFeatureFilter(CharacterItemCategoryEnum itemCategory)
    : AvatarFeatureFilter(kCategories), itemCategory(itemCategory) {}

bool AvatarItemFeatureFilter::ConsiderFeature(const Ref<CharacterFeatureAsset>& feature, AgeSetting bodyType) const {
  if (!AvatarFeatureFilter::ConsiderFeature(feature, bodyType)) return false;
  const auto item = feature.As<CharacterFeatureItemAsset>();
  return item && item->ItemCategory == itemCategory;
}

AvatarFeatureFilter& AvatarFeatureCategory::GetFilter() {
  if (featureFilter) return *featureFilter;
  using Category = CharacterFeatureCategoryEnum;
  // Special filters apply to a single feature category. {Hair} gives the hair filter, while {Hair,
  // Hat} leaves this empty, falls through to the plain filter and ignores HairCategory. An empty
  // list also ends there and offers nothing.
  const std::optional<Category> only =
      FeatureCategories.Count() == 1 ? std::optional(FeatureCategories[0]) : std::nullopt;
  if (only == Category::Hair) {
    featureFilter = std::make_unique<AvatarHairFeatureFilter>(HairCategory);
  } else if (only == Category::Clothes) {
    featureFilter = std::make_unique<AvatarClothesFeatureFilter>(ClothesCategories);
  } else if (only == Category::Hat || only == Category::Mask) {
    featureFilter = std::make_unique<AvatarItemFeatureFilter>(ItemCategory);
  } else {
    featureFilter = std::make_unique<AvatarFeatureFilter>(FeatureCategories);
  }
  return *featureFilter;
}

List<Ref<AvatarFeatureCategory>> AvatarFeatureCategoryMenu::FindAllCategories() const {
  List<Ref<AvatarFeatureCategory>> categories;
  for (const AvatarMenuGroup& group : groups) {
    for (const AvatarMenuTopNode& node : group.Nodes) {
      // Added untested, so an entry without a category puts a null Ref in the result.
      categories.Add(node.Category);
      for (const AvatarMenuNode& child : node.Children) categories.Add(child.Category);
    }
  }
  return categories;
}

}  // namespace kivo
