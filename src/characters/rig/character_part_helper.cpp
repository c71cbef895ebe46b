/*
 * Turns a look into what a character's rig shows. ApplyFeatureSet resolves ids through the feature
 * hub, hands each asset to a setter that puts animations on the part's animators, and then tints
 * the parts. Clothes take their animations from the pool's description of the garment, and
 * SetClothingAnimations also says whether they hide the legs. Leg visibility is shared state: each
 * purpose keeps its own request for each side, and a leg is drawn only while no purpose hides it.
 * Hidden ears are settled by the hair spot where the character has one.
 */
#include "characters/rig/character_part_helper.h"

#include "characters/character/character.h"
#include "characters/limbs/arm_animator.h"
#include "characters/limbs/leg_animator.h"
#include "characters/pools/clothes_pool.h"
#include "characters/pools/clothes_pool_cache.h"
#include "characters/spots/hair_spot.h"
#include "core/assets/character_feature_hub.h"
#include "core/util/cs_transform.h"
#include "creator/features/character_feature_asset.h"
#include "engine/base/enum_name.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "render/animation/mesh_animator.h"

namespace kivo {

REGISTER_COMPONENT(CharacterPartHelper, Behaviour, BlushAnimator, EyebrowsAnimator, EyebrowsAccessoryAnimator,
                   EyesAnimator, FrecklesAnimator, MouthAnimator, NoseAnimator, NoseAccessoryAnimator, WrinklesAnimator,
                   ScarAnimator, LegLeftAnimator, LegLeftAccessoryAnimator, LegRightAnimator, LegRightAccessoryAnimator,
                   ArmLeftAnimator, ArmLeftAccessoryAnimator, ArmRightAnimator, ArmRightAccessoryAnimator,
                   HairFrontAnimator, HairBackAnimator, FacialHairFrontAnimator, FacialHairBackAnimator, TorsoAnimator,
                   TorsoBackAnimator, TorsoAccessoryAnimator, HeadAnimator, EarsAnimator, EarsAccessoryAnimator,
                   PantLeftAnimator, PantRightAnimator, SleeveLeftAnimator, SleeveRightAnimator, ShirtFrontAnimator,
                   ShirtBackAnimator);

namespace {

using UserType = SvgMeshInterface::UserType;
using Purpose = CharacterPartHelper::LegHidePurpose;

/// A new animation starts at frame 0; the one already shown keeps its frame.
bool Show(const Ref<MeshAnimator>& animator, const Ref<MeshAnimationAsset>& animation) {
  // The result says whether the animation changed, which SetClothingAnimations uses to decide if a
  // limb must reapply its state. Null is a valid new animation and empties the part; going from
  // null to null is caught by the next test and counts as no change.
  if (!animator || (animator->Animation() && animator->Animation() == animation)) return false;
  if (!animator->Animation() && !animation) return false;
  animator->SetAnimation(animation);
  animator->Jump(0);
  return true;
}

void SetRendererEnabled(const Ref<MeshAnimator>& animator, bool enabled) {
  if (!animator) return;
  if (const Ref<Renderer> renderer = animator->GetMeshRenderer()) renderer->SetEnabled(enabled);
}

void Tint(std::initializer_list<Ref<MeshAnimator>> animators, Color color, UserType type) {
  for (const Ref<MeshAnimator>& animator : animators) {
    // The arms come through here with three user types, Skin, Freckle and Hair, so the type
    // decides which of their colours is replaced.
    if (animator) animator->SetAlternateColor(color, type, true);
  }
}

/// Drawn for the other side, a limb is mirrored; `shouldMirror` turns that round.
void SetMirror(const Ref<MeshAnimator>& animator, const Ref<CharacterFeatureAsset>& asset,
               CharacterFeatureCategoryEnum slot, bool shouldMirror) {
  if (!animator || !asset) return;
  // A left arm's asset in the right slot is mirrored while shouldMirror is false and unmirrored
  // while it is true; an asset in its own slot does the reverse.
  const bool mirrored = (asset->Category != slot) != shouldMirror;
  // Starting from the absolute value makes repeated calls harmless: a scale of -1.2 that should be
  // mirrored becomes 1.2 and then -1.2 again, where a plain negation would flip it on each call.
  const float x = Abs(animator->GetObject()->LocalScale().x);
  CSTransform::SetLocalScaleX(animator->GetObject(), mirrored ? -x : x);
}

/// The feature as the kind that the setter takes.
template <class T>
Ref<T> AsFeature(void (CharacterPartHelper::*)(const Ref<T>&), const Ref<CharacterFeatureAsset>& asset, int id,
                 std::string_view kind) {
  // No asset is a normal case and stays null, so that the setter can empty the part. The setter
  // itself is passed only so that T can be deduced from its parameter.
  if (!asset) return nullptr;
  const Ref<T> typed = asset.As<T>();
  if (!typed) Raise("Feature {} ({}) is not a {} feature", id, asset->Name(), kind);
  return typed;
}

Ref<GameObject> FindByName(const Ref<GameObject>& root, std::string_view name) {
  // The root's own name is not tested. A child's whole subtree is searched before its next
  // sibling, so among objects with the same name the first in that order wins.
  for (const Ref<GameObject>& child : root->Children()) {
    if (child->Name() == name) return child;
    if (const Ref<GameObject> found = FindByName(child, name)) return found;
  }
  return nullptr;
}

template <class T>
void FindPart(const Ref<GameObject>& root, Ref<T>& part, const char* name) {
  // A part that is already set is kept, even if another object bears the name.
  if (part) return;
  if (const Ref<GameObject> object = FindByName(root, name)) part = object->GetComponent<T>();
}

// The index is the LegHidePurpose. One purpose that hides outweighs the other.
bool AnyHides(const std::array<bool, 2>& requests) { return requests[0] || requests[1]; }

/// Each part and the name of the object that it is found on while it is not set.
using H = CharacterPartHelper;
// The members differ in type, the trousers being leg animators and not mesh animators, so the
// table is a tuple that ForEachEntry walks and not an array.
constexpr auto kParts = std::make_tuple(
    std::pair{&H::BlushAnimator, H::BLUSH}, std::pair{&H::EyebrowsAnimator, H::EYEBROWS},
    std::pair{&H::EyebrowsAccessoryAnimator, H::EYEBROWS_ACCESSORY}, std::pair{&H::EyesAnimator, H::EYES},
    std::pair{&H::FrecklesAnimator, H::FRECKLES}, std::pair{&H::MouthAnimator, H::MOUTH},
    std::pair{&H::NoseAnimator, H::NOSE}, std::pair{&H::NoseAccessoryAnimator, H::NOSE_ACCESSORY},
    std::pair{&H::WrinklesAnimator, H::WRINKLES}, std::pair{&H::ScarAnimator, H::SCAR},
    std::pair{&H::LegLeftAnimator, H::LEG_LEFT}, std::pair{&H::LegLeftAccessoryAnimator, H::LEG_LEFT_ACCESSORY},
    std::pair{&H::LegRightAnimator, H::LEG_RIGHT}, std::pair{&H::LegRightAccessoryAnimator, H::LEG_RIGHT_ACCESSORY},
    std::pair{&H::ArmLeftAnimator, H::ARM_LEFT}, std::pair{&H::ArmLeftAccessoryAnimator, H::ARM_LEFT_ACCESSORY},
    std::pair{&H::ArmRightAnimator, H::ARM_RIGHT}, std::pair{&H::ArmRightAccessoryAnimator, H::ARM_RIGHT_ACCESSORY},
    std::pair{&H::HairFrontAnimator, H::HAIR_FRONT}, std::pair{&H::HairBackAnimator, H::HAIR_BACK},
    std::pair{&H::FacialHairFrontAnimator, H::FACIALHAIR_FRONT},
    std::pair{&H::FacialHairBackAnimator, H::FACIALHAIR_BACK}, std::pair{&H::TorsoAnimator, H::TORSO},
    std::pair{&H::TorsoBackAnimator, H::TORSO_BACK}, std::pair{&H::TorsoAccessoryAnimator, H::TORSO_ACCESSORY},
    std::pair{&H::HeadAnimator, H::HEAD}, std::pair{&H::EarsAnimator, H::EARS},
    std::pair{&H::EarsAccessoryAnimator, H::EARS_ACCESSORY}, std::pair{&H::PantLeftAnimator, H::PANT_LEFT},
    std::pair{&H::PantRightAnimator, H::PANT_RIGHT}, std::pair{&H::SleeveLeftAnimator, H::SLEEVE_LEFT},
    std::pair{&H::SleeveRightAnimator, H::SLEEVE_RIGHT}, std::pair{&H::ShirtFrontAnimator, H::SHIRT_FRONT},
    std::pair{&H::ShirtBackAnimator, H::SHIRT_BACK});

}  // namespace

void CharacterPartHelper::OnValidate() {
  const Ref<GameObject> root = GetObject();
  ForEachEntry(kParts, [&](const auto& part) { FindPart(root, this->*part.first, part.second); });
}

void CharacterPartHelper::ApplyFeatureSet(const CharacterFeatureSet& featureSet, bool shouldOnlySetColors) {
  // When only colours are wanted, neither the hub nor the clothes pool is consulted, and the
  // animations go on undisturbed.
  if (!shouldOnlySetColors) ApplyFeatures(featureSet);
  ApplyColors(featureSet);
}

void CharacterPartHelper::ApplyFeatures(const CharacterFeatureSet& set) {
  const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
  // Without a hub each id resolves to null, which SetSimpleFeature treats as an empty part and not
  // as a failure.
  const auto feature = [&](int id) { return hub ? hub->GetCharacterFeature(id) : nullptr; };
  using Helper = CharacterPartHelper;
  using Set = CharacterFeatureSet;
  // HatID, MaskID and TorsoBackID are in neither this table nor the one below, so applying a look
  // does not read them here.
  const std::pair<int Set::*, void (Helper::*)(const Feature&)> features[] = {
      {&Set::BlushID, &Helper::SetBlush},
      {&Set::EyebrowsID, &Helper::SetEyebrows},
      {&Set::EyebrowsAccessoryID, &Helper::SetEyebrowsAccessory},
      {&Set::EyesID, &Helper::SetEyes},
      {&Set::FrecklesID, &Helper::SetFreckles},
      {&Set::MouthID, &Helper::SetMouth},
      {&Set::NoseID, &Helper::SetNose},
      {&Set::NoseAccessoryID, &Helper::SetNoseAccessory},
      {&Set::WrinklesID, &Helper::SetWrinkles},
      {&Set::ScarID, &Helper::SetScar},
      {&Set::LegLeftID, &Helper::SetLegLeft},
      {&Set::LegLeftAccessoryID, &Helper::SetLegLeftAccessory},
      {&Set::LegRightID, &Helper::SetLegRight},
      {&Set::LegRightAccessoryID, &Helper::SetLegRightAccessory},
      {&Set::ArmLeftID, &Helper::SetArmLeft},
      {&Set::ArmLeftAccessoryID, &Helper::SetArmLeftAccessory},
      {&Set::ArmRightID, &Helper::SetArmRight},
      {&Set::ArmRightAccessoryID, &Helper::SetArmRightAccessory},
      {&Set::TorsoID, &Helper::SetTorso},
      {&Set::TorsoAccessoryID, &Helper::SetTorsoAccessory},
      {&Set::HeadID, &Helper::SetHead},
      {&Set::EarsID, &Helper::SetEars},
      {&Set::EarsAccessoryID, &Helper::SetEarsAccessory},
  };
  for (const auto& [id, set_feature] : features) (this->*set_feature)(feature(set.*id));
  // Hair and clothes come last, as features of their own kinds.
  const auto typed = std::make_tuple(std::tuple{&Set::HairID, &Helper::SetHair, "hair"},
                                     std::tuple{&Set::FacialHairID, &Helper::SetBeard, "hair"},
                                     std::tuple{&Set::ClothingID, &Helper::SetClothes, "clothes"});
  // By now the ears and legs have had their features set, and the hair and the clothes can decide
  // whether they are drawn. An id whose asset is of another kind raises in AsFeature before its
  // setter runs.
  ForEachEntry(typed, [&](const auto& entry) {
    const auto& [id, set_typed, kind] = entry;
    (this->*set_typed)(AsFeature(set_typed, feature(set.*id), set.*id, kind));
  });
}

void CharacterPartHelper::ApplyColors(const CharacterFeatureSet& set) {
  // No two of these colours reach the same part with the same user type, so none replaces another
  // and their order is free. Keep that true when adding a colour or a part to a setter.
  const std::pair<const OptionalColor&, void (CharacterPartHelper::*)(Color)> colors[] = {
      {set.SkinColor, &CharacterPartHelper::SetSkinColor},
      {set.BlushColor, &CharacterPartHelper::SetBlushColor},
      {set.EyebrowsColor, &CharacterPartHelper::SetEyebrowsColor},
      {set.NoseColor, &CharacterPartHelper::SetNoseColor},
      {set.FrecklesColor, &CharacterPartHelper::SetFrecklesColor},
      {set.WrinklesColor, &CharacterPartHelper::SetWrinklesColor},
      {set.ScarColor, &CharacterPartHelper::SetScarColor},
      {set.HairColor, &CharacterPartHelper::SetHairColor},
      {set.BodyHairColor, &CharacterPartHelper::SetBodyHairColor},
      {set.ArmHairColor, &CharacterPartHelper::SetArmHairColor},
      {set.FacialHairColor, &CharacterPartHelper::SetFacialHairColor},
  };
  for (const auto& [color, set_color] : colors) {
    // A colour without a value leaves the present tint in place; it does not reset it to white.
    if (color.HasValue) (this->*set_color)(Color(color.Color));
  }
}

void CharacterPartHelper::SetSimpleFeature(const Feature& asset, Category category, const Ref<MeshAnimator>& front,
                                           const Ref<MeshAnimator>& back) {
  // An asset of another category is refused and the part keeps what it shows, while a null asset
  // passes this test and empties both animators.
  if (asset && asset->Category != category) {
    return Log::Warning("Trying to set a {} as {} on {}", asset->Name(), EnumName(category), Name());
  }
  Show(front, asset ? asset->FrontAnimation : nullptr);
  // A feature without a back passes no animator here, and Show ignores a null one.
  Show(back, asset ? asset->BackAnimation : nullptr);
}

void CharacterPartHelper::SetSimpleDirectionalFeature(const Feature& asset, Category category,
                                                      const Ref<MeshAnimator>& front) {
  // An asset of another category is not refused here, unlike in SetSimpleFeature: a limb made for
  // the other side is shown and then mirrored. With no asset the part is emptied and its scale
  // stays as it was.
  Show(front, asset ? asset->FrontAnimation : nullptr);
  SetMirror(front, asset, category, false);
}

void CharacterPartHelper::SetHair(const Ref<CharacterFeatureHairAsset>& asset) {
  SetSimpleFeature(asset, Category::Hair, HairFrontAnimator, HairBackAnimator);
  const bool hidesEars = asset && asset->HidesEars;
  for (const Ref<MeshAnimator>& ears : {EarsAnimator, EarsAccessoryAnimator}) {
    // This switches the animator itself, while SetEarsVisible switches the renderer. The two are
    // separate, so both must follow the hair.
    if (ears) ears->SetEnabled(!hidesEars);
  }
  // The hair spot weighs this against what a mask hides; a rig without one just shows or hides the ears.
  const Ref<Character> owner = GetComponent<Character>();
  if (owner && owner->FrontHairSpot) {
    // The spot is told of false as well, so that changing to hair that leaves the ears free
    // withdraws the earlier request.
    owner->FrontHairSpot->SetEarsHiddenByHair(hidesEars);
  } else {
    SetEarsVisible(!hidesEars);
  }
}

void CharacterPartHelper::SetBeard(const Ref<CharacterFeatureHairAsset>& asset) {
  // Beards share the asset type of hair, so AsFeature cannot tell them apart; the category test in
  // SetSimpleFeature does.
  SetSimpleFeature(asset, Category::Beard, FacialHairFrontAnimator, FacialHairBackAnimator);
}

void CharacterPartHelper::HideHairAndEars() {
  // Taking the hair off enables the ears again, so they are emptied by removing their animations.
  // The ids of the character's look are not touched, and applying the look again brings hair and
  // ears back.
  SetHair(nullptr);
  SetSimpleFeature(nullptr, Category::Ears, EarsAnimator);
  SetSimpleFeature(nullptr, Category::EarsAccessory, EarsAccessoryAnimator);
}

void CharacterPartHelper::SetClothes(const Ref<CharacterFeatureClothesAsset>& asset) {
  const std::string path = asset ? asset->PrefabReference.GetPath() : std::string();
  // Instance() raises when there is no pool, so HasInstance() must be asked first. Having no
  // garment to wear is normal and passes silently; only a garment that cannot be looked up is
  // worth a warning.
  if (path.empty() || !ClothesPool::HasInstance()) {
    if (!path.empty()) Log::Warning("{} has no clothes pool to dress {} from", Name(), path);
    // Empty animations take off the sleeves, trousers and shirt that were shown before.
    return SetClothingAnimations({}, true);
  }
  // Only the garment's description is read. No garment is taken out of the pool, so there is none
  // to return.
  SetClothingAnimations(ClothesPool::Instance()->GetPooledClothes(path).ClothingAnimations, true);
}

void CharacterPartHelper::SetClothingAnimations(const ClothingAnimations& animations, bool hasArms) {
  // Without arms the sleeves are left as they are, not emptied.
  if (hasArms) {
    for (const auto& [sleeve, animation] : {std::pair{SleeveLeftAnimator, animations.LeftSleeveAnimation},
                                            std::pair{SleeveRightAnimator, animations.RightSleeveAnimation}}) {
      // Show has put the new animation at frame 0, so the sleeve must apply its current state to
      // it again. When the animation is the same, nothing was reset and the state is left alone.
      if (sleeve && Show(sleeve->GetClothingAnimator(), animation)) sleeve->ReapplyState();
    }
  }
  for (const auto& [pant, animation] : {std::pair{PantLeftAnimator, animations.LeftPantAnimation},
                                        std::pair{PantRightAnimator, animations.RightPantAnimation}}) {
    if (pant && Show(pant->GetClothingAnimator(), animation)) pant->ReapplyState();
  }
  Show(ShirtFrontAnimator, animations.ShirtFrontAnimation);
  Show(ShirtBackAnimator, animations.ShirtBackAnimation);
  // The trousers are part of the clothes, so clothes that hide the legs must not hide them too;
  // hence the final true. Clothes that leave the legs free withdraw their request, but a leg stays
  // hidden while ParentSurfaceHidesLegs still asks for it.
  TrySetLegRenderersEnabled(DirectionX::Left, !animations.HidesLegs, Purpose::ClothingHidesLegs, true);
  TrySetLegRenderersEnabled(DirectionX::Right, !animations.HidesLegs, Purpose::ClothingHidesLegs, true);
}

void CharacterPartHelper::SetSkinColor(Color color) {
  Tint(
      {LegLeftAnimator, LegRightAnimator, ArmLeftAnimator, ArmRightAnimator, TorsoAnimator, HeadAnimator, EarsAnimator},
      color, UserType::Skin);
}
void CharacterPartHelper::SetBlushColor(Color color) { Tint({BlushAnimator}, color, UserType::Blush); }
// Eyebrows use the Hair type on an animator of their own, so SetHairColor does not change them.
void CharacterPartHelper::SetEyebrowsColor(Color color) { Tint({EyebrowsAnimator}, color, UserType::Hair); }
void CharacterPartHelper::SetNoseColor(Color color) { Tint({NoseAnimator}, color, UserType::Nose); }
void CharacterPartHelper::SetFrecklesColor(Color color) {
  // The arms carry freckles too and take the colour of those on the face.
  Tint({FrecklesAnimator, ArmLeftAnimator, ArmRightAnimator}, color, UserType::Freckle);
}
void CharacterPartHelper::SetWrinklesColor(Color color) { Tint({WrinklesAnimator}, color, UserType::Wrinkle); }
void CharacterPartHelper::SetScarColor(Color color) { Tint({ScarAnimator}, color, UserType::Scar); }
void CharacterPartHelper::SetHairColor(Color color) {
  Tint({HairFrontAnimator, HairBackAnimator}, color, UserType::Hair);
}
void CharacterPartHelper::SetBodyHairColor(Color color) {
  // The arms are left out, as their hair has its own colour in SetArmHairColor.
  Tint({TorsoAnimator, TorsoBackAnimator, LegLeftAnimator, LegRightAnimator}, color, UserType::Hair);
}
void CharacterPartHelper::SetArmHairColor(Color color) {
  Tint({ArmRightAnimator, ArmLeftAnimator}, color, UserType::Hair);
}
void CharacterPartHelper::SetFacialHairColor(Color color) {
  Tint({FacialHairFrontAnimator, FacialHairBackAnimator}, color, UserType::Hair);
}

void CharacterPartHelper::TrySetAnimatorMirrorState(const Ref<MeshAnimator>& animator, Category category,
                                                    bool shouldMirror) {
  // The asset is looked up from the look stored on the Character of this same object, not from
  // what the animator shows. Without a character or a hub the scale stays as it is.
  const Ref<Character> owner = GetComponent<Character>();
  const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
  if (!owner || !hub) return;
  SetMirror(animator, hub->GetCharacterFeature(owner->FeatureSet.GetFeatureByCategory(category)), category,
            shouldMirror);
}

void CharacterPartHelper::TrySetLegRenderersEnabled(DirectionX side, bool enabled, LegHidePurpose purpose,
                                                    bool ignorePants) {
  const bool left = side == DirectionX::Left;
  // This must be a reference: the request has to outlast the call, because later calls for another
  // purpose weigh it again.
  LegRequests& requests = left ? leftLegEnabledRequests : rightLegEnabledRequests;
  const int index = static_cast<int>(purpose);
  // Requests are stored as hiding, so cleared ones mean that the leg shows.
  requests.hides_leg[index] = !enabled;
  // Only a request that counts the trousers hides them: the clothes' own never do.
  if (!ignorePants) requests.hides_pant[index] = !enabled;

  // Say that clothes hide the legs, and a surface hides them and then lets go. The leg stays
  // hidden, because the clothes' request still stands, but the trousers come back, because the
  // clothes never entered one in hides_pant.
  const bool showLeg = !AnyHides(requests.hides_leg);
  SetRendererEnabled(left ? LegLeftAnimator : LegRightAnimator, showLeg);
  SetRendererEnabled(left ? LegLeftAccessoryAnimator : LegRightAccessoryAnimator, showLeg);
  // The trousers are judged by their own requests, and their renderer belongs to the clothing
  // animator inside the leg animator.
  if (const Ref<LegAnimator> pant = left ? PantLeftAnimator : PantRightAnimator) {
    SetRendererEnabled(pant->GetClothingAnimator(), !AnyHides(requests.hides_pant));
  }
}

void CharacterPartHelper::ShowLegs() {
  // This drops the clothes' request too, so legs that a garment hides are drawn until
  // SetClothingAnimations runs again.
  leftLegEnabledRequests = {};
  rightLegEnabledRequests = {};
  for (const DirectionX side : {DirectionX::Left, DirectionX::Right}) {
    // Clearing the requests changes nothing on screen; this call switches the renderers. The
    // purpose passed is immaterial, as no request is left that hides anything.
    TrySetLegRenderersEnabled(side, true, LegHidePurpose::ParentSurfaceHidesLegs, false);
  }
}

void CharacterPartHelper::SetEarsVisible(bool visible) {
  SetRendererEnabled(EarsAnimator, visible);
  SetRendererEnabled(EarsAccessoryAnimator, visible);
}

void CharacterPartHelper::UpdateOriginalPositions() {
  if (PantLeftAnimator) PantLeftAnimator->InitOriginalPositions();
  if (PantRightAnimator) PantRightAnimator->InitOriginalPositions();
}

Ref<MeshAnimator> CharacterPartHelper::GetPartAnimator(Category category) const {
  // Null can mean that the rig lacks the part, which is not logged, or that the category has no
  // case, which is. Hair and beard answer with their front animator only.
  switch (category) {
    case Category::Blush: return BlushAnimator;
    case Category::Eyebrows: return EyebrowsAnimator;
    case Category::Eyes: return EyesAnimator;
    case Category::Freckles: return FrecklesAnimator;
    case Category::Mouth: return MouthAnimator;
    case Category::Nose: return NoseAnimator;
    case Category::Wrinkles: return WrinklesAnimator;
    case Category::Scar: return ScarAnimator;
    case Category::Hair: return HairFrontAnimator;
    case Category::Beard: return FacialHairFrontAnimator;
    case Category::EyebrowsAccessory: return EyebrowsAccessoryAnimator;
    case Category::NoseAccessory: return NoseAccessoryAnimator;
    case Category::LegLeft: return LegLeftAnimator;
    case Category::LegLeftAccessory: return LegLeftAccessoryAnimator;
    case Category::LegRight: return LegRightAnimator;
    case Category::LegRightAccessory: return LegRightAccessoryAnimator;
    case Category::ArmLeft: return ArmLeftAnimator;
    case Category::ArmLeftAccessory: return ArmLeftAccessoryAnimator;
    case Category::ArmRight: return ArmRightAnimator;
    case Category::ArmRightAccessory: return ArmRightAccessoryAnimator;
    // Clothes have no single animator of their own, being spread over shirt, sleeves and trousers,
    // so the torso stands for them.
    case Category::Torso:
    case Category::Clothes: return TorsoAnimator;
    case Category::TorsoAccessory: return TorsoAccessoryAnimator;
    // A hat or a mask has no animator among these parts and is placed by the head's.
    case Category::Head:
    case Category::Hat:
    case Category::Mask: return HeadAnimator;
    case Category::Ears: return EarsAnimator;
    case Category::EarsAccessory: return EarsAccessoryAnimator;
  }
  Log::Error("{} hasn't been properly implemented yet!", EnumName(category));
  return nullptr;
}

}  // namespace kivo
