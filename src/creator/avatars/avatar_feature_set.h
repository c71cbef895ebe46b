#pragma once

#include <tuple>

#include "characters/rig/character_feature_set.h"
#include "core/identity/id_component.h"
#include "creator/avatars/avatar_color_swatch.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

/// A character that the player made: its look, its identity in the world, and what has changed on it in play.
/// The age and the feature ids are inherited. An identity without data stands for none.
struct AvatarFeatureSet : CharacterFeatureSet {
  using Selection = std::optional<AvatarColorSelection>;

  IDcomponent CharacterID;
  IDcomponent InstantiatedClothesID;
  IDcomponent InstantiatedHatID;
  IDcomponent InstantiatedMaskID;
  /// What was made for it to wear, in the order of the file.
  static constexpr std::tuple kInstantiatedIDs{&AvatarFeatureSet::InstantiatedClothesID,
                                               &AvatarFeatureSet::InstantiatedHatID,
                                               &AvatarFeatureSet::InstantiatedMaskID};
  Selection SkinColorSelection;
  Selection EyebrowsColorSelection;
  Selection NoseColorSelection;
  Selection FrecklesColorSelection;
  Selection WrinklesColorSelection;
  Selection BlushColorSelection;
  Selection HairColorSelection;
  Selection FacialHairColorSelection;
  /// The choices of colour, in the order of the file and of the colour categories, for what walks them all.
  static constexpr std::tuple kColorChoices{
      &AvatarFeatureSet::SkinColorSelection,     &AvatarFeatureSet::EyebrowsColorSelection,
      &AvatarFeatureSet::NoseColorSelection,     &AvatarFeatureSet::FrecklesColorSelection,
      &AvatarFeatureSet::WrinklesColorSelection, &AvatarFeatureSet::BlushColorSelection,
      &AvatarFeatureSet::HairColorSelection,     &AvatarFeatureSet::FacialHairColorSelection};

  CharacterFeatureSet GetCharacterFeatureSet() const { return *this; }

  // What it wears in the world now. Setting 0 goes back to what the creator chose.
  int GetCurrentHairID() const { return currentHairID ? currentHairID : HairID; }
  int GetCurrentFacialHairID() const { return currentFacialHairID ? currentFacialHairID : FacialHairID; }
  int GetCurrentClothesID() const { return currentClothesID ? currentClothesID : ClothingID; }
  int GetCurrentHatID() const { return currentHatID ? currentHatID : HatID; }
  int GetCurrentMaskID() const { return currentMaskID ? currentMaskID : MaskID; }
  Color32 GetCurrentHairColor() const { return (currentHairColor.HasValue ? currentHairColor : HairColor).Color; }
  void SetCurrentHairID(int id) { currentHairID = id; }
  void SetCurrentFacialHairID(int id) { currentFacialHairID = id; }
  void SetCurrentClothesID(int id) { currentClothesID = id; }
  void SetCurrentHatID(int id) { currentHatID = id; }
  void SetCurrentMaskID(int id) { currentMaskID = id; }
  void SetCurrentHairColor(Color32 color) { currentHairColor = color; }
  /// Both leave the facial hair's override alone.
  void ApplyCurrentOverrides();
  void ResetCurrentOverrides();

  void ResetInstantiatedIDs();
  bool HasInstantiatedClothes() const { return IsMade(InstantiatedClothesID); }
  bool HasInstantiatedHat() const { return IsMade(InstantiatedHatID); }
  bool HasInstantiatedMask() const { return IsMade(InstantiatedMaskID); }
  /// The ids of what was made for it, of those that were.
  List<IDcomponent> MadeIDs() const;

  /// Keeps the choice, and writes its colour into the look.
  void SelectColor(const Selection& colorSelection);
  Selection GetSelectedColorByCategory(AvatarColorCategory category) const;
  /// Takes the look and the colour choices that the other set specifies, and nothing else of it.
  void OverrideWithFeatureSet(const AvatarFeatureSet& featureSet);
  /// Takes the other set's choices of colour, in the order of the categories.
  void SelectColorsOf(const AvatarFeatureSet& featureSet);

  DECLARE_BINARY_RECORD();
  /// Something made for the character, from its number among the instantiated; 0 is none.
  static void ReadInstantiatedID(IDcomponent& InstantiatedID, BinaryReader& reader);
  /// A byte for whether there is a choice, then its swatch's id and its lerp amount. A swatch that is no longer known
  /// is written as no choice; the colour itself stays in the look. One whose id no swatch has is read as a choice
  /// without a swatch.
  static void WriteAvatarColorSelection(BinaryWriter& writer, const Selection& avatarColorSelection);
  static void ReadAvatarColorSelection(BinaryReader& reader, Selection& avatarColorSelection);

 private:
  int currentHairID = 0;
  int currentFacialHairID = 0;
  int currentClothesID = 0;
  int currentHatID = 0;
  int currentMaskID = 0;
  OptionalColor currentHairColor;

  static bool IsMade(const IDcomponent& id) { return id.SceneID != 0; }

  /// One of play's overrides and the field of the look that it stands over.
  template <class T>
  struct Override {
    T AvatarFeatureSet::* current;
    T CharacterFeatureSet::* look;
    /// Whether applying and resetting leave it alone, as they do the facial hair's.
    bool leftAlone;
  };
  /// Play's overrides, in the order of the file.
  static constexpr std::tuple kOverrides{
      Override{&AvatarFeatureSet::currentHairID, &AvatarFeatureSet::HairID},
      Override{&AvatarFeatureSet::currentFacialHairID, &AvatarFeatureSet::FacialHairID, true},
      Override{&AvatarFeatureSet::currentClothesID, &AvatarFeatureSet::ClothingID},
      Override{&AvatarFeatureSet::currentHatID, &AvatarFeatureSet::HatID},
      Override{&AvatarFeatureSet::currentMaskID, &AvatarFeatureSet::MaskID},
      Override{&AvatarFeatureSet::currentHairColor, &AvatarFeatureSet::HairColor}};
};

}  // namespace kivo
