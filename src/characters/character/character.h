#pragma once

#include "characters/face/blinking.h"
#include "characters/limbs/leg_animator.h"
#include "characters/limbs/walking.h"
#include "characters/rig/character_feature_set.h"
#include "characters/rig/skin_helper.h"
#include "core/attaching/attachable_component.h"
#include "core/playset_object/playset_object.h"
#include "core/util/direction_x.h"
#include "core/util/quick_list.h"
#include "world/health/health_component.h"

namespace kivo {

class ArmAnimator;
class AudioParams;
class CharacterFeatureHairAsset;
class CharacterPartHelper;
class ClothingSpot;
class FaceAnimator;
class FollowLimb;
class HairSpot;
class Hand;
class HatSpot;
class Item;
class KivoPrefabReference;
class MaskSpot;
class Mouth;
class ParticleSystem;
class Pet;
class SurfaceCollider;
class WorldSurface;
struct AvatarFeatureSet;
struct PooledCharacter;

/// A person of the play world, to be carried about, dressed, fed, seated and put to bed.
class Character : public PlaysetObject {
 public:
  using AgeSetting = kivo::AgeSetting;
  /// In characters/character/serializable_character.h.
  class SerializableCharacter;

  /// Those that the pool has handed out; each leaves when the pool takes it back or when it is destroyed.
  static inline List<Ref<Character>> AllInScene;
  /// The one whose drag scrolls the sidewalk.
  static inline Ref<Character> CharacterContollingSideWalk;

  CharacterFeatureSet FeatureSet;
  Blinking BlinkBehaviour;
  AttachableComponent Attachable;
  Ref<ParticleSystem> SleepParticles;
  Ref<GameObject> SleepBubble;
  /// The soft shadow under her soles; it has no place under someone lying down.
  Ref<GameObject> GroundShadow;
  bool UseAdultSleepSound = true;
  Ref<LegAnimator> RightLegAnimator;
  Ref<LegAnimator> LeftLegAnimator;
  Ref<ArmAnimator> RightArmAnimator;
  Ref<ArmAnimator> LeftArmAnimator;
  Ref<kivo::FaceAnimator> FaceAnimator;
  /// Its top edge rests on a seat.
  Ref<CollisionArea> SitDetectionArea;
  Ref<Hand> LeftHand;
  Ref<Hand> RightHand;
  bool HasArms = true;
  bool HasLegs = true;
  bool LowersHeadWhenSick = true;
  Ref<kivo::CharacterPartHelper> CharacterPartHelper;

  // Woken with the others; not set in the data.
  Walking WalkingComponent;
  HealthComponent Health;
  Ref<Mouth> MyMouth;
  Ref<HairSpot> FrontHairSpot;
  Ref<kivo::HatSpot> HatSpot;
  Ref<kivo::MaskSpot> MaskSpot;
  Ref<ClothingSpot> MyClothingSpot;
  LinkedLists::QuickListNode<Ref<Character>> VacancyListNode;

  Vector2 sidewalkPosition;
  bool IsOnSideWalk = false;
  /// The pool took this body for another character; the next save of the record clears it.
  bool HasBeenReplaced = false;
  bool SittingOnToilet = false;
  double InteractedWithTimeStamp = 0;
  Color32 SkinColor = Color::White();
  Color32 LastAssignedSkinColor;
  Event<> GoToSleep;
  Event<> WakeUp;

  AgeSetting GetAge() const { return FeatureSet.Age; }
  bool IsBaby() const { return GetAge() == AgeSetting::Baby; }
  bool IsUserCreated() const;
  bool IsFantasy() const;
  Ref<GameObject> GetHead() const;
  /// Seconds since 15 October 2015, UTC.
  static double UnixTimeNow();
  void SetLastPlayedWithNow() { InteractedWithTimeStamp = UnixTimeNow(); }
  /// Negative when this one was played with more recently.
  int CompareTo(const Character& other) const;

  // Arms and hands
  bool HasVacantHand() const;
  Ref<Hand> GetVacantHand() const;
  void HandsUp();
  void HandsDown();
  void SetArmAnimation();
  void SetLegAnimation();
  void ResetArmAndLegAnimations();

  // Looks
  void SetBodyShaderColor(Color color, SkinHelper::ColorTypeEnum type);
  void SetBodyShaderFloat(SkinHelper::ColorTypeEnum type, float value);
  void UpdateSVGColors();
  /// Shows the whole feature set.
  void ApplyLooks();
  void ReplaceCharacter(const PooledCharacter& pooled);
  /// Undoes all that play has done to the body, which is going back to the pool.
  void ResetForPool();

  // A character that the player made keeps its avatar data up to date through these; others ignore them.
  std::optional<AvatarFeatureSet> GetAvatarSaveData() const;
  void UpdateCurrentHairID(const Ref<CharacterFeatureHairAsset>& hair);
  void UpdateCurrentHatID(const Ref<Item>& hat);
  void UpdateCurrentMaskID(const Ref<Item>& mask);
  void UpdateCurrentHairColor(Color color);
  void UpdateCurrentClothesID(const Ref<Item>& clothes);
  static void PreventWrappingItem(const Ref<Item>& item);

