/*
 * Keeps the character being edited as two feature sets, one for a baby and one for the older ages,
 * with one of them in front. ApplyFeatureSet picks the front set, merges a change into it and
 * calls ShowFrontFeatureSet, which copies the shared choices to the back set and tells the
 * mannequin, the palette and the listeners. Loading a saved character fills the front set directly
 * instead. The menu half remembers the open category and reports a change of it to the palette and
 * to listeners of its own.
 */
#include "creator/screens/avatar_interface_manager.h"

#include <tuple>

#include "characters/pools/character_pool.h"
#include "characters/rig/character_part_helper.h"
#include "core/objects/component_container.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "creator/menu/avatar_category_list_controller.h"
#include "creator/menu/avatar_feature_category.h"
#include "creator/palette/avatar_palette_controller.h"
#include "creator/palette/avatar_randomization.h"
#include "creator/screens/avatar_interface_background.h"
#include "creator/screens/avatar_mannequin.h"
#include "creator/screens/avatar_slots_view.h"
#include "creator/screens/avatar_wobbin_field.h"
#include "creator/screens/character_item_helper.h"
#include "creator/slots/avatar_slots_controller.h"
#include "engine/base/enum_name.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "uikit/toolkit/kivo_view.h"
#include "world/depth/depth_sort.h"

