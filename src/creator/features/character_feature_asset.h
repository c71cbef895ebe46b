#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "creator/features/feature_categories.h"
#include "engine/scene/asset.h"

namespace kivo {

class MeshAnimationAsset;

/// Where the creator offers a feature.
struct FeatureMetadata {
  bool IsAvailableInCharacterCreator = true;
  bool IsAvailableForBabies = true;
  bool IsAvailableForAdults = true;
};

/// One look of one part of a character: a pair of eyes, a nose, an arm.
class CharacterFeatureAsset : public Asset {
 public:
  /// Tells features apart by id. Serves a hash set as both its hash and its equality.
  struct IdEqualityComparer {
    static bool Equals(const Ref<CharacterFeatureAsset>& x, const Ref<CharacterFeatureAsset>& y);
    static int GetHashCode(const Ref<CharacterFeatureAsset>& asset) { return asset->ID; }

    bool operator()(const Ref<CharacterFeatureAsset>& x, const Ref<CharacterFeatureAsset>& y) const {
      return Equals(x, y);
    }
    std::size_t operator()(const Ref<CharacterFeatureAsset>& asset) const { return GetHashCode(asset); }
  };

  /// Stored in save files: never change or reuse one.
  int ID = 0;
  CharacterFeatureCategoryEnum Category = CharacterFeatureCategoryEnum::Blush;
  Ref<MeshAnimationAsset> FrontAnimation;
  Ref<MeshAnimationAsset> BackAnimation;
  bool NewlyCreated = false;
  FeatureMetadata Metadata;

  virtual std::string GetSubcategoryString() const { return ""; }
};

/// A haircut or a beard.
class CharacterFeatureHairAsset : public CharacterFeatureAsset {
 public:
  CharacterHairCategoryEnum HairCategory = CharacterHairCategoryEnum::Short;
  bool CanDye = true;
  bool HidesEars = false;

  std::string GetSubcategoryString() const override;
};

/// A garment, as the creator offers it.
class CharacterFeatureClothesAsset : public CharacterFeatureAsset {
 public:
  KivoPrefabReference PrefabReference;
  CharacterClothesCategoryEnum ClothesCategory = CharacterClothesCategoryEnum::Cold;
  Ref<MeshAnimationAsset> LeftSleeveAnimation;
  Ref<MeshAnimationAsset> LeftPantAnimation;
  Ref<MeshAnimationAsset> RightSleeveAnimation;
  Ref<MeshAnimationAsset> RightPantAnimation;
  Ref<MeshAnimationAsset> HangingAnimation;

  std::string GetSubcategoryString() const override;
};

/// A hat or a mask, as the creator offers it.
class CharacterFeatureItemAsset : public CharacterFeatureAsset {
 public:
  KivoPrefabReference PrefabReference;
  CharacterItemCategoryEnum ItemCategory = CharacterItemCategoryEnum::None;

  std::string GetSubcategoryString() const override;
};

}  // namespace kivo
