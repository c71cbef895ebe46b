#pragma once

#include "characters/spots/hair_manager.h"
#include "core/attaching/attachable_component.h"
#include "core/objects/component_container.h"
#include "engine/math/color.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

class Character;
class CharacterFeatureHairAsset;
class CollisionArea;
class FaceAnimator;
class LiquidSource;
class MeshAnimator;
class Renderer;
class SvgMeshInterface;

/// A character's hair and beard, which can be cut, dyed, washed and covered.
class HairSpot : public ComponentContainer {
 public:
  enum class DyeTypeEnum : uint8_t { None, Real, Washable };
  class SerializableHairSpot;

  static constexpr int BALD_INDEX = 17;
  static constexpr int STUBBLE_INDEX = 4;
  static inline List<Ref<HairSpot>> AllHairSpots;

  HairManager::Style HaircutStyle = HairManager::Style::Short;
  int HaircutIndex = 0;
  int BeardIndex = 0;
  Ref<CharacterFeatureHairAsset> hairAsset;
  Ref<CharacterFeatureHairAsset> beardAsset;
  Ref<ComponentContainer> BackHair;
  Ref<CollisionArea> Hairea;
  bool ForbidStubbleHair = false;
  Ref<FaceAnimator> FaceAnim;
  /// The back hair and both layers of the beard.
  List<Ref<GameObject>> ConnectedHair;
  Color CurrentColor;
  DyeTypeEnum dyeType = DyeTypeEnum::None;
  DyeTypeEnum previousDyeType = DyeTypeEnum::None;
  Ref<Character> owner;

  void Setup(const Ref<Character>& character);
  void Reset();

  void ChangeHair(const Ref<CharacterFeatureHairAsset>& hair, bool react, bool updateColor);
  void ChangeBeard(const Ref<CharacterFeatureHairAsset>& beard, bool react, bool updateColor);
  /// Hair that is put on this way only shows: nothing that is saved changes.
  void ChangeHair(HairManager::Style style, int haircutIndex, bool react, bool updateColor);

  void ChangeColor(Color color, DyeTypeEnum newDyeType, bool react, bool isUpdating);
  void UpdateColor() { ChangeColor(CurrentColor, dyeType, false, true); }
  void RevertColor();
  bool CanBeDyed() const;
  Color GetDefaultColor() const;
  Color GetDefaultBeardColor() const;
  Color PrevColor() const { return prevColor; }
  Ref<GameObject> GetFacialHairTransform() const;

  /// Every frame while the character is held.
  void TryCleanHair();
  /// Ends an unfinished wash.
  void StopCleaningHair();

  void SetHairVisibleByHat(bool visible);
  void SetHairAndEarsVisibleByMask(AttachableComponent::ThingsToShow show);
  void SetEarsHiddenByHair(bool hidden);

  void ManagedLateUpdate() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr float kNeverChanged = -100;

  /// Follows the owner that Setup gives it, while it is enabled.
  void HearOwnersRelease();
  void BindRig();
  void ChooseFeatures();
  void FinishChange(bool react, bool updateColor);
  void ReactToNewHair();
  void FinishCleaningHair();
  Ref<Character> Wearer() const;

  Ref<MeshAnimator> frontHairAnimator;
  Ref<MeshAnimator> backHairAnimator;
  Ref<MeshAnimator> beardAnimator;
  Ref<MeshAnimator> backBeardAnimator;
  float changedHairTime = kNeverChanged;
  bool earsHiddenByHair = false;
  bool hairAndEarsHiddenByMask = false;
  bool hairHiddenByHat = false;
  bool ears_hidden_by_mask_ = false;
  Color prevColor;
  List<Ref<Renderer>> allRenderers;
  List<Ref<SvgMeshInterface>> allSVGMIs;
  Ref<LiquidSource> washing_water_;
  float washing_since_ = 0;
  Ref<GameObject> cachedHairCleanParticlesTransform;
  Subscriptions ownersRelease;
};

/// The hair and beard worn, their colour and the dye that is changing it.
class HairSpot::SerializableHairSpot : public kivo::SerializableInternalCC {
 public:
  static constexpr int SICC_TYPE_ID = 9;

  int HairAssetID = 0;
  int BeardAssetID = 0;
  uint8_t ColorR = 0;
  uint8_t ColorG = 0;
  uint8_t ColorB = 0;
  uint8_t ColorA = 0;
  uint8_t PrevColorR = 0;
  uint8_t PrevColorG = 0;
  uint8_t PrevColorB = 0;
  uint8_t PrevColorA = 0;
  DyeTypeEnum DyeType = DyeTypeEnum::None;
  DyeTypeEnum PreviousDyeType = DyeTypeEnum::None;

  DECLARE_KEPT_OBJECT_RECORD();
  void Migrate(int fromVersion, const RecordPtr& originalSICC, PlaysetScene& scene,
               StateDict& activeStateDict) override;
  /// The hair or beard of a feature id; none for 0.
  static Ref<CharacterFeatureHairAsset> FindHair(int id);
};

}  // namespace kivo
