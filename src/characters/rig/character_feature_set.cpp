/*
 * Reads, writes and merges the ids and colours of a look. Access by category goes through FieldOf,
 * so getter and setter share one mapping. Work on all ids or colours walks kIDs and kColors, whose
 * order is also that of the stored block: reordering them changes the record. Its 177 bytes are 1
 * for the age, 29 ids of 4 and 12 colours of 5, the skin's counted twice.
 */
#include "characters/rig/character_feature_set.h"

#include "engine/base/enum_name.h"
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_STRUCT(CharacterFeatureSet, Age KIVO_LOOK_IDS(KIVO_LOOK_NAME) KIVO_LOOK_COLORS(KIVO_LOOK_NAME), IsFloating,
                FloatingBobSpeed, FloatingBobHeight);

namespace {

using Category = CharacterFeatureCategoryEnum;

template <class Set>
auto* FieldOf(Set& set, Category category) {
  using Field = decltype(&set.HairID);
  // One switch serves a const and a mutable set, as the pointer takes its constness from Set.
  // TorsoBackID has no case here; walks over kIDs do reach it.
  switch (category) {
    case Category::Blush: return &set.BlushID;
    case Category::Eyebrows: return &set.EyebrowsID;
    case Category::Eyes: return &set.EyesID;
    case Category::Freckles: return &set.FrecklesID;
    case Category::Mouth: return &set.MouthID;
    case Category::Nose: return &set.NoseID;
    case Category::Wrinkles: return &set.WrinklesID;
    case Category::Scar: return &set.ScarID;
    case Category::Hair: return &set.HairID;
    case Category::Beard: return &set.FacialHairID;
    case Category::EyebrowsAccessory: return &set.EyebrowsAccessoryID;
    case Category::NoseAccessory: return &set.NoseAccessoryID;
    case Category::LegLeft: return &set.LegLeftID;
    case Category::LegLeftAccessory: return &set.LegLeftAccessoryID;
    case Category::LegRight: return &set.LegRightID;
    case Category::LegRightAccessory: return &set.LegRightAccessoryID;
    case Category::ArmLeft: return &set.ArmLeftID;
    case Category::ArmLeftAccessory: return &set.ArmLeftAccessoryID;
    case Category::ArmRight: return &set.ArmRightID;
    case Category::ArmRightAccessory: return &set.ArmRightAccessoryID;
    case Category::Torso: return &set.TorsoID;
    case Category::TorsoAccessory: return &set.TorsoAccessoryID;
    case Category::Head: return &set.HeadID;
    case Category::Ears: return &set.EarsID;
    case Category::EarsAccessory: return &set.EarsAccessoryID;
    case Category::Clothes: return &set.ClothingID;
    case Category::Hat: return &set.HatID;
    case Category::Mask: return &set.MaskID;
  }
  Log::Error("{} hasn't been properly implemented yet!", EnumName(category));
  // The return type is deduced, so this null must have the same pointer type as the cases above.
  return Field(nullptr);
}

}  // namespace

void CharacterFeatureSet::InitAllColors() {
  // HasValue is left alone, so a colour without a value is still skipped when this set is merged
  // into another.
  std::apply([&](auto... color) { (((this->*color).Color = Color32(255, 255, 255, 255)), ...); }, kColors);
}

// The age in a byte, the ids, then the colours, where the skin's comes twice.
BINARY_RECORD_FIELDS(CharacterFeatureSet, records::AsByte(&_::Age), kIDs, &_::SkinColor, kColors);

int CharacterFeatureSet::GetFeatureByCategory(CharacterFeatureCategoryEnum category) const {
  // A category without a field reads as 0, the same as no feature.
  const int* field = FieldOf(*this, category);
  return field ? *field : 0;
}

void CharacterFeatureSet::SetFeatureByCategory(CharacterFeatureCategoryEnum category, int featureID) {
  if (int* field = FieldOf(*this, category)) *field = featureID;
}

std::optional<Color> CharacterFeatureSet::GetColorByCategory(AvatarColorCategory colorCategory) const {
  // A menu that matches no entry, such as None, gives a null member pointer.
  const auto color = OfMenu(kMenuColors, colorCategory);
  if (!color) return std::nullopt;
  // The other colours are returned even when HasValue is false.
  return colorCategory == AvatarColorCategory::Skin ? (this->*color).ToOptional() : Color((this->*color).Color);
}

void CharacterFeatureSet::OverrideWithFeatureSet(const CharacterFeatureSet& featureSet) {
  if (featureSet.Age != AgeSetting::None) Age = featureSet.Age;
  // With a HairID of 12 here, 0 in the other set leaves 12, 7 makes it 7, and -1 makes it 0.
  std::apply([&](auto... id) { (TrySetID(this->*id, featureSet.*id), ...); }, kIDs);
  std::apply([&](auto... color) { (TrySetColor(this->*color, featureSet.*color), ...); }, kColors);
}

void CharacterFeatureSet::TrySetID(int& id, int value) {
  if (value == 0) return;
  id = value == -1 ? 0 : value;
}

void CharacterFeatureSet::TrySetColor(OptionalColor& color, OptionalColor value) {
  // Unlike an id, a colour has no value that removes it: merging can replace it but not clear it.
  if (value.HasValue) color = value;
}

}  // namespace kivo
