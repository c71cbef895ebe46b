#pragma once

#include <tuple>

#include "characters/rig/age_setting.h"
#include "characters/rig/optional_color.h"
#include "creator/features/feature_categories.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

/// The look's feature ids and colours, each in the order of the stored block: the look declares its members, lists
/// them for what walks them all, and registers them from these lists alone.
#define KIVO_LOOK_IDS(X)      \
  X(int, HairID)              \
  X(int, FacialHairID)        \
  X(int, EyesID)              \
  X(int, MouthID)             \
  X(int, BlushID)             \
  X(int, WrinklesID)          \
  X(int, FrecklesID)          \
  X(int, ScarID)              \
  X(int, HeadID)              \
  X(int, EyebrowsID)          \
  X(int, EyebrowsAccessoryID) \
  X(int, NoseID)              \
  X(int, NoseAccessoryID)     \
  X(int, EarsID)              \
  X(int, EarsAccessoryID)     \
  X(int, TorsoID)             \
  X(int, TorsoBackID)         \
  X(int, TorsoAccessoryID)    \
  X(int, ArmLeftID)           \
  X(int, ArmLeftAccessoryID)  \
  X(int, ArmRightID)          \
  X(int, ArmRightAccessoryID) \
  X(int, LegLeftID)           \
  X(int, LegLeftAccessoryID)  \
  X(int, LegRightID)          \
  X(int, LegRightAccessoryID) \
  X(int, ClothingID)          \
  X(int, HatID)               \
  X(int, MaskID)
#define KIVO_LOOK_COLORS(X)       \
  X(OptionalColor, SkinColor)     \
  X(OptionalColor, BlushColor)    \
  X(OptionalColor, NoseColor)     \
  X(OptionalColor, FrecklesColor) \
  X(OptionalColor, WrinklesColor) \
  X(OptionalColor, ScarColor)     \
  X(OptionalColor, HairColor)     \
  X(OptionalColor, EyebrowsColor) \
  X(OptionalColor, ArmHairColor)  \
  X(OptionalColor, BodyHairColor) \
  X(OptionalColor, FacialHairColor)

/// A field of the look as a member: `KIVO_LOOK_IDS(KIVO_LOOK_MEMBER)`.
#define KIVO_LOOK_MEMBER(type, name) type name{};
/// A field as one entry of a list of member pointers.
#define KIVO_LOOK_FIELD(type, name) &CharacterFeatureSet::name,
/// A field as one more name of a register line: `Age KIVO_LOOK_IDS(KIVO_LOOK_NAME), ...`.
#define KIVO_LOOK_NAME(type, name) , name

/// The entry of a list for each of the creator's colour menus, in the order of the menus, that stands for `menu`; none
/// for none.
template <class Entry, class... Entries>
constexpr Entry OfMenu(const std::tuple<Entry, Entries...>& list, AvatarColorCategory menu) {
  static_assert(sizeof...(Entries) + 1 == static_cast<int>(AvatarColorCategory::FacialHair), "one entry for each menu");
  Entry found{};
  int at = static_cast<int>(AvatarColorCategory::None);
  std::apply([&](auto... entry) { ((++at == static_cast<int>(menu) ? void(found = entry) : void()), ...); }, list);
  return found;
}

/// The whole look of one character. Ids are those of the feature hub; 0 is no feature.
struct CharacterFeatureSet {
  AgeSetting Age = AgeSetting::None;
  KIVO_LOOK_IDS(KIVO_LOOK_MEMBER)
  KIVO_LOOK_COLORS(KIVO_LOOK_MEMBER)
  bool IsFloating = false;
  float FloatingBobSpeed = 0;
  float FloatingBobHeight = 0;

  /// The ids and the colours, each in the order of the stored block, for what walks them all.
  static constexpr std::tuple kIDs{KIVO_LOOK_IDS(KIVO_LOOK_FIELD)};
  static constexpr std::tuple kColors{KIVO_LOOK_COLORS(KIVO_LOOK_FIELD)};
  /// The colours that the creator's colour menus set, in the order of the menus.
  static constexpr std::tuple kMenuColors{&CharacterFeatureSet::SkinColor,     &CharacterFeatureSet::EyebrowsColor,
                                          &CharacterFeatureSet::NoseColor,     &CharacterFeatureSet::FrecklesColor,
                                          &CharacterFeatureSet::WrinklesColor, &CharacterFeatureSet::BlushColor,
                                          &CharacterFeatureSet::HairColor,     &CharacterFeatureSet::FacialHairColor};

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
