#include "characters/pools/character_pool_cache.h"

#include "characters/character/character.h"
#include "characters/limbs/arm_animator.h"
#include "characters/limbs/leg_animator.h"
#include "characters/spots/clothing_spot.h"
#include "characters/spots/hair_spot.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animation_asset.h"

namespace kivo {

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
  described.UseAdultSleepSound = source.UseAdultSleepSound;
  described.HasArms = source.HasArms;
  if (source.RightArmAnimator) described.RightArmSleepPos = source.RightArmAnimator->SleepPosition;
  if (source.LeftArmAnimator) described.LeftArmSleepPos = source.LeftArmAnimator->SleepPosition;
  described.HasLegs = source.HasLegs;
  described.LowersHeadWhenSick = source.LowersHeadWhenSick;
  if (const Ref<LegAnimator> leg = source.RightLegAnimator) {
    described.RightLegSleepPosX = leg->SleepingX;
    described.RightLegSleepPosY = leg->SleepingY;
    described.RightLegSittingPosX = leg->SittingX;
    described.RightLegSittingPosY = leg->SittingY;
  }
  if (const Ref<LegAnimator> leg = source.LeftLegAnimator) {
    described.LeftLegSleepPosX = leg->SleepingX;
    described.LeftLegSleepPosY = leg->SleepingY;
    described.LeftLegSittingPosX = leg->SittingX;
    described.LeftLegSittingPosY = leg->SittingY;
  }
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
  described.SkinColor = source.SkinColor;
  described.BlinkLength = source.BlinkBehaviour.BlinkLength;
  for (const Ref<GameObject>& object : DepthFirst(source.GetObject())) {
    Child child;
    child.SaveTransformValues(object);
    described.AllChildren.Add(child);
  }
  described.CaptureLooks(source.GetObject());
  return described;
}

}  // namespace kivo
