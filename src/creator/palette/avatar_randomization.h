#pragma once

#include "characters/rig/age_setting.h"
#include "creator/avatars/avatar_feature_set.h"
#include "engine/base/ordered_map.h"
#include "uikit/toolkit/kivo_responders.h"

namespace kivo {

class AvatarMannequin;
class CharacterFeatureAsset;
class CharacterFeatureClothesAsset;
class CharacterFeatureItemAsset;
class SvgMeshInterface;

/// Invents characters out of what the creator offers, with rare extras, and hair colours that go together.
class AvatarRandomization {
 public:
  static constexpr float BLUSH_PROBABILITY = 0.1f;
  static constexpr float FRECKLES_PROBABILITY = 0.1f;
  static constexpr float WRINKLES_PROBABILITY = 0.1f;
  static constexpr float LIMBS_PROBABILITY = 0.1f;
  static constexpr float HAT_PROBABILITY = 0.1f;
  static constexpr float MASK_PROBABILITY = 0.1f;

  /// The features offered to one age group, by what the randomiser draws.
  struct FilteredFeatures {
    List<Ref<CharacterFeatureAsset>> Blushes;
    List<Ref<CharacterFeatureAsset>> Eyebrows;
    List<Ref<CharacterFeatureAsset>> Eyes;
    List<Ref<CharacterFeatureAsset>> Freckles;
    List<Ref<CharacterFeatureAsset>> Mouths;
    List<Ref<CharacterFeatureAsset>> Noses;
    List<Ref<CharacterFeatureAsset>> Wrinkles;
    List<Ref<CharacterFeatureAsset>> Arms;
    List<Ref<CharacterFeatureAsset>> Legs;
    List<Ref<CharacterFeatureAsset>> Hairs;
    List<Ref<CharacterFeatureAsset>> Beards;
    List<Ref<CharacterFeatureClothesAsset>> Clothes;
    List<Ref<CharacterFeatureItemAsset>> Hats;
    List<Ref<CharacterFeatureItemAsset>> Masks;
  };

  /// From the hubs; when the creator starts.
  void Init();
  /// Age None draws one of baby, kid and grown-up.
  void RandomizeFeatureSet(AvatarFeatureSet& featureSet, AgeSetting age);
  void RandomizeColors(AvatarFeatureSet& featureSet);
  static bool IsHairCategory(AvatarColorCategory category);

  const FilteredFeatures& BabyFeatures() const { return babyFeatures; }
  const FilteredFeatures& AdultFeatures() const { return adultFeatures; }
  const OrderedMap<AvatarColorCategory, List<Ref<AvatarColorSwatch>>>& SwatchesByCategory() const {
    return swatchesByCategory;
  }
  int HairCategoriesMaxIndex() const { return hairCategoriesMaxIndex; }

 private:
  static void FilterCharacterFeatures(const List<Ref<CharacterFeatureAsset>>& sourceFeatures,
                                      FilteredFeatures& features, bool isForBabies);
  void FilterColorSwatches(const List<Ref<AvatarColorSwatch>>& sourceSwatches);

  FilteredFeatures babyFeatures;
  FilteredFeatures adultFeatures;
  OrderedMap<AvatarColorCategory, List<Ref<AvatarColorSwatch>>> swatchesByCategory;
  int hairCategoriesMaxIndex = 0;
};

/// Shows, on a small mannequin, the character that its next tap puts on the big one.
class AvatarRandomizationButton : public KivoButton, public IKivoButtonListener {
 public:
  Ref<SvgMeshInterface> maskSvgInterface;

  void ReRollFeatureSet();
  bool WantsTouch(Vector3 position) override;
  void ButtonTapped(const Ref<KivoButton>& button) override;
  const AvatarFeatureSet& GetFeatureSet() const { return featureSet; }
  Ref<AvatarMannequin> GetPreviewMannequin() const { return previewMannequin; }

 protected:
  void Start() override;

 private:
  List<Ref<SvgMeshInterface>> mannequinSvgInterfaces;
  Ref<AvatarMannequin> previewMannequin;
  AvatarFeatureSet featureSet;
};

}  // namespace kivo
