#include "characters/pools/character_pool_cache.h"

#include <tuple>

#include "characters/character/character.h"
#include "characters/limbs/arm_animator.h"
#include "characters/limbs/leg_animator.h"
#include "characters/spots/clothing_spot.h"
#include "characters/spots/hair_spot.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animation_asset.h"

namespace kivo {
namespace {

/// One field that a body takes over from its template as it is, and where a character keeps it: `at` answers that
/// place, or null when the character lacks the part. With `when`, a body takes it only where the template says so.
template <class T, class At>
struct PooledField {
  T PooledCharacter::* pooled;
  At at;
  bool PooledCharacter::* when = nullptr;
};

template <class T, class At>
PooledField(T PooledCharacter::*, At, bool PooledCharacter::* = nullptr) -> PooledField<T, At>;

template <auto limb, auto member>
constexpr auto InLimb = [](auto& character) {
  const auto& part = character.*limb;
  return part ? &((*part).*member) : nullptr;
};

using P = PooledCharacter;

// Describing a template copies each field in; a body takes each back.
constexpr std::tuple kBodyFields{
    PooledField{&P::UseAdultSleepSound, [](auto& character) { return &character.UseAdultSleepSound; }},
    PooledField{&P::LowersHeadWhenSick, [](auto& character) { return &character.LowersHeadWhenSick; }},
    PooledField{&P::RightArmSleepPos, InLimb<&Character::RightArmAnimator, &ArmAnimator::SleepPosition>, &P::HasArms},
    PooledField{&P::LeftArmSleepPos, InLimb<&Character::LeftArmAnimator, &ArmAnimator::SleepPosition>, &P::HasArms},
    PooledField{&P::RightLegSleepPosX, InLimb<&Character::RightLegAnimator, &LegAnimator::SleepingX>, &P::HasLegs},
    PooledField{&P::RightLegSleepPosY, InLimb<&Character::RightLegAnimator, &LegAnimator::SleepingY>, &P::HasLegs},
    PooledField{&P::RightLegSittingPosX, InLimb<&Character::RightLegAnimator, &LegAnimator::SittingX>, &P::HasLegs},
    PooledField{&P::RightLegSittingPosY, InLimb<&Character::RightLegAnimator, &LegAnimator::SittingY>, &P::HasLegs},
    PooledField{&P::LeftLegSleepPosX, InLimb<&Character::LeftLegAnimator, &LegAnimator::SleepingX>, &P::HasLegs},
    PooledField{&P::LeftLegSleepPosY, InLimb<&Character::LeftLegAnimator, &LegAnimator::SleepingY>, &P::HasLegs},
    PooledField{&P::LeftLegSittingPosX, InLimb<&Character::LeftLegAnimator, &LegAnimator::SittingX>, &P::HasLegs},
    PooledField{&P::LeftLegSittingPosY, InLimb<&Character::LeftLegAnimator, &LegAnimator::SittingY>, &P::HasLegs},
};

constexpr std::tuple kLookFields{
    PooledField{&P::SkinColor, [](auto& character) { return &character.SkinColor; }},
    PooledField{&P::BlinkLength, [](auto& character) { return &character.BlinkBehaviour.BlinkLength; }},
};

void CopyIn(PooledCharacter& described, const Character& source, const auto& fields) {
  std::apply(
      [&](const auto&... field) {
        ((field.at(source) ? void(described.*field.pooled = *field.at(source)) : void()), ...);
      },
      fields);
}

void CopyBack(const PooledCharacter& pooled, Character& body, const auto& fields) {
  std::apply(
      [&](const auto&... field) {
        (((field.at(body) && (!field.when || pooled.*field.when)) ? void(*field.at(body) = pooled.*field.pooled)
                                                                  : void()),
         ...);
      },
      fields);
}

}  // namespace

REGISTER_STRUCT(PooledCharacter::Child, Enabled, LocalPosition, LocalEulerAnglesZ, LocalScale);
REGISTER_SUBCOMPONENT(PooledCharacter, PooledLooks, FeatureSet, UseAdultSleepSound, HasArms, RightArmSleepPos,
                      LeftArmSleepPos, HasLegs, LowersHeadWhenSick, RightLegSleepPosX, RightLegSleepPosY,
                      RightLegSittingPosX, RightLegSittingPosY, LeftLegSleepPosX, LeftLegSleepPosY, LeftLegSittingPosX,
                      LeftLegSittingPosY, DontRenderTag, CanRecieveClothes, ForbidStubbleHair, SidewalkCategory,
                      NoseColor, EyebrowsColor, BlushColor, FreckleColor, WrinkleColor, ScarColor, BodyHairColor,
                      SkinColor, BlinkLength, AllChildren);
REGISTER_ASSET(CharacterPoolCache, Asset, PooledCharacters);

void PooledCharacter::Child::SaveTransformValues(const Ref<GameObject>& transform) {
  Enabled = transform->ActiveSelf();
  LocalPosition = transform->LocalPosition().XY();
  LocalEulerAnglesZ = transform->LocalEulerAngles().z;
  LocalScale = transform->LocalScale().XY();
}

void PooledCharacter::Child::LoadTransformValues(const Ref<GameObject>& transform) const {
  transform->SetLocalPosition({LocalPosition, transform->LocalPosition().z});
  const Vector3 angles = transform->LocalEulerAngles();
  transform->SetLocalEulerAngles({angles.x, angles.y, LocalEulerAnglesZ});
  transform->SetLocalScale({LocalScale, 1});
}

PooledCharacter PooledCharacter::Describe(const Ref<Character>& characterTemplate) {
  const Character& source = *characterTemplate;
  PooledCharacter described;
  described.PrefabPath = source.GetObject()->TemplatePath();
  described.Name = PooledName(described.PrefabPath);
  described.FeatureSet = source.FeatureSet;
  described.HasArms = source.HasArms;
  described.HasLegs = source.HasLegs;
  CopyIn(described, source, kBodyFields);
  // A template that has not woken has not yet found its parts.
  const auto find = [&]<class T>(const Ref<T>& known) {
    return known ? known : source.GetComponentInChildren<T>(Inactive::Include);
  };
  if (const Ref<ClothingSpot> spot = find(source.MyClothingSpot)) {
    described.DontRenderTag = spot->DontRenderTag;
    described.CanRecieveClothes = spot->CanRecieveClothes;
  }
  if (const Ref<HairSpot> hair = find(source.FrontHairSpot)) described.ForbidStubbleHair = hair->ForbidStubbleHair;
  described.SidewalkCategory = source.MySaveState.SideWalkCategory;
  const CharacterFeatureSet& features = source.FeatureSet;
  described.NoseColor = features.NoseColor.Color;
  described.EyebrowsColor = features.EyebrowsColor.Color;
  described.BlushColor = features.BlushColor.Color;
  described.FreckleColor = features.FrecklesColor.Color;
  described.WrinkleColor = features.WrinklesColor.Color;
  described.ScarColor = features.ScarColor.Color;
  described.BodyHairColor = features.BodyHairColor.Color;
  CopyIn(described, source, kLookFields);
  for (const Ref<GameObject>& object : DepthFirst(source.GetObject())) {
    Child child;
    child.SaveTransformValues(object);
    described.AllChildren.Add(child);
  }
  described.CaptureLooks(source.GetObject());
  return described;
}

void PooledCharacter::PoseBody(Character& body) const { CopyBack(*this, body, kBodyFields); }

void PooledCharacter::DressBody(Character& body) const { CopyBack(*this, body, kLookFields); }

}  // namespace kivo
