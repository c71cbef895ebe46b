/*
 * Holds one animator for each part of a character's rig and routes features, colours and clothes
 * to them. The inline setters each pair an asset with the category it is meant for and the
 * animator that shows it, then hand over to SetSimpleFeature or, for bare limbs,
 * SetSimpleDirectionalFeature. Hair, beard and clothes have asset types of their own and so
 * separate setters. Colours travel apart from features, which lets a look be recoloured without
 * choosing its parts again. Whether legs show is state of its own, kept per side as requests that
 * outlive a single call.
 */
#pragma once

#include <array>

#include "characters/rig/character_feature_set.h"
#include "characters/spots/clothing_animations.h"
#include "core/util/direction_x.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class ArmAnimator;
class Character;
class CharacterFeatureAsset;
class CharacterFeatureClothesAsset;
class CharacterFeatureHairAsset;
class LegAnimator;
class MeshAnimator;

/// Shows features, colours and clothes on a character's rig. Parts that are not set are found by their names.
class CharacterPartHelper : public Behaviour {
 public:
  // The values double as indexes into the arrays of LegRequests: ParentSurfaceHidesLegs is 0 and
  // ClothingHidesLegs is 1. A third purpose needs those arrays to grow from two entries to three.
  enum class LegHidePurpose { ParentSurfaceHidesLegs, ClothingHidesLegs };
  using Feature = Ref<CharacterFeatureAsset>;
  using Category = CharacterFeatureCategoryEnum;

  // Names of objects in the rig, used where an animator below is left empty. They must match the
  // rig letter for letter and follow no single pattern: the left leg is "LegLeftMesh" but its
  // trouser is "LeftPant", and facial hair is "HairFacialFront". Renaming an object in the rig
  // means changing its string here too.
  static constexpr const char* BLUSH = "Blush";
  static constexpr const char* EYEBROWS = "Eyebrows";
  static constexpr const char* EYEBROWS_ACCESSORY = "EyebrowsAccessory";
  static constexpr const char* EYES = "Eyes";
  static constexpr const char* FRECKLES = "Freckles";
  static constexpr const char* MOUTH = "Mouth";
  static constexpr const char* NOSE = "Nose";
  static constexpr const char* NOSE_ACCESSORY = "NoseAccessory";
  static constexpr const char* WRINKLES = "Wrinkles";
  static constexpr const char* SCAR = "Scar";
  static constexpr const char* LEG_LEFT = "LegLeftMesh";
  static constexpr const char* LEG_LEFT_ACCESSORY = "LegLeftAccessory";
  static constexpr const char* LEG_RIGHT = "LegRightMesh";
  static constexpr const char* LEG_RIGHT_ACCESSORY = "LegRightAccessory";
  static constexpr const char* ARM_LEFT = "ArmLeftMesh";
  static constexpr const char* ARM_LEFT_ACCESSORY = "ArmLeftAccessory";
  static constexpr const char* ARM_RIGHT = "ArmRightMesh";
  static constexpr const char* ARM_RIGHT_ACCESSORY = "ArmRightAccessory";
  static constexpr const char* HAIR_FRONT = "HairFront";
  static constexpr const char* HAIR_BACK = "HairBack";
  static constexpr const char* FACIALHAIR_FRONT = "HairFacialFront";
  static constexpr const char* FACIALHAIR_BACK = "HairFacialBack";
  static constexpr const char* TORSO = "Torso";
  static constexpr const char* TORSO_BACK = "TorsoBack";
  static constexpr const char* TORSO_ACCESSORY = "TorsoAccessory";
  static constexpr const char* HEAD = "Head";
  static constexpr const char* EARS = "Ears";
  static constexpr const char* EARS_ACCESSORY = "EarsAccessory";
  static constexpr const char* PANT_LEFT = "LeftPant";
  static constexpr const char* PANT_RIGHT = "RightPant";
  static constexpr const char* SLEEVE_LEFT = "LeftSleeve";
  static constexpr const char* SLEEVE_RIGHT = "RightSleeve";
  static constexpr const char* SHIRT_FRONT = "ShirtFront";
  static constexpr const char* SHIRT_BACK = "ShirtBack";

