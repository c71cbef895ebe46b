/*
 * Draws random characters from the hubs' features and colour swatches, and runs the button that
 * shows one and hands it over. Init sorts the hubs' content into lists for babies, for everyone
 * older and for colours; it has to run before the first draw, because a required feature with an
 * empty list raises an error. RandomizeFeatureSet then fills a feature set from those lists,
 * colours last. The button keeps one such set, dresses a small pooled mannequin in it, and on a
 * tap passes that same set to the interface manager before it rolls the next.
 */
#include "creator/palette/avatar_randomization.h"

#include <algorithm>

#include "core/assets/avatar_color_swatch_hub.h"
#include "core/assets/character_feature_hub.h"
#include "core/util/cs_transform.h"
#include "creator/features/character_feature_asset.h"
#include "creator/menu/avatar_feature_category.h"
#include "creator/palette/avatar_palette_button.h"
#include "creator/palette/avatar_palette_preview_buttons.h"
#include "creator/screens/avatar_interface_manager.h"
#include "creator/screens/avatar_mannequin.h"
#include "creator/screens/character_item_helper.h"
#include "creator/screens/resource_package_character_creator_ui.h"
#include "engine/base/error.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

REGISTER_COMPONENT(AvatarRandomizationButton, KivoButton, maskSvgInterface);
REGISTER_STATE(AvatarRandomizationButton, previewMannequin);

namespace {

using Category = CharacterFeatureCategoryEnum;

// The palette's buttons combine this bit with their own stencil ids, which run from 1 to 127, so
// 128 by itself never equals one of their combined values: id 5, for instance, gives 133.
constexpr int kPaletteArea = 128;
/// The small mannequin shows the whole body.
constexpr float kPreviewScale = 0.41f;
constexpr float kPreviewHeight = 2.2f;

/// One of the features that every character has: the hub must offer at least one of each to either age group.
template <class Asset>
int DrawRequired(const List<Ref<Asset>>& features, const char* what) {
  // The upper bound of Range is exclusive, so a list of 4 gives the places 0 to 3. An empty list
  // has no valid place, hence the error before the draw.
  if (features.empty()) Raise("The feature hub offers the creator no {}", what);
  return features[Random::Range(0, features.Count())]->ID;
}

/// A rare extra: most characters get none, and an empty list gives none.
template <class Asset>
std::optional<int> DrawExtra(const List<Ref<Asset>>& features, float probability) {
  // Value() is drawn even when the list is empty, and a second number is taken only for an extra
  // that comes up. With a probability of 0.1, a value of 0.35 gives none and 0.07 goes on to pick
  // a feature.
  if (Random::Value() > probability || features.empty()) return std::nullopt;
  return features[Random::Range(0, features.Count())]->ID;
}

}  // namespace

// The categories named here share one swatch index. FilterColorSwatches and RandomizeColors both
// ask this method, so that the limit is computed over the same lists that the index is used on.
bool AvatarRandomization::IsHairCategory(AvatarColorCategory category) {
  return category == AvatarColorCategory::Eyebrows || category == AvatarColorCategory::Hair ||
         category == AvatarColorCategory::FacialHair;
}

