#include "creator/avatars/avatar_feature_set.h"

#include "core/assets/avatar_color_swatch_hub.h"
#include "creator/avatars/binary_stream.h"
#include "engine/data/register.h"

namespace kivo {

// For dumps and play scripts: the look and whose it is.
REGISTER_SUBCOMPONENT(AvatarFeatureSet, CharacterFeatureSet, CharacterID);

namespace {

/// The scene of the creator's characters, which the file does not store.
constexpr const char* kCreatorLocation = "CharacterCreatorLocation";
constexpr const char* kInstantiated = "Instantiated";

}  // namespace

void AvatarFeatureSet::ApplyCurrentOverrides() {
  if (currentHairID != 0) HairID = currentHairID;
  if (currentClothesID != 0) ClothingID = currentClothesID;
  if (currentHatID != 0) HatID = currentHatID;
  if (currentMaskID != 0) MaskID = currentMaskID;
  if (currentHairColor.HasValue) {
    HairColor = currentHairColor.Color;
    HairColorSelection.reset();
  }
  currentHairID = currentClothesID = currentHatID = currentMaskID = 0;
  currentHairColor = {};
}

void AvatarFeatureSet::ResetCurrentOverrides() {
  currentHairID = currentClothesID = currentHatID = currentMaskID = 0;
  currentHairColor = {};
}

void AvatarFeatureSet::ResetInstantiatedIDs() {
  InstantiatedClothesID.Clear();
  InstantiatedHatID.Clear();
  InstantiatedMaskID.Clear();
}

void AvatarFeatureSet::SelectColor(const Selection& colorSelection) {
  if (!colorSelection || !colorSelection->ColorSwatch) return;
  const Color32 color = colorSelection->GetColor();
  const auto keep = [&](Selection& slot, OptionalColor& look) {
    slot = colorSelection;
    look = OptionalColor(color);
  };
  switch (colorSelection->ColorSwatch->Category) {
    case AvatarColorCategory::Skin: return keep(SkinColorSelection, SkinColor);
    case AvatarColorCategory::Eyebrows: return keep(EyebrowsColorSelection, EyebrowsColor);
    case AvatarColorCategory::Nose: return keep(NoseColorSelection, NoseColor);
    case AvatarColorCategory::Freckles: return keep(FrecklesColorSelection, FrecklesColor);
    case AvatarColorCategory::Wrinkles: return keep(WrinklesColorSelection, WrinklesColor);
    case AvatarColorCategory::Blush: return keep(BlushColorSelection, BlushColor);
    case AvatarColorCategory::Hair: return keep(HairColorSelection, HairColor);
    case AvatarColorCategory::FacialHair: return keep(FacialHairColorSelection, FacialHairColor);
    case AvatarColorCategory::None: return;
  }
}

AvatarFeatureSet::Selection AvatarFeatureSet::GetSelectedColorByCategory(AvatarColorCategory category) const {
  switch (category) {
    case AvatarColorCategory::Skin: return SkinColorSelection;
    case AvatarColorCategory::Eyebrows: return EyebrowsColorSelection;
    case AvatarColorCategory::Nose: return NoseColorSelection;
    case AvatarColorCategory::Freckles: return FrecklesColorSelection;
    case AvatarColorCategory::Wrinkles: return WrinklesColorSelection;
    case AvatarColorCategory::Blush: return BlushColorSelection;
    case AvatarColorCategory::Hair: return HairColorSelection;
    case AvatarColorCategory::FacialHair: return FacialHairColorSelection;
    case AvatarColorCategory::None: break;
  }
  return std::nullopt;
}

void AvatarFeatureSet::OverrideWithFeatureSet(const AvatarFeatureSet& featureSet) {
  CharacterFeatureSet::OverrideWithFeatureSet(featureSet);
  for (const Selection* selection :
       {&featureSet.SkinColorSelection, &featureSet.EyebrowsColorSelection, &featureSet.NoseColorSelection,
        &featureSet.FrecklesColorSelection, &featureSet.WrinklesColorSelection, &featureSet.BlushColorSelection,
        &featureSet.HairColorSelection, &featureSet.FacialHairColorSelection}) {
    SelectColor(*selection);
  }
}

// The avatar file's record

void AvatarFeatureSet::Save(BinaryWriter& writer) const {
  writer.Write<uint32_t>(CharacterID.SceneID);
  for (const IDcomponent* id : {&InstantiatedClothesID, &InstantiatedHatID, &InstantiatedMaskID}) {
    writer.Write<uint32_t>(id->SceneID);
  }
  CharacterFeatureSet::Save(writer);
  for (const Selection* selection :
       {&SkinColorSelection, &EyebrowsColorSelection, &NoseColorSelection, &FrecklesColorSelection,
        &WrinklesColorSelection, &BlushColorSelection, &HairColorSelection, &FacialHairColorSelection}) {
    WriteAvatarColorSelection(writer, *selection);
  }
  for (const int id : {currentHairID, currentFacialHairID, currentClothesID, currentHatID, currentMaskID}) {
    writer.Write<int32_t>(id);
  }
  currentHairColor.Write(writer);
}

void AvatarFeatureSet::Load(int version, BinaryReader& reader) {
  CharacterID = IDcomponent(kCreatorLocation, reader.Read<uint32_t>());
  ReadInstantiatedID(InstantiatedClothesID, reader);
  ReadInstantiatedID(InstantiatedHatID, reader);
  ReadInstantiatedID(InstantiatedMaskID, reader);
  CharacterFeatureSet::Load(version, reader);
  for (Selection* selection :
       {&SkinColorSelection, &EyebrowsColorSelection, &NoseColorSelection, &FrecklesColorSelection,
        &WrinklesColorSelection, &BlushColorSelection, &HairColorSelection, &FacialHairColorSelection}) {
    ReadAvatarColorSelection(reader, *selection);
  }
  for (int* id : {&currentHairID, &currentFacialHairID, &currentClothesID, &currentHatID, &currentMaskID}) {
    *id = reader.Read<int32_t>();
  }
  OptionalColor::Read(reader, currentHairColor);
}

void AvatarFeatureSet::ReadInstantiatedID(IDcomponent& id, BinaryReader& reader) {
  const auto sceneID = reader.Read<uint32_t>();
  id = sceneID == 0 ? IDcomponent() : IDcomponent(kInstantiated, sceneID);
}

void AvatarFeatureSet::WriteAvatarColorSelection(BinaryWriter& writer, const Selection& selection) {
  // A swatch that is no longer known is written as no choice; the colour itself stays in the look.
  const bool present = selection && selection->ColorSwatch;
  writer.Write<uint8_t>(present ? 1 : 0);
  if (!present) return;
  writer.Write<int32_t>(selection->ColorSwatch->ID);
  writer.Write<float>(selection->LerpAmount);
}

void AvatarFeatureSet::ReadAvatarColorSelection(BinaryReader& reader, Selection& selection) {
  selection.reset();
  if (!reader.ReadBool()) return;
  const auto id = reader.Read<int32_t>();
  const auto lerp = reader.Read<float>();
  selection = AvatarColorSelection{AvatarColorSwatchHub::GetSharedInstance()->FindByID(id), lerp};
}

}  // namespace kivo
