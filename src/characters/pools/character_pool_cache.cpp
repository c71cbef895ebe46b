#include "characters/pools/character_pool_cache.h"

#include <functional>
#include <tuple>

#include "characters/character/character.h"
#include "characters/limbs/arm_animator.h"
#include "characters/limbs/leg_animator.h"
#include "characters/pools/pooled_field.h"
#include "characters/spots/clothing_spot.h"
#include "characters/spots/hair_spot.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animation_asset.h"

namespace kivo {
namespace {

template <auto limb, auto member>
constexpr auto InLimb = [](auto& character) {
  const auto& part = character.*limb;
  return part ? &((*part).*member) : nullptr;
};

// A template that has not woken has not yet found its spots; a body has.
template <class Spot, auto known, auto member>
constexpr auto InSpot = [](auto& character) {
  const Ref<Spot> spot =
      character.*known ? character.*known : character.template GetComponentInChildren<Spot>(Inactive::Include);
  return spot ? &((*spot).*member) : nullptr;
};

template <auto color>
constexpr auto InFeatures = [](auto& character) { return &(character.FeatureSet.*color).Color; };

using P = PooledCharacter;

// Describing a template copies each field of every table in; a body takes back those of the last three.
constexpr std::tuple kDescribedFields{
    PooledField{&P::FeatureSet, [](auto& character) { return &character.FeatureSet; }},
    PooledField{&P::HasArms, [](auto& character) { return &character.HasArms; }},
    PooledField{&P::HasLegs, [](auto& character) { return &character.HasLegs; }},
    PooledField{&P::ForbidStubbleHair, InSpot<HairSpot, &Character::FrontHairSpot, &HairSpot::ForbidStubbleHair>},
    PooledField{&P::NoseColor, InFeatures<&CharacterFeatureSet::NoseColor>},
    PooledField{&P::EyebrowsColor, InFeatures<&CharacterFeatureSet::EyebrowsColor>},
    PooledField{&P::BlushColor, InFeatures<&CharacterFeatureSet::BlushColor>},
    PooledField{&P::FreckleColor, InFeatures<&CharacterFeatureSet::FrecklesColor>},
    PooledField{&P::WrinkleColor, InFeatures<&CharacterFeatureSet::WrinklesColor>},
    PooledField{&P::ScarColor, InFeatures<&CharacterFeatureSet::ScarColor>},
    PooledField{&P::BodyHairColor, InFeatures<&CharacterFeatureSet::BodyHairColor>},
};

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
    PooledField{&P::DontRenderTag, InSpot<ClothingSpot, &Character::MyClothingSpot, &ClothingSpot::DontRenderTag>},
    PooledField{&P::CanRecieveClothes,
                InSpot<ClothingSpot, &Character::MyClothingSpot, &ClothingSpot::CanRecieveClothes>},
};

constexpr std::tuple kLookFields{
    PooledField{&P::SkinColor, [](auto& character) { return &character.SkinColor; }},
    PooledField{&P::BlinkLength, [](auto& character) { return &character.BlinkBehaviour.BlinkLength; }},
};

constexpr std::tuple kStreetFields{
    PooledField{&P::SidewalkCategory, [](auto& character) { return &character.MySaveState.SideWalkCategory; }},
};

using Child = PooledCharacter::Child;

/// One value of an object's pose as a pooled child keeps it: what the object answers, and how it takes it back.
template <class T, class Get, class Set>
struct PoseValue {
  T Child::* kept;
  Get get;
  Set set;
};

template <class T, class Get, class Set>
PoseValue(T Child::*, Get, Set) -> PoseValue<T, Get, Set>;

// Only the plane's part of the pose; a child is shown or hidden after it is posed.
constexpr std::tuple kPoseValues{
    PoseValue{&Child::LocalPosition, [](const GameObject& object) { return object.LocalPosition().XY(); },
              [](GameObject& object, Vector2 at) { object.SetLocalPosition({at, object.LocalPosition().z}); }},
    PoseValue{&Child::LocalEulerAnglesZ, [](const GameObject& object) { return object.LocalEulerAngles().z; },
              [](GameObject& object, float angle) {
                const Vector3 angles = object.LocalEulerAngles();
                object.SetLocalEulerAngles({angles.x, angles.y, angle});
              }},
    PoseValue{&Child::LocalScale, [](const GameObject& object) { return object.LocalScale().XY(); },
              [](GameObject& object, Vector2 scale) { object.SetLocalScale({scale, 1}); }},
    PoseValue{&Child::Enabled, &GameObject::ActiveSelf, &GameObject::SetActive},
};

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
  std::apply([&](const auto&... value) { ((this->*value.kept = std::invoke(value.get, *transform)), ...); },
             kPoseValues);
}

void PooledCharacter::Child::LoadTransformValues(const Ref<GameObject>& transform) const {
  std::apply([&](const auto&... value) { (std::invoke(value.set, *transform, this->*value.kept), ...); }, kPoseValues);
}

PooledCharacter PooledCharacter::Describe(const Ref<Character>& characterTemplate) {
  const Character& source = *characterTemplate;
  PooledCharacter described;
  described.PrefabPath = source.GetObject()->TemplatePath();
  described.Name = PooledName(described.PrefabPath);
  CopyIn(described, source, kDescribedFields);
  CopyIn(described, source, kBodyFields);
  CopyIn(described, source, kLookFields);
  CopyIn(described, source, kStreetFields);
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

void PooledCharacter::FileBody(Character& body) const { CopyBack(*this, body, kStreetFields); }

}  // namespace kivo
