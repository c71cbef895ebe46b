/*
 * Registers the feature assets' fields with the data system, compares features by id and names
 * their subcategories. Each derived kind returns the enumerator name of its own category, while
 * the base kind has an empty string, so renaming an enumerator changes the text that callers see.
 */
#include "creator/features/character_feature_asset.h"

#include "engine/base/enum_name.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animation_asset.h"

namespace kivo {

REGISTER_STRUCT(FeatureMetadata, IsAvailableInCharacterCreator, IsAvailableForBabies, IsAvailableForAdults);
REGISTER_ASSET(CharacterFeatureAsset, Asset, ID, Category, FrontAnimation, BackAnimation, NewlyCreated, Metadata);
REGISTER_ASSET(CharacterFeatureHairAsset, CharacterFeatureAsset, HairCategory, CanDye, HidesEars);
REGISTER_ASSET(CharacterFeatureClothesAsset, CharacterFeatureAsset, PrefabReference, ClothesCategory,
               LeftSleeveAnimation, LeftPantAnimation, RightSleeveAnimation, RightPantAnimation, HangingAnimation);
REGISTER_ASSET(CharacterFeatureItemAsset, CharacterFeatureAsset, PrefabReference, ItemCategory);

bool CharacterFeatureAsset::IdEqualityComparer::Equals(const Ref<CharacterFeatureAsset>& x,
                                                       const Ref<CharacterFeatureAsset>& y) {
  // Two nulls are equal, and a null never equals a feature. Otherwise the ID alone decides: two
  // separate assets with ID 12 are equal whatever else they hold.
  if (!x || !y) return !x && !y;
  return x->ID == y->ID;
}

std::string CharacterFeatureHairAsset::GetSubcategoryString() const { return EnumName(HairCategory); }

std::string CharacterFeatureClothesAsset::GetSubcategoryString() const { return EnumName(ClothesCategory); }

std::string CharacterFeatureItemAsset::GetSubcategoryString() const { return EnumName(ItemCategory); }

}  // namespace kivo
