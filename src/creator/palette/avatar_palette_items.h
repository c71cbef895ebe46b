#pragma once

#include "characters/rig/age_setting.h"
#include "creator/avatars/avatar_feature_set.h"
#include "creator/features/feature_categories.h"

namespace kivo {

class AvatarInterfaceManager;
class CharacterFeatureAsset;

/// What one palette button stands for: whether the edited character has it, and the change that choosing it makes,
/// as a partial set (an id 0 keeps a feature, -1 removes it, an age None keeps the age).
class AvatarPaletteItem {
 public:
  virtual ~AvatarPaletteItem() = default;
  virtual bool IsSelected() const = 0;
  virtual AvatarFeatureSet GetFeatureSet() const = 0;
};

/// A face part, a haircut, a garment, a hat or a mask.
class AvatarPaletteFeatureItem : public AvatarPaletteItem {
 public:
  explicit AvatarPaletteFeatureItem(Ref<CharacterFeatureAsset> feature) : Feature(std::move(feature)) {}

  Ref<CharacterFeatureAsset> Feature;

  bool IsSelected() const override;
  AvatarFeatureSet GetFeatureSet() const override;
};

/// An arm or a leg: repeated taps go right only, both, left only, neither.
class AvatarPaletteLimbsFeatureItem : public AvatarPaletteFeatureItem {
 public:
  using AvatarPaletteFeatureItem::AvatarPaletteFeatureItem;

  AvatarFeatureSet GetFeatureSet() const override;
};

/// A baby, a kid, a grown-up or an old one.
class AvatarPaletteBodyTypeItem : public AvatarPaletteItem {
 public:
  explicit AvatarPaletteBodyTypeItem(AgeSetting age) : Age(age) {}

  AgeSetting Age;

  bool IsSelected() const override;
  AvatarFeatureSet GetFeatureSet() const override;
};

/// A colour swatch at one shade.
class AvatarPaletteColorItem : public AvatarPaletteItem {
 public:
  AvatarPaletteColorItem(Ref<AvatarColorSwatch> swatch, float lerpAmount)
      : ColorSwatch(std::move(swatch)), LerpAmount(lerpAmount) {}

  Ref<AvatarColorSwatch> ColorSwatch;
  float LerpAmount = 0.5f;

  /// Whatever the shade.
  bool IsSelected() const override;
  AvatarFeatureSet GetFeatureSet() const override;
  Color GetColor() const;
};

/// Takes a category's features off, and puts the default limbs of the character's age back.
class AvatarPaletteResetItem : public AvatarPaletteItem {
 public:
  explicit AvatarPaletteResetItem(const List<CharacterFeatureCategoryEnum>& categories)
      : FeatureCategories(categories) {}

  /// The category's own list.
  const List<CharacterFeatureCategoryEnum>& FeatureCategories;

  bool IsSelected() const override { return false; }
  AvatarFeatureSet GetFeatureSet() const override;
};

}  // namespace kivo
