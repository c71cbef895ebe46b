/*
 * Reduces a character's template to a flat description, and writes parts of that description onto
 * a body so that the body can pass for the template. Each table pairs a field of PooledCharacter
 * with the place in a Character where its counterpart is found, and one pair serves both
 * directions. Describe runs all four tables inwards and then records the pose of the rig's
 * objects. PoseBody, DressBody and FileBody each run one table outwards; kDescribedFields is not
 * written back here.
 */
#include "characters/pools/character_pool_cache.h"

#include <functional>
#include <tuple>

#include "characters/character/character.h"
#include "characters/limbs/arm_animator.h"
#include "characters/limbs/leg_animator.h"
#include "characters/spots/clothing_spot.h"
#include "characters/spots/hair_spot.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animation_asset.h"

namespace kivo {
namespace {

// Gives the address of a field inside a limb, or null when the character's reference to that limb
// is empty. The character is taken as auto& because Describe passes a const template, while
// PoseBody passes a body that is written to.
template <auto limb, auto member>
constexpr auto InLimb = [](auto& character) {
  const auto& part = character.*limb;
  return part ? &((*part).*member) : nullptr;
};

// A template that has not woken has not yet found its spots; a body has.
template <class Spot, auto known, auto member>
constexpr auto InSpot = [](auto& character) {
  // The search runs only while the character's own reference is empty. It includes inactive
  // objects, so a spot on a hidden part of the template is still found.
  const Ref<Spot> spot =
      character.*known ? character.*known : character.template GetComponentInChildren<Spot>(Inactive::Include);
  return spot ? &((*spot).*member) : nullptr;
};

// Never null, unlike the limb and spot accessors, because the features are part of the character
// itself.
template <auto color>
constexpr auto InFeatures = [](auto& character) { return &(character.FeatureSet.*color).Color; };

using P = PooledCharacter;

/// A pose of an arm or a leg, which a body takes back only where the description has arms or legs.
template <auto limb, auto member>
constexpr auto Arm(auto pooled) {
  // The condition is a field of the description, not of the body: with HasArms false, a body that
  // does have arms keeps the arm pose it already had.
  return GivenBackWhen(&P::HasArms, std::pair{pooled, InLimb<limb, member>});
}
template <auto limb, auto member>
constexpr auto Leg(auto pooled) {
  return GivenBackWhen(&P::HasLegs, std::pair{pooled, InLimb<limb, member>});
}

// Describing a template copies each field of every table in; a body takes back those of the last three.
constexpr std::tuple kDescribedFields{
    std::pair{&P::FeatureSet, &Character::FeatureSet},
    std::pair{&P::HasArms, &Character::HasArms},
    std::pair{&P::HasLegs, &Character::HasLegs},
    std::pair{&P::ForbidStubbleHair, InSpot<HairSpot, &Character::FrontHairSpot, &HairSpot::ForbidStubbleHair>},
    std::pair{&P::NoseColor, InFeatures<&CharacterFeatureSet::NoseColor>},
    std::pair{&P::EyebrowsColor, InFeatures<&CharacterFeatureSet::EyebrowsColor>},
    std::pair{&P::BlushColor, InFeatures<&CharacterFeatureSet::BlushColor>},
    std::pair{&P::FreckleColor, InFeatures<&CharacterFeatureSet::FrecklesColor>},
    std::pair{&P::WrinkleColor, InFeatures<&CharacterFeatureSet::WrinklesColor>},
    std::pair{&P::ScarColor, InFeatures<&CharacterFeatureSet::ScarColor>},
    std::pair{&P::BodyHairColor, InFeatures<&CharacterFeatureSet::BodyHairColor>},
};

// A row added here is both read by Describe and given back by PoseBody. A value that a body must
// not take back belongs in kDescribedFields.
constexpr std::tuple kBodyFields{
    std::pair{&P::UseAdultSleepSound, &Character::UseAdultSleepSound},
    std::pair{&P::LowersHeadWhenSick, &Character::LowersHeadWhenSick},
    Arm<&Character::RightArmAnimator, &ArmAnimator::SleepPosition>(&P::RightArmSleepPos),
    Arm<&Character::LeftArmAnimator, &ArmAnimator::SleepPosition>(&P::LeftArmSleepPos),
    Leg<&Character::RightLegAnimator, &LegAnimator::SleepingX>(&P::RightLegSleepPosX),
    Leg<&Character::RightLegAnimator, &LegAnimator::SleepingY>(&P::RightLegSleepPosY),
    Leg<&Character::RightLegAnimator, &LegAnimator::SittingX>(&P::RightLegSittingPosX),
    Leg<&Character::RightLegAnimator, &LegAnimator::SittingY>(&P::RightLegSittingPosY),
    Leg<&Character::LeftLegAnimator, &LegAnimator::SleepingX>(&P::LeftLegSleepPosX),
    Leg<&Character::LeftLegAnimator, &LegAnimator::SleepingY>(&P::LeftLegSleepPosY),
    Leg<&Character::LeftLegAnimator, &LegAnimator::SittingX>(&P::LeftLegSittingPosX),
    Leg<&Character::LeftLegAnimator, &LegAnimator::SittingY>(&P::LeftLegSittingPosY),
    std::pair{&P::DontRenderTag, InSpot<ClothingSpot, &Character::MyClothingSpot, &ClothingSpot::DontRenderTag>},
    std::pair{&P::CanRecieveClothes,
              InSpot<ClothingSpot, &Character::MyClothingSpot, &ClothingSpot::CanRecieveClothes>},
};

constexpr std::tuple kLookFields{
    std::pair{&P::SkinColor, &Character::SkinColor},
    std::pair{&P::BlinkLength, [](auto& character) { return &character.BlinkBehaviour.BlinkLength; }},
};

// Built with make_tuple because there is a single row: std::tuple's braces around one pair would
// deduce a tuple of the pair's two halves, not a tuple holding the pair.
constexpr auto kStreetFields = std::make_tuple(
    std::pair{&P::SidewalkCategory, [](auto& character) { return &character.MySaveState.SideWalkCategory; }});

using Child = PooledCharacter::Child;

/// One value of an object's pose as a pooled child keeps it: what the object answers, and how it takes it back.
template <class T, class Get, class Set>
struct PoseValue {
  // Points to the field of Child and not to a value, so one constexpr table serves every child.
  T Child::* kept;
  Get get;
  Set set;
};

// Lets the table's rows leave out their template arguments; before C++20 an aggregate has no such
// deduction of its own.
template <class T, class Get, class Set>
PoseValue(T Child::*, Get, Set) -> PoseValue<T, Get, Set>;

// Only the plane's part of the pose; a child is shown or hidden after it is posed.
constexpr std::tuple kPoseValues{
    PoseValue{&Child::LocalPosition, [](const GameObject& object) { return object.LocalPosition().XY(); },
              [](GameObject& object, Vector2 at) { object.SetLocalPosition({at, object.LocalPosition().z}); }},
    PoseValue{&Child::LocalEulerAnglesZ, [](const GameObject& object) { return object.LocalEulerAngles().z; },
              [](GameObject& object, float angle) {
                // The object's own x and y angles are read back first so that only z changes:
                // angles of (10, 20, 30) given 45 become (10, 20, 45).
                const Vector3 angles = object.LocalEulerAngles();
                object.SetLocalEulerAngles({angles.x, angles.y, angle});
              }},
    PoseValue{&Child::LocalScale, [](const GameObject& object) { return object.LocalScale().XY(); },
              [](GameObject& object, Vector2 scale) { object.SetLocalScale({scale, 1}); }},
    PoseValue{&Child::Enabled, &GameObject::ActiveSelf, &GameObject::SetActive},
};

}  // namespace

REGISTER_STRUCT(PooledCharacter::Child, Enabled, LocalPosition, LocalEulerAnglesZ, LocalScale);
// The fields are listed by hand, so one added to PooledCharacter is not registered until it is
// named here too.
REGISTER_SUBCOMPONENT(PooledCharacter, PooledLooks, FeatureSet, UseAdultSleepSound, HasArms, RightArmSleepPos,
                      LeftArmSleepPos, HasLegs, LowersHeadWhenSick, RightLegSleepPosX, RightLegSleepPosY,
                      RightLegSittingPosX, RightLegSittingPosY, LeftLegSleepPosX, LeftLegSleepPosY, LeftLegSittingPosX,
                      LeftLegSittingPosY, DontRenderTag, CanRecieveClothes, ForbidStubbleHair, SidewalkCategory,
                      NoseColor, EyebrowsColor, BlushColor, FreckleColor, WrinkleColor, ScarColor, BodyHairColor,
                      SkinColor, BlinkLength, AllChildren);
REGISTER_ASSET(CharacterPoolCache, Asset, PooledCharacters);

// Reads each value through std::invoke, which lets the table mix lambdas with plain member
// functions such as ActiveSelf. Depth is not kept: an object at (1, 2, 5) is stored as (1, 2).
void PooledCharacter::Child::SaveTransformValues(const Ref<GameObject>& transform) {
  std::apply([&](const auto&... value) { ((this->*value.kept = std::invoke(value.get, *transform)), ...); },
             kPoseValues);
}

// The comma fold runs strictly in the order of kPoseValues, so Enabled must stay its last row for
// the object to be posed before it is shown or hidden. An object at depth -3 that is given (1, 2)
// ends at (1, 2, -3), while its scale in depth is set to 1.
void PooledCharacter::Child::LoadTransformValues(const Ref<GameObject>& transform) const {
  std::apply([&](const auto&... value) { (std::invoke(value.set, *transform, this->*value.kept), ...); }, kPoseValues);
}

PooledCharacter PooledCharacter::Describe(const Ref<Character>& characterTemplate) {
  const Character& source = *characterTemplate;
  PooledCharacter described;
  described.PrefabPath = source.GetObject()->TemplatePath();
  described.Name = PooledName(described.PrefabPath);
  CopyInto(described, source, kDescribedFields);
  CopyInto(described, source, kBodyFields);
  CopyInto(described, source, kLookFields);
  CopyInto(described, source, kStreetFields);
  // A child is known only by its place in this walk, as no name is stored with it. A root with
  // children A and B, where A holds A1, gives root 0, A 1, A1 2 and B 3, so poses can be matched
  // by index only to a rig with the same order of objects.
  for (const Ref<GameObject>& object : DepthFirst(source.GetObject())) {
    Child child;
    child.SaveTransformValues(object);
    described.AllChildren.Add(child);
  }
  described.CaptureLooks(source.GetObject());
  return described;
}

// A description with HasLegs false passes over the eight leg rows, and the remaining rows are
// still given back.
void PooledCharacter::PoseBody(Character& body) const { CopyBack(*this, body, kBodyFields); }

void PooledCharacter::DressBody(Character& body) const { CopyBack(*this, body, kLookFields); }

// The category lands in the body's MySaveState, which the other two methods leave alone.
void PooledCharacter::FileBody(Character& body) const { CopyBack(*this, body, kStreetFields); }

}  // namespace kivo
