#pragma once

#include "characters/rig/age_setting.h"
#include "creator/features/feature_categories.h"
#include "creator/palette/avatar_palette_button.h"
#include "engine/math/color.h"
#include "engine/scene/asset.h"
#include "render/vector/svg_mesh_resource.h"

namespace kivo {

class CharacterFeatureAsset;

/// Picks, out of every feature of the hub, those that a category of the creator's menu offers.
class AvatarFeatureFilter {
 public:
  explicit AvatarFeatureFilter(const List<CharacterFeatureCategoryEnum>& categories) : categories(categories) {}
  virtual ~AvatarFeatureFilter() = default;

  /// Whether the feature may be offered to a character of that body type.
  virtual bool ConsiderFeature(const Ref<CharacterFeatureAsset>& feature, AgeSetting bodyType) const;
  /// Made once per age group and kept: one list for babies, one for every other age. Sorting it sorts the cache.
  List<Ref<CharacterFeatureAsset>>& GetFeatures(AgeSetting age);

 protected:
  List<Ref<CharacterFeatureAsset>> DoFiltering(AgeSetting bodyType) const;

  std::optional<List<Ref<CharacterFeatureAsset>>> filteredFeatures;
  std::optional<List<Ref<CharacterFeatureAsset>>> filteredBabyFeatures;
  /// The category's own list.
  const List<CharacterFeatureCategoryEnum>& categories;
};

/// Haircuts of one style.
class AvatarHairFeatureFilter : public AvatarFeatureFilter {
 public:
  explicit AvatarHairFeatureFilter(CharacterHairCategoryEnum hairCategory);
  bool ConsiderFeature(const Ref<CharacterFeatureAsset>& feature, AgeSetting bodyType) const override;

 private:
  static inline const List<CharacterFeatureCategoryEnum> kCategories = {CharacterFeatureCategoryEnum::Hair};
  CharacterHairCategoryEnum hairCategory;
};

/// Garments of some kinds.
class AvatarClothesFeatureFilter : public AvatarFeatureFilter {
 public:
  explicit AvatarClothesFeatureFilter(const List<CharacterClothesCategoryEnum>& clothesCategories);
  bool ConsiderFeature(const Ref<CharacterFeatureAsset>& feature, AgeSetting bodyType) const override;

 private:
  static inline const List<CharacterFeatureCategoryEnum> kCategories = {CharacterFeatureCategoryEnum::Clothes};
  const List<CharacterClothesCategoryEnum>& clothesCategories;
};

/// Hats and masks of one kind, both alike.
class AvatarItemFeatureFilter : public AvatarFeatureFilter {
 public:
  explicit AvatarItemFeatureFilter(CharacterItemCategoryEnum itemCategory);
  bool ConsiderFeature(const Ref<CharacterFeatureAsset>& feature, AgeSetting bodyType) const override;

 private:
  static inline const List<CharacterFeatureCategoryEnum> kCategories = {CharacterFeatureCategoryEnum::Hat,
                                                                        CharacterFeatureCategoryEnum::Mask};
  CharacterItemCategoryEnum itemCategory;
};

/// One entry of the creator's menu: which features it offers, how its palette looks, and which colour it edits.
class AvatarFeatureCategory : public Asset {
 public:
  SVGMeshResource::Reference IconSVG;
  List<CharacterFeatureCategoryEnum> FeatureCategories;
  AvatarPaletteButton::ButtonType ButtonType = AvatarPaletteButton::ButtonType::Simple;
  /// None: the category has no colour picker.
  AvatarColorCategory ColorCategory = AvatarColorCategory::None;
  bool CanReset = false;
  bool ShouldShowRandomizationButton = false;
  CharacterHairCategoryEnum HairCategory = CharacterHairCategoryEnum::Short;
  List<CharacterClothesCategoryEnum> ClothesCategories;
  CharacterItemCategoryEnum ItemCategory = CharacterItemCategoryEnum::None;

  /// Made on the first call and kept while the category lives.
  AvatarFeatureFilter& GetFilter();

 private:
  std::unique_ptr<AvatarFeatureFilter> featureFilter;
};

/// An entry of a menu group.
struct AvatarMenuNode {
  Ref<AvatarFeatureCategory> Category;
  /// False: hidden while the character is a baby.
  bool AvailableForBabies = true;
};

/// An entry of a group's row; with children it opens a drawer of them.
struct AvatarMenuTopNode : AvatarMenuNode {
  List<AvatarMenuNode> Children;
};

/// A coloured group of the creator's menu.
struct AvatarMenuGroup {
  Color ItemColor = Color::White();
  Color SelectedItemColor = Color::White();
  /// Also the palette's while one of the group's categories is open.
  Color BackgroundColor = Color::White();
  List<AvatarMenuTopNode> Nodes;
};

/// The creator's menu of categories, in the order of the bar.
class AvatarFeatureCategoryMenu : public Asset {
 public:
  List<AvatarMenuGroup> groups;

  List<AvatarMenuGroup>& GetNodeGroups() { return groups; }
  /// Each group's entries with their children after them; an entry named twice comes twice.
  List<Ref<AvatarFeatureCategory>> FindAllCategories() const;
};

}  // namespace kivo
