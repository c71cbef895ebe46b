#pragma once

#include <tuple>

#include "characters/rig/age_setting.h"
#include "characters/rig/optional_color.h"
#include "creator/features/feature_categories.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

/// The whole look of one character. Ids are those of the feature hub; 0 is no feature.
struct CharacterFeatureSet {
  AgeSetting Age = AgeSetting::None;
  int HairID = 0;
  int FacialHairID = 0;
  int EyesID = 0;
  int MouthID = 0;
  int BlushID = 0;
  int WrinklesID = 0;
  int FrecklesID = 0;
  int ScarID = 0;
  int HeadID = 0;
  int EyebrowsID = 0;
  int EyebrowsAccessoryID = 0;
  int NoseID = 0;
  int NoseAccessoryID = 0;
  int EarsID = 0;
  int EarsAccessoryID = 0;
  int TorsoID = 0;
  int TorsoBackID = 0;
  int TorsoAccessoryID = 0;
  int ArmLeftID = 0;
  int ArmLeftAccessoryID = 0;
  int ArmRightID = 0;
  int ArmRightAccessoryID = 0;
  int LegLeftID = 0;
  int LegLeftAccessoryID = 0;
  int LegRightID = 0;
  int LegRightAccessoryID = 0;
  int ClothingID = 0;
  int HatID = 0;
  int MaskID = 0;
  OptionalColor SkinColor;
  OptionalColor BlushColor;
  OptionalColor NoseColor;
  OptionalColor FrecklesColor;
  OptionalColor WrinklesColor;
  OptionalColor ScarColor;
  OptionalColor HairColor;
  OptionalColor EyebrowsColor;
  OptionalColor ArmHairColor;
  OptionalColor BodyHairColor;
  OptionalColor FacialHairColor;
  bool IsFloating = false;
  float FloatingBobSpeed = 0;
  float FloatingBobHeight = 0;

  /// The ids and the colours, each in the order of the stored block, for what walks them all.
  static constexpr std::tuple kIDs{&CharacterFeatureSet::HairID,
                                   &CharacterFeatureSet::FacialHairID,
                                   &CharacterFeatureSet::EyesID,
                                   &CharacterFeatureSet::MouthID,
                                   &CharacterFeatureSet::BlushID,
                                   &CharacterFeatureSet::WrinklesID,
                                   &CharacterFeatureSet::FrecklesID,
                                   &CharacterFeatureSet::ScarID,
                                   &CharacterFeatureSet::HeadID,
                                   &CharacterFeatureSet::EyebrowsID,
                                   &CharacterFeatureSet::EyebrowsAccessoryID,
                                   &CharacterFeatureSet::NoseID,
                                   &CharacterFeatureSet::NoseAccessoryID,
                                   &CharacterFeatureSet::EarsID,
                                   &CharacterFeatureSet::EarsAccessoryID,
                                   &CharacterFeatureSet::TorsoID,
                                   &CharacterFeatureSet::TorsoBackID,
                                   &CharacterFeatureSet::TorsoAccessoryID,
                                   &CharacterFeatureSet::ArmLeftID,
                                   &CharacterFeatureSet::ArmLeftAccessoryID,
                                   &CharacterFeatureSet::ArmRightID,
                                   &CharacterFeatureSet::ArmRightAccessoryID,
                                   &CharacterFeatureSet::LegLeftID,
                                   &CharacterFeatureSet::LegLeftAccessoryID,
                                   &CharacterFeatureSet::LegRightID,
                                   &CharacterFeatureSet::LegRightAccessoryID,
                                   &CharacterFeatureSet::ClothingID,
                                   &CharacterFeatureSet::HatID,
                                   &CharacterFeatureSet::MaskID};
  static constexpr std::tuple kColors{
      &CharacterFeatureSet::SkinColor,     &CharacterFeatureSet::BlushColor,     &CharacterFeatureSet::NoseColor,
      &CharacterFeatureSet::FrecklesColor, &CharacterFeatureSet::WrinklesColor,  &CharacterFeatureSet::ScarColor,
      &CharacterFeatureSet::HairColor,     &CharacterFeatureSet::EyebrowsColor,  &CharacterFeatureSet::ArmHairColor,
      &CharacterFeatureSet::BodyHairColor, &CharacterFeatureSet::FacialHairColor};

  /// Makes every colour white, without giving it a value.
  void InitAllColors();
  /// A block of 177 bytes, without the floating values.
  DECLARE_BINARY_RECORD();

  int GetFeatureByCategory(CharacterFeatureCategoryEnum category) const;
  void SetFeatureByCategory(CharacterFeatureCategoryEnum category, int featureID);
  /// Only the skin's is absent when it has no value.
  std::optional<Color> GetColorByCategory(AvatarColorCategory colorCategory) const;

  /// Takes whatever the other set specifies.
  void OverrideWithFeatureSet(const CharacterFeatureSet& featureSet);
  /// 0 keeps the id, and -1 removes the feature.
  static void TrySetID(int& id, int value);
  static void TrySetColor(OptionalColor& color, OptionalColor value);

  bool operator==(const CharacterFeatureSet&) const = default;
};

}  // namespace kivo