  // Public, so that a rig can fill them in directly instead of relying on the names above.
  Ref<MeshAnimator> BlushAnimator;
  Ref<MeshAnimator> EyebrowsAnimator;
  Ref<MeshAnimator> EyebrowsAccessoryAnimator;
  Ref<MeshAnimator> EyesAnimator;
  Ref<MeshAnimator> FrecklesAnimator;
  Ref<MeshAnimator> MouthAnimator;
  Ref<MeshAnimator> NoseAnimator;
  Ref<MeshAnimator> NoseAccessoryAnimator;
  Ref<MeshAnimator> WrinklesAnimator;
  Ref<MeshAnimator> ScarAnimator;
  Ref<MeshAnimator> LegLeftAnimator;
  Ref<MeshAnimator> LegLeftAccessoryAnimator;
  Ref<MeshAnimator> LegRightAnimator;
  Ref<MeshAnimator> LegRightAccessoryAnimator;
  Ref<MeshAnimator> ArmLeftAnimator;
  Ref<MeshAnimator> ArmLeftAccessoryAnimator;
  Ref<MeshAnimator> ArmRightAnimator;
  Ref<MeshAnimator> ArmRightAccessoryAnimator;
  Ref<MeshAnimator> HairFrontAnimator;
  Ref<MeshAnimator> HairBackAnimator;
  Ref<MeshAnimator> FacialHairFrontAnimator;
  Ref<MeshAnimator> FacialHairBackAnimator;
  Ref<MeshAnimator> TorsoAnimator;
  Ref<MeshAnimator> TorsoBackAnimator;
  Ref<MeshAnimator> TorsoAccessoryAnimator;
  Ref<MeshAnimator> HeadAnimator;
  Ref<MeshAnimator> EarsAnimator;
  Ref<MeshAnimator> EarsAccessoryAnimator;
  // Trousers and sleeves have animator types of their own, while the bare limbs beneath them use
  // MeshAnimator like the rest of the body.
  Ref<LegAnimator> PantLeftAnimator;
  Ref<LegAnimator> PantRightAnimator;
  Ref<ArmAnimator> SleeveLeftAnimator;
  Ref<ArmAnimator> SleeveRightAnimator;
  Ref<MeshAnimator> ShirtFrontAnimator;
  Ref<MeshAnimator> ShirtBackAnimator;

  void ApplyFeatureSet(const CharacterFeatureSet& featureSet, bool shouldOnlySetColors);

  // None clears the part. A feature of another category is refused, except on limbs, which are mirrored instead.
  void SetBlush(const Feature& asset) { SetSimpleFeature(asset, Category::Blush, BlushAnimator); }
  // The category is what the asset is checked against, not a label: a Mouth asset given here is
  // refused because it isn't Eyebrows. When adding a setter, keep category and animator in step,
  // or the right asset ends up on the wrong part.
  void SetEyebrows(const Feature& asset) { SetSimpleFeature(asset, Category::Eyebrows, EyebrowsAnimator); }
  void SetEyebrowsAccessory(const Feature& asset) {
    SetSimpleFeature(asset, Category::EyebrowsAccessory, EyebrowsAccessoryAnimator);
  }
  void SetEyes(const Feature& asset) { SetSimpleFeature(asset, Category::Eyes, EyesAnimator); }
  void SetFreckles(const Feature& asset) { SetSimpleFeature(asset, Category::Freckles, FrecklesAnimator); }
  void SetMouth(const Feature& asset) { SetSimpleFeature(asset, Category::Mouth, MouthAnimator); }
  void SetNose(const Feature& asset) { SetSimpleFeature(asset, Category::Nose, NoseAnimator); }
  void SetNoseAccessory(const Feature& asset) {
    SetSimpleFeature(asset, Category::NoseAccessory, NoseAccessoryAnimator);
  }
  void SetWrinkles(const Feature& asset) { SetSimpleFeature(asset, Category::Wrinkles, WrinklesAnimator); }
  void SetScar(const Feature& asset) { SetSimpleFeature(asset, Category::Scar, ScarAnimator); }
  // Limbs take the directional path, so one asset can serve both sides: a LegRight asset given
  // here is shown on LegLeftAnimator, mirrored.
  void SetLegLeft(const Feature& asset) { SetSimpleDirectionalFeature(asset, Category::LegLeft, LegLeftAnimator); }
  // Accessories of limbs take the simple path, unlike the limbs themselves, so one made for the
  // right leg is refused here rather than mirrored.
  void SetLegLeftAccessory(const Feature& asset) {
    SetSimpleFeature(asset, Category::LegLeftAccessory, LegLeftAccessoryAnimator);
  }
  void SetLegRight(const Feature& asset) { SetSimpleDirectionalFeature(asset, Category::LegRight, LegRightAnimator); }
  void SetLegRightAccessory(const Feature& asset) {
    SetSimpleFeature(asset, Category::LegRightAccessory, LegRightAccessoryAnimator);
  }
  void SetArmLeft(const Feature& asset) { SetSimpleDirectionalFeature(asset, Category::ArmLeft, ArmLeftAnimator); }
  void SetArmLeftAccessory(const Feature& asset) {
    SetSimpleFeature(asset, Category::ArmLeftAccessory, ArmLeftAccessoryAnimator);
  }
  void SetArmRight(const Feature& asset) { SetSimpleDirectionalFeature(asset, Category::ArmRight, ArmRightAnimator); }
  void SetArmRightAccessory(const Feature& asset) {
    SetSimpleFeature(asset, Category::ArmRightAccessory, ArmRightAccessoryAnimator);
  }
  void SetTorsoAccessory(const Feature& asset) {
    SetSimpleFeature(asset, Category::TorsoAccessory, TorsoAccessoryAnimator);
  }
  void SetHead(const Feature& asset) { SetSimpleFeature(asset, Category::Head, HeadAnimator); }
  void SetEars(const Feature& asset) { SetSimpleFeature(asset, Category::Ears, EarsAnimator); }
  void SetEarsAccessory(const Feature& asset) {
    SetSimpleFeature(asset, Category::EarsAccessory, EarsAccessoryAnimator);
  }
  // The one inline setter that fills two animators from a single asset, as the torso has a back
  // layer as well as a front.
  void SetTorso(const Feature& asset) { SetSimpleFeature(asset, Category::Torso, TorsoAnimator, TorsoBackAnimator); }
  // Hair and beard share an asset type, so the compiler won't notice if one is passed for the
  // other. Each has a front and a back animator.
  void SetHair(const Ref<CharacterFeatureHairAsset>& asset);
  void SetBeard(const Ref<CharacterFeatureHairAsset>& asset);
  void SetClothes(const Ref<CharacterFeatureClothesAsset>& asset);
  // Takes the layers as Clothing::GetClothingAnimations gathers them from a garment, including the
  // HidesLegs flag, so no clothes asset is needed.
  void SetClothingAnimations(const ClothingAnimations& animations, bool hasArms);
  void HideHairAndEars();