void AvatarRandomization::Init() {
  const List<Ref<CharacterFeatureAsset>>& features =
      CharacterFeatureHub::GetSharedInstance()->GetAllCharacterFeatures();
  FilterCharacterFeatures(features, babyFeatures, true);
  FilterCharacterFeatures(features, adultFeatures, false);
  List<Ref<AvatarColorSwatch>> swatches;
  for (const Ref<AvatarColorSwatch>& swatch : AvatarColorSwatchHub::GetSharedInstance()->items) {
    if (swatch) swatches.Add(swatch);
  }
  // A colour index means a place in its category's list, so the order has to be settled before the
  // swatches are split up. Sorting by name makes it independent of the hub's order, except between
  // equal names, which stay as the hub had them.
  std::ranges::stable_sort(swatches, [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
  FilterColorSwatches(swatches);
}

void AvatarRandomization::FilterCharacterFeatures(const List<Ref<CharacterFeatureAsset>>& sourceFeatures,
                                                  FilteredFeatures& features, bool isForBabies) {
  // Starts from empty lists, so a second Init replaces the offer instead of doubling it.
  features = {};
  for (const Ref<CharacterFeatureAsset>& feature : sourceFeatures) {
    if (!feature) continue;
    const FeatureMetadata& metadata = feature->Metadata;
    if (!metadata.IsAvailableInCharacterCreator) continue;
    // A feature marked for both age groups passes in both calls and ends up in both sets of lists.
    if (isForBabies ? !metadata.IsAvailableForBabies : !metadata.IsAvailableForAdults) continue;
    switch (feature->Category) {
      case Category::Blush: features.Blushes.Add(feature); break;
      case Category::Eyebrows: features.Eyebrows.Add(feature); break;
      case Category::Eyes: features.Eyes.Add(feature); break;
      case Category::Freckles: features.Freckles.Add(feature); break;
      case Category::Mouth: features.Mouths.Add(feature); break;
      case Category::Nose: features.Noses.Add(feature); break;
      case Category::Wrinkles: features.Wrinkles.Add(feature); break;
      case Category::Hair: features.Hairs.Add(feature); break;
      case Category::Beard: features.Beards.Add(feature); break;
      // Left and right limbs go into one list, so each side draws from the features of both.
      case Category::LegLeft:
      case Category::LegRight: features.Legs.Add(feature); break;
      case Category::ArmLeft:
      case Category::ArmRight: features.Arms.Add(feature); break;
      case Category::Clothes:
        // The category alone does not prove the asset's type. An asset that fails the cast is left
        // out, which keeps the typed list free of null entries; hats and masks work the same way.
        if (const auto clothes = feature.As<CharacterFeatureClothesAsset>()) features.Clothes.Add(clothes);
        break;
      case Category::Hat:
        if (const auto hat = feature.As<CharacterFeatureItemAsset>()) features.Hats.Add(hat);
        break;
      case Category::Mask:
        if (const auto mask = feature.As<CharacterFeatureItemAsset>()) features.Masks.Add(mask);
        break;
      default: break;
    }
  }
}

void AvatarRandomization::FilterColorSwatches(const List<Ref<AvatarColorSwatch>>& sourceSwatches) {
  swatchesByCategory = {};
  // A category gets its entry with its first swatch, so no list in the map is empty and
  // RandomizeColors can draw from each without a check.
  for (const Ref<AvatarColorSwatch>& swatch : sourceSwatches) swatchesByCategory[swatch->Category].Add(swatch);
  std::optional<int> smallest;
  for (const auto& [category, swatches] : swatchesByCategory) {
    // The shortest hair list sets the limit. Lists of 12, 10 and 14 give 10, so the shared index
    // runs from 0 to 9 and fits all three. Without any hair category the limit is 0, and the
    // shared index is then never used.
    if (IsHairCategory(category)) smallest = Min(smallest.value_or(swatches.Count()), swatches.Count());
  }
  hairCategoriesMaxIndex = smallest.value_or(0);
}

void AvatarRandomization::RandomizeFeatureSet(AvatarFeatureSet& featureSet, AgeSetting age) {
  // Draws 1, 2 or 3, as 4 is excluded. Only Baby uses the baby lists; the other ages share the
  // adult ones.
  if (age == AgeSetting::None) age = static_cast<AgeSetting>(Random::Range(1, 4));
  const FilteredFeatures& features = age == AgeSetting::Baby ? babyFeatures : adultFeatures;
  featureSet.Age = age;
  // Has to come before the draws: a limb that is not drawn keeps the id it finds in the set.
  AvatarInterfaceManager::Instance()->AddDefaultFeatures(featureSet);

  // In the order of the draws, which decides what a seed gives.
  using Set = AvatarFeatureSet;
  using Offer = FilteredFeatures;
  static constexpr auto kRequired = std::make_tuple(
      std::tuple{&Set::EyebrowsID, &Offer::Eyebrows, "eyebrows"}, std::tuple{&Set::EyesID, &Offer::Eyes, "eyes"},
      std::tuple{&Set::MouthID, &Offer::Mouths, "mouth"}, std::tuple{&Set::NoseID, &Offer::Noses, "nose"},
      std::tuple{&Set::HairID, &Offer::Hairs, "hair"}, std::tuple{&Set::ClothingID, &Offer::Clothes, "clothes"});
  // An extra that is not drawn is none; a limb that is not drawn stays the one that the defaults gave.
  static constexpr bool kNone = false, kKept = true;
  static constexpr auto kExtras =
      std::make_tuple(std::tuple{&Set::BlushID, &Offer::Blushes, BLUSH_PROBABILITY, kNone},
                      std::tuple{&Set::FrecklesID, &Offer::Freckles, FRECKLES_PROBABILITY, kNone},
                      std::tuple{&Set::WrinklesID, &Offer::Wrinkles, WRINKLES_PROBABILITY, kNone},
                      std::tuple{&Set::HatID, &Offer::Hats, HAT_PROBABILITY, kNone},
                      std::tuple{&Set::MaskID, &Offer::Masks, MASK_PROBABILITY, kNone},
                      std::tuple{&Set::ArmLeftID, &Offer::Arms, LIMBS_PROBABILITY, kKept},
                      std::tuple{&Set::ArmRightID, &Offer::Arms, LIMBS_PROBABILITY, kKept},
                      std::tuple{&Set::LegLeftID, &Offer::Legs, LIMBS_PROBABILITY, kKept},
                      std::tuple{&Set::LegRightID, &Offer::Legs, LIMBS_PROBABILITY, kKept});
  ForEachEntry(kRequired, [&](const auto& draw) {
    const auto& [id, offer, what] = draw;
    featureSet.*id = DrawRequired(features.*offer, what);
  });
  ForEachEntry(kExtras, [&](const auto& draw) {
    const auto& [id, offer, probability, kept] = draw;
    // Zero stands for no feature here; ReRollFeatureSet relies on that when it looks for empty
    // extras.
    featureSet.*id = DrawExtra(features.*offer, probability).value_or(kept ? featureSet.*id : 0);
  });
  featureSet.FacialHairID = 0;
  RandomizeColors(featureSet);
}

void AvatarRandomization::RandomizeColors(AvatarFeatureSet& featureSet) {
  // Eyebrows, hair and beard take the swatch at one place of their lists, so that they go together.
  const int shared = Random::Range(0, hairCategoriesMaxIndex);
  for (const auto& [category, swatches] : swatchesByCategory) {
    const int index = IsHairCategory(category) ? shared : Random::Range(0, swatches.Count());
    featureSet.SelectColor(AvatarColorSelection{swatches[index], Random::Value()});
  }
}

// The manager's Start must have called Init on the randomizer by now, since the first roll happens
// here.
void AvatarRandomizationButton::Start() {
  KivoButton::Start();
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  previewMannequin = manager->MannequinPool.AcquireObject(GetObject());
  previewMannequin->DepthSorting.AttachToParentDepthSorter(GetObject(), false, -1);
  // Gathered once and reused by each roll. Inactive meshes are included because a later roll may
  // show a part that is hidden now.
  mannequinSvgInterfaces = previewMannequin->GetObject()->GetComponentsInChildren<SvgMeshInterface>(Inactive::Include);
  if (maskSvgInterface) {
    maskSvgInterface->SetStencilReference(kPaletteArea);
    maskSvgInterface->SetStencilWriteMask(kPaletteArea);
  }
  ReRollFeatureSet();
  AddListener(this);
}

void AvatarRandomizationButton::ReRollFeatureSet() {
  AvatarMannequin& mannequin = *previewMannequin;
  // The items are returned before the new look is put on, so that those of the last roll do not
  // stay with the mannequin.
  if (mannequin.CharacterItemHelper) mannequin.CharacterItemHelper->ReturnItems();
  AvatarInterfaceManager::Instance()->Randomizer->RandomizeFeatureSet(featureSet, AgeSetting::None);
  // What came out empty takes off what the character wore there.
  for (int* id : {&featureSet.BlushID, &featureSet.FrecklesID, &featureSet.WrinklesID, &featureSet.FacialHairID,
                  &featureSet.HatID, &featureSet.MaskID}) {
    // The set itself is changed, not a copy, so a tap hands the -1 values to the manager too. The
    // next roll overwrites them.
    if (*id == 0) *id = -1;
  }
  DressPreviewMannequin(mannequin, featureSet.GetCharacterFeatureSet(), true, true);
  for (const Ref<SvgMeshInterface>& mesh : mannequinSvgInterfaces) {
    if (!mesh) continue;
    mesh->isMasked = true;
    mesh->UpdateLightShader(true);
    mesh->SetStencilReference(kPaletteArea);
  }
  // The mesh list dates from Start, before the first hat or mask was put on, so the items are
  // masked through their helper.
  if (mannequin.CharacterItemHelper) mannequin.CharacterItemHelper->UpdateMasking(true, kPaletteArea);
  if (mannequin.ScaleTransform) CSTransform::SetLocalScaleXAndY(mannequin.ScaleTransform, kPreviewScale, kPreviewScale);
  // Lowers the mannequin by its scaled height: 2.2 * 0.41 is about 0.9 units.
  CSTransform::SetLocalXAndY(mannequin.GetObject(), 0, -kPreviewHeight * kPreviewScale);
}

bool AvatarRandomizationButton::WantsTouch(Vector3 position) {
  if (!KivoButton::WantsTouch(position)) return false;
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  if (manager->IsCurrentlyInColorPicker()) return false;
  const Ref<AvatarFeatureCategory> category = manager->GetCurrentCategory();
  return category && category->ShouldShowRandomizationButton;
}

void AvatarRandomizationButton::ButtonTapped(const Ref<KivoButton>& button) {
  // The shown set must be applied before the roll, which overwrites it; the other way round, the
  // user would get a character that the button had not shown.
  AvatarInterfaceManager::Instance()->ApplyRandomizedFeatureSet(featureSet);
  ReRollFeatureSet();
  if (const Ref<ResourcePackageCharacterCreatorUI> sounds = ResourcePackageCharacterCreatorUI::Instance())
    AvatarPaletteButton::PlaySound(sounds->SFX_ButtonRandom);
}

}  // namespace kivo
