/*
 * Turns a palette choice into two answers: whether the edited character already has it, and the
 * partial feature set that choosing it would apply. IsSelected compares the choice with the
 * manager's current state, while GetFeatureSet builds a new set and leaves the front set as it is,
 * so a button can preview a choice without changing the character. The front set and the default
 * ids come from the AvatarInterfaceManager instance, which has to exist by then.
 */
#include "creator/palette/avatar_palette_items.h"

#include "creator/features/character_feature_asset.h"
#include "creator/screens/avatar_interface_manager.h"

namespace kivo {

namespace {

const AvatarFeatureSet& FrontSet() { return AvatarInterfaceManager::Instance()->frontFeatureSet->Value; }

}  // namespace

bool AvatarPaletteFeatureItem::IsSelected() const {
  return AvatarInterfaceManager::Instance()->GetSelectedFeatureID(Feature->Category) == Feature->ID;
}

AvatarFeatureSet AvatarPaletteFeatureItem::GetFeatureSet() const {
  AvatarFeatureSet featureSet;
  featureSet.SetFeatureByCategory(Feature->Category, Feature->ID);
  return featureSet;
}

AvatarFeatureSet AvatarPaletteLimbsFeatureItem::GetFeatureSet() const {
  AvatarFeatureSet featureSet;
  const bool arm = IsArm(Feature->Category);
  // A category that is neither arm nor leg gives an untouched set, which changes nothing.
  if (!arm && !IsLeg(Feature->Category)) return featureSet;
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  const AvatarFeatureSet& front = FrontSet();
  // The defaults of the character's own age: a baby's limb never turns into a grown-up's.
  const bool baby = front.Age == AgeSetting::Baby;
  const int left = arm ? front.ArmLeftID : front.LegLeftID;
  const int right = arm ? front.ArmRightID : front.LegRightID;
  const int defaultID = arm ? (baby ? manager->DefaultBabyArmID : manager->DefaultArmID)
                            : (baby ? manager->DefaultBabyLegID : manager->DefaultLegID);
  int& newLeft = arm ? featureSet.ArmLeftID : featureSet.LegLeftID;
  int& newRight = arm ? featureSet.ArmRightID : featureSet.LegRightID;
  const int id = Feature->ID;
  // With default 1 and id 5, repeated taps take left/right from 1/1 to 1/5, 5/5, 5/1 and back to
  // 1/1. A tap writes one side only; the other stays out of the set and so keeps its limb.
  if (id == left && id != right) {
    newLeft = defaultID;
  } else if (id == right && id != left) {
    newLeft = id;
  } else if (id == left && id == right) {
    newRight = defaultID;
  } else {
    newRight = id;
  }
  return featureSet;
}

bool AvatarPaletteBodyTypeItem::IsSelected() const { return FrontSet().Age == Age; }

AvatarFeatureSet AvatarPaletteBodyTypeItem::GetFeatureSet() const {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  AvatarFeatureSet featureSet = manager->GetFeatureSet(Age);
  featureSet.Age = Age;
  // The -1 takes wrinkles off when the character stops being old; a 0 would keep them.
  featureSet.WrinklesID = Age == AgeSetting::Old ? manager->DefaultWrinklesID : -1;
  return featureSet;
}

bool AvatarPaletteColorItem::IsSelected() const {
  const AvatarFeatureSet::Selection selection = FrontSet().GetSelectedColorByCategory(ColorSwatch->Category);
  return selection && selection->ColorSwatch == ColorSwatch;
}

AvatarFeatureSet AvatarPaletteColorItem::GetFeatureSet() const {
  AvatarFeatureSet featureSet;
  featureSet.SelectColor(AvatarColorSelection{ColorSwatch, LerpAmount});
  return featureSet;
}

Color AvatarPaletteColorItem::GetColor() const { return Lerp(ColorSwatch->ColorA, ColorSwatch->ColorB, LerpAmount); }

AvatarFeatureSet AvatarPaletteResetItem::GetFeatureSet() const {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  const bool baby = FrontSet().Age == AgeSetting::Baby;
  AvatarFeatureSet featureSet;
  for (const CharacterFeatureCategoryEnum category : FeatureCategories) {
    // A listed category starts as a removal, and limbs then swap the -1 for a default id.
    int id = -1;
    if (IsLeg(category)) id = baby ? manager->DefaultBabyLegID : manager->DefaultLegID;
    if (IsArm(category)) id = baby ? manager->DefaultBabyArmID : manager->DefaultArmID;
    featureSet.SetFeatureByCategory(category, id);
  }
  return featureSet;
}

}  // namespace kivo