  // Sitting, sleeping and waking
  void SitReact(const Ref<WorldSurface>& surface, bool react);
  void SetSleepBubble(bool shown);
  void ForceSleepBubble() { SetSleepBubble(true); }
  /// The snore, the particles and the bubble.
  void StopSleepEffects();
  void ResetStates();
  void ResetLimbAnimationsAndItemsInThem();
  void WakeUpRemotely();
  void ForceWakeUp();

  // The sidewalk and the start screen
  void SetSidewalkPosition(Vector2 position, float walkSpeedModifier);
  void SetDefaultWalkSpeed() { WalkingComponent.WalkSpeed = Walking::kDefaultWalkSpeed; }
  /// How far it reaches from its origin with all that it carries.
  float ExtraWidthRight() const { return ExtraWidth(1); }
  float ExtraWidthLeft() const { return ExtraWidth(-1); }
  void SetupForStartMenu(bool swimming);
  void AttachToWaterForStartScreenHack(const Ref<SurfaceCollider>& water);
  Routine TryStartInWater();

  // These pass a drag on to what the hands hold.
  void PublicOnHold(const VTouch& touch);
  void PublicOnMove(const VTouch& touch);
  void PublicOnRelease();

  void PostLoad() override;
  void OnAttachTo(Ref<ComponentContainer> newParent) override;
  void OnDetachFrom(Ref<ComponentContainer> oldParent) override;
  void OnHold(const VTouch& touch, bool insideTouchArea) override;
  void OnMove(const VTouch& touch, bool insideTouchArea) override;
  void OnRelease(const VTouch& touch, bool insideTouchArea) override;
  bool MiddleOnRelease(const VTouch& touch) override;
  Vector2 GetSitPos(const Ref<Collider>& collider, Vector2 newPos, SurfaceType surfaceType) override;
  Vector2 GetBedPos(const Ref<Collider>& collider, Vector2 newPos, DirectionX bedDirection) override;
  void BedReact(DirectionX bedDirection, bool animateFace, bool rotate, bool animateArms,
                bool playSoundAndParticles) override;
  void GoToBed(DirectionX bedDirection) override;

 protected:
  void OnValidate() override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPause(bool paused) override;

 private:
  // Its own steps of its phases, between those of its parts.
  void SetUpHair();
  bool WalksOnSidewalk() const;
  void KeepRootScale();
  /// While it floats.
  void Bob();
  float ExtraWidth(float side) const;
  void TrySetupBodySVGs();

  void OnLeftHandRecieveItem(Ref<ComponentContainer> thing) { OnHandRecieveItem(LeftArmAnimator, thing); }
  void OnRightHandRecieveItem(Ref<ComponentContainer> thing) { OnHandRecieveItem(RightArmAnimator, thing); }
  void OnLeftHandRemoveItem(Ref<ComponentContainer> thing) { OnHandRemoveItem(DirectionX::Left, thing); }
  void OnRightHandRemoveItem(Ref<ComponentContainer> thing) { OnHandRemoveItem(DirectionX::Right, thing); }
  void OnHandRecieveItem(const Ref<ArmAnimator>& arm, const Ref<ComponentContainer>& thing);
  void OnHandRemoveItem(DirectionX side, const Ref<ComponentContainer>& thing);
  void RaiseArm(DirectionX side);
  void SetArmRaised(DirectionX side, bool raised);
  void PoseLegs(LegAnimator::LegStateEnum state, DirectionX bedDirection = DirectionX::None);
  void PutArmsToBed(DirectionX bedDirection);
  List<Ref<FollowLimb>> Limbs() const;
  List<Ref<Pet>> WornPets() const;

  void DressAsAvatar(AvatarFeatureSet avatar);
  const KivoPrefabReference& DefaultClothes() const;
  /// The garment that the character's own looks are drawn in, else the shared default clothes.
  const KivoPrefabReference& OwnOrDefaultClothes() const;
  Ref<Item> SpawnClothes(const KivoPrefabReference& reference);
  void ChangeAvatar(const std::function<void(AvatarFeatureSet&)>& change);

  void Touching(const VTouch& touch);
  void PreviewSeat();
  bool OverlapsWithVacantSitSurface(const Ref<SurfaceCollider>& seat);
  bool TrySitDown();
  void CheckForBeepers();
  void ReactOnToilet();

  /// Returns whether the touch now scrolls the sidewalk.
  bool TryTakeHoldOfSidewalk(const VTouch& touch);
  bool IsPulledOffSidewalk(const VTouch& touch) const;
  bool IsOverSidewalk() const;
  void SetUpSideWalkDragging();
  /// Without a touch when the strip lets go of the character.
  void ReleaseCharacterControllingSideWalk(const VTouch* touch);
  Routine AcceptHandsNextFrame();
  void RemoveFromSideWalk(const VTouch& touch);
  void PutCharacterInSideWalk(bool controlled);

  Ref<AudioParams> sleepAP;
  SkinHelper skinHelper;
  bool hasSetupBodySVGs = false;
  /// How far the bobbing has lifted a floating character.
  float bob_offset_ = 0;
};

}  // namespace kivo