  // Colours outlast later changes of features.
  void SetSkinColor(Color color);
  // These take a plain Color, so "no colour" can't be expressed here. A caller that holds an
  // OptionalColor has to test HasValue first.
  void SetBlushColor(Color color);
  void SetEyebrowsColor(Color color);
  void SetNoseColor(Color color);
  void SetFrecklesColor(Color color);
  void SetWrinklesColor(Color color);
  void SetScarColor(Color color);
  void SetHairColor(Color color);
  void SetBodyHairColor(Color color);
  void SetArmHairColor(Color color);
  void SetFacialHairColor(Color color);

  void TrySetAnimatorMirrorState(const Ref<MeshAnimator>& animator, Category category, bool shouldMirror);
  /// A leg shows while no purpose hides it; a trouser leg, while no request that counts trousers does.
  void TrySetLegRenderersEnabled(DirectionX side, bool enabled, LegHidePurpose purpose, bool ignorePants);
  /// Withdraws every request to hide a leg.
  void ShowLegs();
  void SetEarsVisible(bool visible);
  void UpdateOriginalPositions();
  Ref<MeshAnimator> GetPartAnimator(Category category) const;

 protected:
  void OnValidate() override;

 private:
  /// By LegHidePurpose.
  struct LegRequests {
    // Starts all false, so a leg shows until someone asks otherwise. Purposes don't overwrite each
    // other: with {true, true}, withdrawing the clothing request leaves {true, false}, and the leg
    // stays hidden by the parent surface.
    std::array<bool, 2> hides_leg{};
    // Kept apart from the leg, because a request may ignore trousers: the bare leg then disappears
    // while the trouser leg over it stays visible.
    std::array<bool, 2> hides_pant{};
  };

  // Parts with a single layer leave `back` null.
  void SetSimpleFeature(const Feature& asset, Category category, const Ref<MeshAnimator>& front,
                        const Ref<MeshAnimator>& back = nullptr);
  void SetSimpleDirectionalFeature(const Feature& asset, Category category, const Ref<MeshAnimator>& front);
  void ApplyFeatures(const CharacterFeatureSet& featureSet);
  void ApplyColors(const CharacterFeatureSet& featureSet);

  // One set per side, so hiding the left leg leaves the right one alone.
  LegRequests leftLegEnabledRequests;
  LegRequests rightLegEnabledRequests;
};

}  // namespace kivo
