/*
 * Names the body slots, the subcategories within hair, clothes and items, and the colour menus,
 * with small tests for limbs. The names matter beyond the code: drag targets parse their slot from
 * their object's name, and the feature assets return subcategory names as text.
 */
#pragma once

namespace kivo {

/// The slot of a body that a feature fills.
enum class CharacterFeatureCategoryEnum {
  Blush,
  Eyebrows,
  Eyes,
  Freckles,
  Mouth,
  Nose,
  Wrinkles,
  Scar,
  Hair,
  Beard,
  EyebrowsAccessory,
  NoseAccessory,
  LegLeft,
  LegLeftAccessory,
  LegRight,
  LegRightAccessory,
  // Left and right are slots of their own, so a pair of arms takes two features.
  ArmLeft,
  ArmLeftAccessory,
  ArmRight,
  ArmRightAccessory,
  Torso,
  TorsoAccessory,
  Head,
  Ears,
  EarsAccessory,
  Clothes,
  Hat,
  Mask,
};

// Haircuts and beards share this list, although they fill two different slots of the body.
enum class CharacterHairCategoryEnum { Short, Long, Crazy, Beard };

enum class CharacterClothesCategoryEnum {
  Cold,
  Comfy,
  Dresses,
  Fantasy,
  Professions,
  Sporty,
  Suits,
  Sweaters,
  Tshirts
};

enum class CharacterItemCategoryEnum {
  None,
  Trucker,
  Classic,
  Work,
  Beanies,
  Randomparty,
  Light,
  Helmets,
  Babiespets,
  Glasses,
  Shades,
  Facemasks,
  Facemaskstransparent,
  Various,
  Hoods,
};

/// The creator's colour menus.
enum class AvatarColorCategory { None, Skin, Eyebrows, Nose, Freckles, Wrinkles, Blush, Hair, FacialHair };

// True for the arms themselves only: ArmLeft passes, ArmLeftAccessory does not.
constexpr bool IsArm(CharacterFeatureCategoryEnum category) {
  return category == CharacterFeatureCategoryEnum::ArmLeft || category == CharacterFeatureCategoryEnum::ArmRight;
}
constexpr bool IsLeg(CharacterFeatureCategoryEnum category) {
  return category == CharacterFeatureCategoryEnum::LegLeft || category == CharacterFeatureCategoryEnum::LegRight;
}
/// Accessories are no limbs.
constexpr bool IsLimb(CharacterFeatureCategoryEnum category) { return IsArm(category) || IsLeg(category); }

}  // namespace kivo
