#include "characters/rig/character_feature_set.h"

#include "engine/base/enum_name.h"
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_STRUCT(CharacterFeatureSet, Age, HairID, FacialHairID, EyesID, MouthID, BlushID, WrinklesID, FrecklesID,
                ScarID, HeadID, EyebrowsID, EyebrowsAccessoryID, NoseID, NoseAccessoryID, EarsID, EarsAccessoryID,
                TorsoID, TorsoBackID, TorsoAccessoryID, ArmLeftID, ArmLeftAccessoryID, ArmRightID, ArmRightAccessoryID,
                LegLeftID, LegLeftAccessoryID, LegRightID, LegRightAccessoryID, ClothingID, HatID, MaskID, SkinColor,
                BlushColor, NoseColor, FrecklesColor, WrinklesColor, ScarColor, HairColor, EyebrowsColor, ArmHairColor,
                BodyHairColor, FacialHairColor, IsFloating, FloatingBobSpeed, FloatingBobHeight);

namespace {

using Category = CharacterFeatureCategoryEnum;

/// The ids in the order of the stored block.
template <class Set>
auto Ids(Set& set) {
  return std::array{&set.HairID,
                    &set.FacialHairID,
                    &set.EyesID,
                    &set.MouthID,
                    &set.BlushID,
                    &set.WrinklesID,
                    &set.FrecklesID,
                    &set.ScarID,
                    &set.HeadID,
                    &set.EyebrowsID,
                    &set.EyebrowsAccessoryID,
                    &set.NoseID,
                    &set.NoseAccessoryID,
                    &set.EarsID,
                    &set.EarsAccessoryID,
                    &set.TorsoID,
                    &set.TorsoBackID,
                    &set.TorsoAccessoryID,
                    &set.ArmLeftID,
                    &set.ArmLeftAccessoryID,
                    &set.ArmRightID,
                    &set.ArmRightAccessoryID,
                    &set.LegLeftID,
                    &set.LegLeftAccessoryID,
                    &set.LegRightID,
                    &set.LegRightAccessoryID,
                    &set.ClothingID,
                    &set.HatID,
                    &set.MaskID};
}

/// The colours in the order of the stored block, where the skin's comes twice.
template <class Set>
auto Colors(Set& set) {
  return std::array{&set.SkinColor,     &set.SkinColor,     &set.BlushColor,    &set.NoseColor,
                    &set.FrecklesColor, &set.WrinklesColor, &set.ScarColor,     &set.HairColor,
                    &set.EyebrowsColor, &set.ArmHairColor,  &set.BodyHairColor, &set.FacialHairColor};
}

template <class Set>
auto* FieldOf(Set& set, Category category) {
  using Field = decltype(&set.HairID);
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
  return Field(nullptr);
}

}  // namespace

void CharacterFeatureSet::InitAllColors() {
  for (OptionalColor* color : Colors(*this)) color->Color = Color32(255, 255, 255, 255);
}

// The age in a byte, the ids, then the colours, where the skin's comes twice.
BINARY_RECORD_FIELDS(CharacterFeatureSet, records::AsByte(&_::Age), &_::HairID, &_::FacialHairID, &_::EyesID,
                     &_::MouthID, &_::BlushID, &_::WrinklesID, &_::FrecklesID, &_::ScarID, &_::HeadID, &_::EyebrowsID,
                     &_::EyebrowsAccessoryID, &_::NoseID, &_::NoseAccessoryID, &_::EarsID, &_::EarsAccessoryID,
                     &_::TorsoID, &_::TorsoBackID, &_::TorsoAccessoryID, &_::ArmLeftID, &_::ArmLeftAccessoryID,
                     &_::ArmRightID, &_::ArmRightAccessoryID, &_::LegLeftID, &_::LegLeftAccessoryID, &_::LegRightID,
                     &_::LegRightAccessoryID, &_::ClothingID, &_::HatID, &_::MaskID, &_::SkinColor, &_::SkinColor,
                     &_::BlushColor, &_::NoseColor, &_::FrecklesColor, &_::WrinklesColor, &_::ScarColor, &_::HairColor,
                     &_::EyebrowsColor, &_::ArmHairColor, &_::BodyHairColor, &_::FacialHairColor);

int CharacterFeatureSet::GetFeatureByCategory(CharacterFeatureCategoryEnum category) const {
  const int* field = FieldOf(*this, category);
  return field ? *field : 0;
}

void CharacterFeatureSet::SetFeatureByCategory(CharacterFeatureCategoryEnum category, int featureID) {
  if (int* field = FieldOf(*this, category)) *field = featureID;
}

std::optional<Color> CharacterFeatureSet::GetColorByCategory(AvatarColorCategory colorCategory) const {
  switch (colorCategory) {
    case AvatarColorCategory::Skin: return SkinColor.ToOptional();
    case AvatarColorCategory::Eyebrows: return Color(EyebrowsColor.Color);
    case AvatarColorCategory::Nose: return Color(NoseColor.Color);
    case AvatarColorCategory::Freckles: return Color(FrecklesColor.Color);
    case AvatarColorCategory::Wrinkles: return Color(WrinklesColor.Color);
    case AvatarColorCategory::Blush: return Color(BlushColor.Color);
    case AvatarColorCategory::Hair: return Color(HairColor.Color);
    case AvatarColorCategory::FacialHair: return Color(FacialHairColor.Color);
    default: return std::nullopt;
  }
}

void CharacterFeatureSet::OverrideWithFeatureSet(const CharacterFeatureSet& featureSet) {
  if (featureSet.Age != AgeSetting::None) Age = featureSet.Age;
  const auto mine = Ids(*this);
  const auto theirs = Ids(featureSet);
  for (std::size_t i = 0; i < mine.size(); ++i) TrySetID(*mine[i], *theirs[i]);
  const auto my_colors = Colors(*this);
  const auto their_colors = Colors(featureSet);
  // The skin comes twice in the list; once is enough.
  for (std::size_t i = 1; i < my_colors.size(); ++i) TrySetColor(*my_colors[i], *their_colors[i]);
}

void CharacterFeatureSet::TrySetID(int& id, int value) {
  if (value == 0) return;
  id = value == -1 ? 0 : value;
}

void CharacterFeatureSet::TrySetColor(OptionalColor& color, OptionalColor value) {
  if (value.HasValue) color = value;
}

}  // namespace kivo