namespace kivo {

REGISTER_COMPONENT(AvatarInterfaceManager, Behaviour, MannequinPrefab, MannequinPreviewCopyCamera, RootView,
                   MannequinAnchor, MannequinSmokeEffect, BackgroundView, PaletteController, CategoryListController,
                   SlotsView, WobbinBackground, DefaultHeadID, DefaultEarsID, DefaultTorsoID, DefaultLegID,
                   DefaultArmID, DefaultBabyHeadID, DefaultBabyEarsID, DefaultBabyTorsoID, DefaultBabyLegID,
                   DefaultBabyArmID, DefaultEyebrowsID, DefaultEyesID, DefaultMouthID, DefaultNoseID, DefaultHairID,
                   DefaultClothingID, DefaultWrinklesID, DefaultBabyEyebrowsID, DefaultBabyEyesID, DefaultBabyMouthID,
                   DefaultBabyNoseID, DefaultBabyHairID, DefaultBabyClothingID);
REGISTER_STRUCT(AvatarInterfaceManager::ReferencedFeatureSet, Value);
REGISTER_STATE(AvatarInterfaceManager, rootViewCC, backgroundCC, InterfaceRect, ScreenWorldRect, babyFeatureSet,
               adultFeatureSet, currentCategory, isCurrentlyInColorPicker, isFeatureSetChanged, isTransitioning,
               interfaceState, mannequinCustomizationPosition, checkIfSlotsViewShouldBeSkipped);

namespace {

/// Skips listeners whose objects are gone.
template <class Listener>
bool IsGone(Listener* listener) {
  // A listener that is no Object gives null here and counts as present. The cast reads the
  // listener's run-time type, so its storage must still exist.
  const auto* object = dynamic_cast<const Object*>(listener);
  return object && !object->IsAlive();
}

}  // namespace

// Defined here, like the destructor, because the header only declares AvatarRandomization and
// AvatarSlotsController, and a unique_ptr needs the whole type to delete what it owns.
AvatarInterfaceManager::AvatarInterfaceManager() : Randomizer(std::make_unique<AvatarRandomization>()) {}

AvatarInterfaceManager::~AvatarInterfaceManager() = default;

// The edited character

void AvatarInterfaceManager::ResetFeatureSets() {
  // Emptying the value drops its CharacterID too, which LoadCharacterForEditing writes again at
  // its end. The age must be set before AddDefaultFeatures, which picks the defaults by it.
  babyFeatureSet.Value = {};
  babyFeatureSet.Value.Age = AgeSetting::Baby;
  adultFeatureSet.Value = {};
  adultFeatureSet.Value.Age = AgeSetting::Adult;
  AddDefaultFeatures(babyFeatureSet.Value);
  AddDefaultFeatures(adultFeatureSet.Value);
}

namespace {

using Look = CharacterFeatureSet;
using Manager = AvatarInterfaceManager;

/// What a new look starts with: each field, its default from kid on, and a baby's.
constexpr std::tuple<int Look::*, int Manager::*, int Manager::*> kDefaultLook[] = {
    {&Look::HeadID, &Manager::DefaultHeadID, &Manager::DefaultBabyHeadID},
    {&Look::EarsID, &Manager::DefaultEarsID, &Manager::DefaultBabyEarsID},
    {&Look::TorsoID, &Manager::DefaultTorsoID, &Manager::DefaultBabyTorsoID},
    {&Look::LegLeftID, &Manager::DefaultLegID, &Manager::DefaultBabyLegID},
    {&Look::LegRightID, &Manager::DefaultLegID, &Manager::DefaultBabyLegID},
    {&Look::ArmLeftID, &Manager::DefaultArmID, &Manager::DefaultBabyArmID},
    {&Look::ArmRightID, &Manager::DefaultArmID, &Manager::DefaultBabyArmID},
    {&Look::EyebrowsID, &Manager::DefaultEyebrowsID, &Manager::DefaultBabyEyebrowsID},
    {&Look::EyesID, &Manager::DefaultEyesID, &Manager::DefaultBabyEyesID},
    {&Look::MouthID, &Manager::DefaultMouthID, &Manager::DefaultBabyMouthID},
    {&Look::NoseID, &Manager::DefaultNoseID, &Manager::DefaultBabyNoseID},
    {&Look::HairID, &Manager::DefaultHairID, &Manager::DefaultBabyHairID},
    {&Look::ClothingID, &Manager::DefaultClothingID, &Manager::DefaultBabyClothingID},
};

}  // namespace

void AvatarInterfaceManager::AddDefaultFeatures(AvatarFeatureSet& featureSet) const {
  const bool baby = featureSet.Age == AgeSetting::Baby;
  // In the row of LegLeftID, a baby gets DefaultBabyLegID and every other age DefaultLegID. The
  // right leg reads the same two fields, so a new look has matching legs, and likewise arms.
  for (const auto& [field, grown, babys] : kDefaultLook) featureSet.*field = this->*(baby ? babys : grown);
  if (featureSet.Age == AgeSetting::Old) featureSet.WrinklesID = DefaultWrinklesID;
}

// Resets both sets first, so that nothing of the character edited before remains. With saved data,
// the back set keeps the defaults plus the shared choices; without it, a new character gets a
// random age and random colours.
void AvatarInterfaceManager::LoadCharacterForEditing(const IDcomponent& characterID) {
  ResetFeatureSets();
  if (std::optional<AvatarFeatureSet> saved =
          AvatarSerializationManager::GetSharedInstance().GetSaveDataForCharacterID(characterID)) {
    saved->ApplyCurrentOverrides();
    // The saved character is shown as she was saved: a feature that she had taken off (id 0) stays off, where a set
    // laid over the defaults would bring the default back.
    ChooseFrontFeatureSet(saved->Age);
    AvatarFeatureSet& front = frontFeatureSet->Value;
    static_cast<CharacterFeatureSet&>(front) = saved->GetCharacterFeatureSet();
    front.SelectColorsOf(*saved);
    ShowFrontFeatureSet();
    // ShowFrontFeatureSet has just set this flag, but showing a saved character is no edit, and
    // SaveCustomizationChanges would write it. The other branch leaves the flag set, so a new
    // character can be saved untouched.
    isFeatureSetChanged = false;
  } else {
    AvatarFeatureSet fresh;
    static constexpr AgeSetting kFreshAges[] = {AgeSetting::Baby, AgeSetting::Kid, AgeSetting::Adult};
    fresh.Age = kFreshAges[Random::Range(0, 3)];
    Randomizer->RandomizeColors(fresh);
    AddDefaultFeatures(fresh);
    ApplyFeatureSet(fresh);
  }
  // Both sets get the id because a change of age can bring either to the front, and
  // SaveCustomizationChanges reads it from the front one.
  babyFeatureSet.Value.CharacterID = characterID;
  adultFeatureSet.Value.CharacterID = characterID;
}

// Any age but Baby leads to the adult set, None included, which is why ApplyFeatureSet settles
// None before it calls this.
void AvatarInterfaceManager::ChooseFrontFeatureSet(AgeSetting age) {
  const bool baby = age == AgeSetting::Baby;
  frontFeatureSet = baby ? &babyFeatureSet : &adultFeatureSet;
  backFeatureSet = baby ? &adultFeatureSet : &babyFeatureSet;
}

void AvatarInterfaceManager::ApplyFeatureSet(AvatarFeatureSet featureSet) {
  // A partial set without an age must stay with the shown group: with a baby in front, a mere
  // change of hat would otherwise go to the adult set and bring that to the front.
  if (featureSet.Age == AgeSetting::None) featureSet.Age = frontFeatureSet->Value.Age;
  ChooseFrontFeatureSet(featureSet.Age);
  frontFeatureSet->Value.OverrideWithFeatureSet(featureSet);
  ShowFrontFeatureSet();
}

void AvatarInterfaceManager::ShowFrontFeatureSet() {
  const AvatarFeatureSet& front = frontFeatureSet->Value;
  // Done at each showing, so the back set is ready for a change of age: when an adult gets hair
  // 12, the baby set has 12 too, and a later Baby set with hair 0 keeps it.
  TransferAgeIndependentFeatures(front, backFeatureSet->Value);
  if (mannequin) {
    mannequin->ShowFeatureSet(front.GetCharacterFeatureSet());
    if (mannequin->CharacterItemHelper) mannequin->CharacterItemHelper->SetSVGTolerance(SVGToleranceLevel::HighDetail);
  }
  if (PaletteController) PaletteController->OnMannequinChanged(front);
  // The front set is looked up again for each listener, so if one of them applies another set
  // while being told, those after it get the newer state.
  for (IAvatarMannequinListener* listener : List(mannequinListeners)) {
    if (!IsGone(listener)) listener->OnMannequinChanged(frontFeatureSet->Value);
  }
  if (mannequin) mannequin->ScheduleRefreshDepthSorting();
  isFeatureSetChanged = true;
  hasMadeChangesToCharacters = true;
}

namespace {

/// What a character keeps when it is made older or younger: its hair, hat and mask, and every colour and choice of
/// colour.
constexpr auto kAgeIndependentFeatures =
    std::tuple_cat(std::tuple{&AvatarFeatureSet::HairID, &AvatarFeatureSet::HatID, &AvatarFeatureSet::MaskID},
                   AvatarFeatureSet::kColorChoices, AvatarFeatureSet::kColors);

}  // namespace

void AvatarInterfaceManager::TransferAgeIndependentFeatures(const AvatarFeatureSet& from, AvatarFeatureSet& to) {
  CopyInto(to, from, kAgeIndependentFeatures);
}

void AvatarInterfaceManager::SelectColor(const Ref<AvatarColorSwatch>& swatch, float lerpAmount) {
  AvatarFeatureSet changed = frontFeatureSet->Value;
  changed.SelectColor(AvatarColorSelection{.ColorSwatch = swatch, .LerpAmount = lerpAmount});
  ApplyFeatureSet(changed);
}

// Randomizes the other age group as well, so that a later change of age shows a new look too: a
// baby brings a random kid or adult, an older character a random baby.
void AvatarInterfaceManager::ApplyRandomizedFeatureSet(const AvatarFeatureSet& featureSet) {
  if (featureSet.Age == AgeSetting::Baby) {
    static constexpr AgeSetting kOlderAges[] = {AgeSetting::Kid, AgeSetting::Adult};
    Randomizer->RandomizeFeatureSet(adultFeatureSet.Value, kOlderAges[Random::Range(0, 2)]);
  } else {
    Randomizer->RandomizeFeatureSet(babyFeatureSet.Value, AgeSetting::Baby);
  }
  // Comes last because it copies hair, hat, mask and colours over those just randomized for the
  // other group, so that both agree.
  ApplyFeatureSet(featureSet);
}

// Gives a copy, so changes to it count only once applied. Kid, Adult and Old share one set: after
// a kid was applied, asking for Adult gives a set whose Age is Kid.
AvatarFeatureSet AvatarInterfaceManager::GetFeatureSet(AgeSetting age) const {
  if (age == AgeSetting::Baby) return babyFeatureSet.Value;
  if (age == AgeSetting::None) return frontFeatureSet->Value;
  return adultFeatureSet.Value;
}

// Reads the front set only. The -1 of an unlisted category must not be applied as an id, since
// there it means removal.
int AvatarInterfaceManager::GetSelectedFeatureID(CharacterFeatureCategoryEnum category) const {
  using C = CharacterFeatureCategoryEnum;
  const AvatarFeatureSet& front = frontFeatureSet->Value;
  switch (category) {
    case C::Blush: return front.BlushID;
    case C::Eyebrows: return front.EyebrowsID;
    case C::Eyes: return front.EyesID;
    case C::Freckles: return front.FrecklesID;
    case C::Mouth: return front.MouthID;
    case C::Nose: return front.NoseID;
    case C::Wrinkles: return front.WrinklesID;
    case C::Scar: return front.ScarID;
    case C::Hair: return front.HairID;
    case C::Beard: return front.FacialHairID;
    case C::LegLeft: return front.LegLeftID;
    case C::LegRight: return front.LegRightID;
    case C::ArmLeft: return front.ArmLeftID;
    case C::ArmRight: return front.ArmRightID;
    case C::Clothes: return front.ClothingID;
    case C::Hat: return front.HatID;
    case C::Mask: return front.MaskID;
    default: break;
  }
  Log::Error("Not implemented: {}", EnumName(category));
  return -1;
}

// The menu

void AvatarInterfaceManager::TransitionToCategory(const Ref<AvatarFeatureCategory>& nextCategory,
                                                  const AvatarMenuGroup& menuGroup, bool goToColorPicker, bool silent) {
  // Both must match to stop here: opening the colour picker of the category already open goes on,
  // while choosing the same list twice does nothing.
  if (nextCategory == currentCategory && goToColorPicker == isCurrentlyInColorPicker) return;
  // Stored before anyone is told, so a listener that asks for the current category or the picker
  // gets the new state.
  currentCategory = nextCategory;
  isCurrentlyInColorPicker = goToColorPicker;
  if (PaletteController) PaletteController->TransitionToCategory(nextCategory, menuGroup, goToColorPicker);
  using Sound = AvatarCategoryListController::CategorySoundEffect;
  // Only requested for now; once the listeners have run, the pending sound is cancelled for a
  // silent change or else played.
  if (CategoryListController) CategoryListController->RequestSoundEffect(Sound::CategoryOpened);
  for (int i = 0; i < categoryListeners.Count(); ++i) {
    IAvatarFeatureCategoryListener* listener = categoryListeners[i];
    if (!IsGone(listener)) listener->OnFeatureCategorySelected(currentCategory, goToColorPicker);
  }
  if (CategoryListController && silent) CategoryListController->CancelRequestedSoundEffect();
  if (CategoryListController && !silent) CategoryListController->PlayRequestedSoundEffect();
  if (rootViewCC) rootViewCC->DepthSorting.CalculateBaseThickness();
}

void AvatarInterfaceManager::AddFeatureCategoryListener(IAvatarFeatureCategoryListener* listener) {
  categoryListeners.Add(listener);
}

void AvatarInterfaceManager::AddMannequinListener(IAvatarMannequinListener* listener) {
  mannequinListeners.Add(listener);
}

AvatarSlotsController& AvatarInterfaceManager::GetSlotsController() {
  if (!slotsController) slotsController = std::make_unique<AvatarSlotsController>();
  return *slotsController;
}

}  // namespace kivo
