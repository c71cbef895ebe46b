#pragma once

#include "characters/pools/pooled_looks.h"
#include "characters/rig/character_feature_set.h"
#include "characters/spots/clothing.h"
#include "engine/scene/asset.h"
#include "navigation/sidewalk/category_id.h"

namespace kivo {

class Character;

/// All that tells one character's template from the blank body. Also known as CharacterPool::PooledCharacter.
struct PooledCharacter : PooledLooks {
  /// The pose of one object of the rig.
  struct Child {
    bool Enabled = true;
    Vector2 LocalPosition;
    float LocalEulerAnglesZ = 0;
    Vector2 LocalScale = Vector2::One();

    void SaveTransformValues(const Ref<GameObject>& transform);
    /// Poses the object, then shows or hides it.
    void LoadTransformValues(const Ref<GameObject>& transform) const;
  };

  CharacterFeatureSet FeatureSet;
  bool UseAdultSleepSound = false;
  bool HasArms = true;
  Vector2 RightArmSleepPos;
  Vector2 LeftArmSleepPos;
  bool HasLegs = true;
  bool LowersHeadWhenSick = true;
  float RightLegSleepPosX = 0;
  float RightLegSleepPosY = 0;
  float RightLegSittingPosX = 0;
  float RightLegSittingPosY = 0;
  float LeftLegSleepPosX = 0;
  float LeftLegSleepPosY = 0;
  float LeftLegSittingPosX = 0;
  float LeftLegSittingPosY = 0;
  Clothing::ClothesTagEnum DontRenderTag = Clothing::ClothesTagEnum::None;
  bool CanRecieveClothes = true;
  bool ForbidStubbleHair = false;
  CategoryID SidewalkCategory{};
  Color32 NoseColor;
  Color32 EyebrowsColor;
  Color32 BlushColor;
  Color32 FreckleColor;
  Color32 WrinkleColor;
  Color32 ScarColor;
  Color32 BodyHairColor;
  Color32 SkinColor = Color::White();
  float BlinkLength = 0;
  /// Depth-first, the root first.
  List<Child> AllChildren;

  static PooledCharacter Describe(const Ref<Character>& characterTemplate);
  /// Gives a body its template's manner, the poses of its limbs (the arms' and legs' only where the template has them
  /// and the body has the limb) and what its clothing spot takes.
  void PoseBody(Character& body) const;
  /// Gives a body its template's skin and blink.
  void DressBody(Character& body) const;
  /// Gives a body its template's category of the street.
  void FileBody(Character& body) const;
  bool IsBaby() const { return FeatureSet.Age == AgeSetting::Baby; }
};

/// The description of every character that the world can contain.
class CharacterPoolCache : public Asset {
 public:
  List<PooledCharacter> PooledCharacters;
};

}  // namespace kivo
