/*
 * Runs a character's body: it wires limbs, face and clothing spots together on waking, poses the
 * arms as the hands take and lose things, colours the skin, and readies a body for the pool and
 * for its next look. FeatureSet is the source of the look: ReplaceCharacter and DressAsAvatar fill
 * it, and ApplyLooks hands it to the CharacterPartHelper. What changes on a character that the
 * player made is also written to its saved avatar. CharacterContollingSideWalk names the one body
 * that drives the sidewalk, so a body that goes away has to clear it.
 */
#include "characters/character/character.h"

#include <chrono>

#include "characters/character/serializable_character.h"
#include "characters/face/face_animator.h"
#include "characters/face/mouth.h"
#include "characters/limbs/arm_animator.h"
#include "characters/limbs/follow_limb.h"
#include "characters/pets/pet.h"
#include "characters/pools/character_pool_cache.h"
#include "characters/rig/character_part_helper.h"
#include "characters/spots/clothing_spot.h"
#include "characters/spots/hair_spot.h"
#include "characters/spots/hat_spot.h"
#include "characters/spots/mask_spot.h"
#include "core/assets/character_feature_hub.h"
#include "core/assets/shared_prefab_references.h"
#include "core/attaching/hand.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/tags/tag_behaviour.h"
#include "creator/avatars/avatar_feature_set.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "creator/features/character_feature_asset.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/surface_collider.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(Character, PlaysetObject, FeatureSet, BlinkBehaviour, Attachable, SleepParticles, SleepBubble,
                   GroundShadow, UseAdultSleepSound, RightLegAnimator, LeftLegAnimator, RightArmAnimator,
                   LeftArmAnimator, FaceAnimator, SitDetectionArea, LeftHand, RightHand, HasArms, HasLegs,
                   LowersHeadWhenSick, CharacterPartHelper, SkinColor, WalkingComponent, Health);
REGISTER_STATE(Character, IsOnSideWalk, HasBeenReplaced, SittingOnToilet, InteractedWithTimeStamp, sidewalkPosition,
               LastAssignedSkinColor);

// A character's hair is set up before it blinks and walks; it walks only on the street view, and bobs after its
// health has shown.
PHASE_ORDER(Character, Wake, BlinkBehaviour, Attachable, WalkingComponent, Health, BaseOrder);
PHASE_ORDER(Character, Start, BaseOrder, SetUpHair, BlinkBehaviour, WalkingComponent, Start);
PHASE_ORDER(Character, Update, BaseOrder, BlinkBehaviour, WalksOnSidewalk, WalkingComponent);
// Its own touches move and let go of what it could be put into.
PHASE_ORDER(Character, Move, Attachable);
PHASE_ORDER(Character, Release, Attachable);
PHASE_ORDER(Character, LateUpdate, KeepRootScale, Health, Bob, ManagedLateUpdate);

namespace {

using ArmState = ArmAnimator::ArmStateEnum;
using Category = CharacterFeatureCategoryEnum;

// A mask, not a layer number: only bit 15 is set, which is 32768.
constexpr int kCharacterFloorLayerBit = 1 << 15;
constexpr float kHappyWithPetSeconds = 1;
constexpr float kStartMenuStepLengthMin = 0.25f;
constexpr float kStartMenuStepLengthMax = 0.35f;
constexpr float kSwimBobFrequencyMin = 3;
constexpr float kSwimBobFrequencyMax = 5;
constexpr float kSwimRockAmount = 6;
constexpr float kWaterProbeLength = 1;
/// The walk's pace and steps, which a parade sets and the pool gives back as a new walker has them.
constexpr std::tuple kGait{&Walking::WalkSpeed, &Walking::WalkStepLengthMin, &Walking::WalkStepLengthMax};

/// The moment from which characters count their time stamps.
constexpr std::chrono::sys_days kStampEpoch{std::chrono::year(2015) / std::chrono::October / 15};

// Null forbids nothing, so an empty hand can be asked about too.
bool ForbidsArmPose(const Ref<ComponentContainer>& thing) { return thing && thing->HasTag(Tag::NoArmAnimate); }

// Gives -1 for a null item, a missing hub or a prefab path that the hub has no asset for. Hat and
// mask updates save that -1 as it is, so passing null records that nothing is worn.
int GetItemAssetID(const Ref<Item>& item) {
  const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
  if (!item || !hub) return -1;
  const Ref<CharacterFeatureItemAsset> asset = hub->GetCharacterFeatureItem(item->GetPrefabPath());
  return asset ? asset->ID : -1;
}

}  // namespace

// Creation and the frame

void Character::OnValidate() {
  PlaysetObject::OnValidate();
  CharacterPartHelper = GetComponent<kivo::CharacterPartHelper>();
}

void Character::Awake() {
  WalkingComponent.Activated = true;
  if (LeftLegAnimator) LeftLegAnimator->SetOwner(this);
  if (RightLegAnimator) RightLegAnimator->SetOwner(this);
  // An animator that is already set wins; the face is only the fallback.
  if (!BlinkBehaviour.Animator) BlinkBehaviour.Animator = FaceAnimator;
  PlaysetObject::Awake();
  // A baby drops the adult sleep sound even where the component was set to use it.
  if (IsBaby()) UseAdultSleepSound = false;
  // Inactive children are searched as well, so a spot that is switched off at this moment is still
  // found.
  MyClothingSpot = GetComponentInChildren<ClothingSpot>(Inactive::Include);
  FrontHairSpot = GetComponentInChildren<HairSpot>(Inactive::Include);
  HatSpot = GetComponentInChildren<kivo::HatSpot>(Inactive::Include);
  MaskSpot = GetComponentInChildren<kivo::MaskSpot>(Inactive::Include);
  VacancyListNode.value = this;
  VacancyListNode.size = 0;
  if (FaceAnimator) FaceAnimator->SetupOwner(this);
  MyMouth = GetComponentInChildren<Mouth>(Inactive::Include);
  if (MyMouth) MyMouth->SetupOwner(this);
  skinHelper = SkinHelper(GetObject());
}

void Character::SetUpHair() {
  if (FrontHairSpot) FrontHairSpot->Setup(this);
}

void Character::Start() {
  // A missing area is only logged; the rest of the start goes on without it.
  if (!SitDetectionArea) Log::Error("{} is missing SitDetectionArea", Name());
  SetSleepBubble(false);
  if (SleepBubble) {
    if (const Ref<SpriteRenderer> bubble = SleepBubble->GetComponent<SpriteRenderer>()) {
      bubble->Sprite = ResourcePackageGeneral::SleepBubble;
    }
  }
  WorldCollisionDetector.ModifyLayermask(true, true, kCharacterFloorLayerBit);
}

void Character::OnEnable() {
  PlaysetObject::OnEnable();
  // Without arms no hand is listened to. The subscriptions end when the character is disabled, so
  // each enabling has to make them again.
  if (!HasArms) return;
  if (LeftHand) {
    Subscribed.To(LeftHand->OnRecieveObject, this, &Character::OnLeftHandRecieveItem);
    Subscribed.To(LeftHand->OnRemoveObject, this, &Character::OnLeftHandRemoveItem);
  }
  if (RightHand) {
    Subscribed.To(RightHand->OnRecieveObject, this, &Character::OnRightHandRecieveItem);
    Subscribed.To(RightHand->OnRemoveObject, this, &Character::OnRightHandRemoveItem);
  }
}

void Character::OnDisable() {
  PlaysetObject::OnDisable();
  // Brings raised arms down, so a body disabled with its hands up does not come back that way.
  HandsDown();
}

void Character::OnDestroy() {
  PlaysetObject::OnDestroy();
  if (CharacterContollingSideWalk == this) CharacterContollingSideWalk = nullptr;
}

void Character::OnPause(bool paused) {
  // The release ends the drag of the sidewalk as a lifted finger would.
  if (paused && CharacterContollingSideWalk == this && TouchParser) TouchParser->ForceRelease();
}

bool Character::WalksOnSidewalk() const { return IsOnSideWalk; }

// Writes the original scale back in each LateUpdate, ahead of health and bobbing, so a scale that
// something else put on the root does not last.
void Character::KeepRootScale() { GetObject()->SetLocalScale(GetOriginalRootObjectScale()); }

void Character::Bob() {
  if (!FeatureSet.IsFloating) return;
  const Vector3 position = GetObject()->LocalPosition();
  // The offset of the last frame comes off before the new one goes on, so the bob rides on
  // whatever height the body was given and does not add up. With y at 2.1 and an old offset of 0.1
  // the resting height is 2.0; a new offset of -0.05 then puts the body at 1.95.
  const float resting = position.y - bob_offset_;
  bob_offset_ = std::sin(Time::Now() * FeatureSet.FloatingBobSpeed) * FeatureSet.FloatingBobHeight;
  GetObject()->SetLocalPosition(position.WithY(resting + bob_offset_));
}

// Queries

bool Character::IsUserCreated() const { return MySaveState.SideWalkCategory == CategoryID::UserCreated; }

bool Character::IsFantasy() const { return MySaveState.SideWalkCategory == CategoryID::FantasyCharacters; }

// The head is the object one level above the one that carries the FaceAnimator; null without a
// face.
Ref<GameObject> Character::GetHead() const { return FaceAnimator ? FaceAnimator->GetObject()->Parent() : nullptr; }

// Counts seconds from kStampEpoch, not from 1970, so the result must not be mixed with ordinary
// Unix times. Fractions of a second are kept.
double Character::UnixTimeNow() {
  return std::chrono::duration<double>(Time::Calendar() - std::chrono::system_clock::time_point(kStampEpoch)).count();
}

// Puts the character with the later time stamp first: a stamp of 200 compared with one of 100
// gives -1. Equal stamps give 0.
int Character::CompareTo(const Character& other) const {
  if (other.InteractedWithTimeStamp < InteractedWithTimeStamp) return -1;
  return other.InteractedWithTimeStamp > InteractedWithTimeStamp ? 1 : 0;
}

bool Character::HasVacantHand() const { return static_cast<bool>(GetVacantHand()); }

// The right hand is asked first, so the left one is offered only when the right is full or absent.
// Null means that no hand is free.
Ref<Hand> Character::GetVacantHand() const {
  if (!HasArms) return nullptr;
  if (RightHand && RightHand->IsVacant()) return RightHand;
  if (LeftHand && LeftHand->IsVacant()) return LeftHand;
  return nullptr;
}

// Hands and arms

void Character::OnHandRecieveItem(const Ref<ArmAnimator>& arm, const Ref<ComponentContainer>& thing) {
  // A thing tagged NoArmAnimate is held with a straight arm. The steps after this do not depend on
  // the arm, so a missing animator still leaves the item marked as held.
  if (arm) arm->Animate(ForbidsArmPose(thing) ? ArmState::Straight : ArmState::Holding, DirectionX::None);
  if (const Ref<Item> item = thing.As<Item>()) item->IsInHand = true;
  if (thing.Is<Pet>() && FaceAnimator) {
    FaceAnimator->SetExpressionTemporarily(FaceExpressionEnum::Happy, kHappyWithPetSeconds);
  }
}

void Character::OnHandRemoveItem(DirectionX side, const Ref<ComponentContainer>& thing) {
  // Whatever the arm does, the thing has left the hand.
  if (const Ref<Item> item = thing.As<Item>()) item->IsInHand = false;
  // A surface that the character sits under in the hierarchy can claim one arm. If it raises the
  // left arm and its owner is not mirrored, emptying the left hand leaves that arm up, while
  // emptying the right hand still straightens the right one.
  if (const Ref<WorldSurface> surface = GetComponentInParent<WorldSurface>()) {
    const DirectionX raised = surface->ArmToRaise;
    if ((raised == DirectionX::Left || raised == DirectionX::Right) &&
        Mirrored(raised, surface->OwnerPOIsMirrored) == side) {
      return;  // the surface keeps this arm up
    }
  }
  const Ref<ArmAnimator> arm = side == DirectionX::Left ? LeftArmAnimator : RightArmAnimator;
  if (arm) arm->Animate(ArmState::Straight, DirectionX::None);
}

// Works the pose out from what each hand holds now, not from the hand events, so it can bring the
// arms back in line after something else has posed them.
void Character::SetArmAnimation() {
  if (!HasArms) return;
  for (const auto& [arm, hand] : {std::pair{RightArmAnimator, RightHand}, std::pair{LeftArmAnimator, LeftHand}}) {
    if (!arm) continue;
    // A hand that holds a NoArmAnimate thing counts as empty for the pose.
    const bool holding = hand && hand->HoldingSomething() && !ForbidsArmPose(hand->CurrentObject);
    arm->Animate(holding ? ArmState::Holding : ArmState::Straight, DirectionX::None);
  }
}

// Straightens the arms even when the hands are full; SetArmAnimation is the one that looks at what
// they hold.
void Character::ResetArmAndLegAnimations() {
  if (HasArms) {
    if (RightArmAnimator) RightArmAnimator->Animate(ArmState::Straight);
    if (LeftArmAnimator) LeftArmAnimator->Animate(ArmState::Straight);
  }
  if (HasLegs) PoseLegs(LegAnimator::LegStateEnum::Standing);
}

// Does nothing without legs, so a caller need not test HasLegs first.
void Character::PoseLegs(LegAnimator::LegStateEnum state, DirectionX bedDirection) {
  if (!HasLegs) return;
  if (RightLegAnimator) RightLegAnimator->Animate(state, bedDirection);
  if (LeftLegAnimator) LeftLegAnimator->Animate(state, bedDirection);
}

void Character::HandsUp() {
  if (!HasArms) return;
  // A fantasy character shows raised arms with the holding pose, whatever its hands hold, and
  // leaves before RaiseArm would mirror its meshes.
  if (IsFantasy()) {
    for (const Ref<ArmAnimator>& arm : {LeftArmAnimator, RightArmAnimator}) {
      if (arm && arm->GetFollowLimb()) arm->GetFollowLimb()->SetIsFantasyCharacter(true);
    }
    if (LeftArmAnimator) LeftArmAnimator->Animate(ArmState::Holding);
    if (RightArmAnimator) RightArmAnimator->Animate(ArmState::Holding);
    return;
  }
  RaiseArm(DirectionX::Left);
  RaiseArm(DirectionX::Right);
}

void Character::RaiseArm(DirectionX side) {
  const bool left = side == DirectionX::Left;
  const Ref<ArmAnimator> arm = left ? LeftArmAnimator : RightArmAnimator;
  const Ref<Hand> hand = left ? LeftHand : RightHand;
  if (!arm) return;
  const bool holds = hand && hand->HoldingSomething();
  // An arm that is already holding, or whose hand is full, is not thrown up: an earlier raise is
  // taken back and the holding pose is set. With a NoArmAnimate thing in the hand even that pose
  // is left out, so the arm stays as it was.
  if (arm->ArmState == ArmState::Holding || holds) {
    SetArmRaised(side, false);
    if (!(holds && ForbidsArmPose(hand->CurrentObject))) arm->Animate(ArmState::Holding);
  } else {
    SetArmRaised(side, true);
  }
}

// Switches the follow limb and the meshes together. Without a CharacterPartHelper the limb still
// changes and only the mesh part is skipped.
void Character::SetArmRaised(DirectionX side, bool raised) {
  const bool left = side == DirectionX::Left;
  const Ref<ArmAnimator> arm = left ? LeftArmAnimator : RightArmAnimator;
  if (arm && arm->GetFollowLimb()) arm->GetFollowLimb()->SetHandsUp(raised);
  if (!CharacterPartHelper) return;
  // A raised arm shows the mesh of the other side.
  if (left) {
    CharacterPartHelper->TrySetAnimatorMirrorState(CharacterPartHelper->ArmLeftAnimator, Category::ArmLeft, raised);
    // The accessory gets the same state as its arm, or the two would show different sides.
    CharacterPartHelper->TrySetAnimatorMirrorState(CharacterPartHelper->ArmLeftAccessoryAnimator,
                                                   Category::ArmLeftAccessory, raised);
  } else {
    CharacterPartHelper->TrySetAnimatorMirrorState(CharacterPartHelper->ArmRightAnimator, Category::ArmRight, raised);
    CharacterPartHelper->TrySetAnimatorMirrorState(CharacterPartHelper->ArmRightAccessoryAnimator,
                                                   Category::ArmRightAccessory, raised);
  }
}

void Character::HandsDown() {
  if (!HasArms) return;
  // Undoes the holding pose that HandsUp gave a fantasy character, except on an arm whose hand is
  // full.
  if (IsFantasy()) {
    for (const auto& [arm, hand] : {std::pair{LeftArmAnimator, LeftHand}, std::pair{RightArmAnimator, RightHand}}) {
      if (arm && !(hand && hand->HoldingSomething())) arm->Animate(ArmState::Straight);
    }
  }
  // Done for full hands and fantasy characters as well, so after this call neither limb is marked
  // as raised.
  SetArmRaised(DirectionX::Left, false);
  SetArmRaised(DirectionX::Right, false);
}

// Lists the limbs that are there, legs before arms. Absent ones are left out, so the list holds no
// null and may be empty.
List<Ref<FollowLimb>> Character::Limbs() const {
  List<Ref<FollowLimb>> limbs;
  if (HasLegs) {
    for (const Ref<LegAnimator>& leg : {LeftLegAnimator, RightLegAnimator}) {
      if (leg && leg->GetFollowLimb()) limbs.Add(leg->GetFollowLimb());
    }
  }
  if (HasArms) {
    for (const Ref<ArmAnimator>& arm : {RightArmAnimator, LeftArmAnimator}) {
      if (arm && arm->GetFollowLimb()) limbs.Add(arm->GetFollowLimb());
    }
  }
  return limbs;
}

// Skin

void Character::TrySetupBodySVGs() {
  // The parts are gathered once for each look; ReplaceCharacter clears the flag so that they are
  // gathered again.
  if (hasSetupBodySVGs) return;
  skinHelper.TrySetupBodySVGs(false);
  skinHelper.TrySetupFreckleSVGs(false);
  hasSetupBodySVGs = true;
}

void Character::SetBodyShaderColor(Color color, SkinHelper::ColorTypeEnum type) {
  // A colour can arrive before anything else has asked for the parts, so they are gathered here
  // first.
  TrySetupBodySVGs();
  LastAssignedSkinColor = color;
  SkinHelper::SetBodyShaderColor(skinHelper.BodySVGs(), color, type);
}

void Character::SetBodyShaderFloat(SkinHelper::ColorTypeEnum type, float value) {
  TrySetupBodySVGs();
  SkinHelper::SetBodyShaderFloat(type, SkinHelper::FloatPurposeEnum::Gradient, skinHelper.BodySVGs(), value);
  // Freckles take the same gradient as the body, though SetBodyShaderColor does not touch them.
  SkinHelper::SetBodyShaderFloat(type, SkinHelper::FloatPurposeEnum::Gradient, skinHelper.FreckleSVGs(), value);
}

void Character::UpdateSVGColors() {
  if (CharacterPartHelper) CharacterPartHelper->ApplyFeatureSet(FeatureSet, true);
}

void Character::ApplyLooks() {
  if (CharacterPartHelper) CharacterPartHelper->ApplyFeatureSet(FeatureSet, false);
  // Goes straight to the helper, past hasSetupBodySVGs, so it runs even when the parts were
  // gathered before.
  skinHelper.TrySetupBodySVGs(false);
}

// Taking over a pooled look

void Character::ReplaceCharacter(const PooledCharacter& pooled) {
  FeatureSet = pooled.FeatureSet;
  // Looked up again if still unset. If there is none, that is logged and the takeover goes on
  // without it.
  if (!CharacterPartHelper) CharacterPartHelper = GetComponent<kivo::CharacterPartHelper>();
  if (!CharacterPartHelper) Log::Error("{} doesn't have a CharacterPartHelper!", Name());
  if (pooled.HasArms) {
    for (const Ref<ArmAnimator>& arm : {LeftArmAnimator, RightArmAnimator}) {
      if (arm && arm->GetFollowLimb()) arm->GetFollowLimb()->RecalibratePivots();
    }
  }
  if (pooled.HasLegs) {
    for (const Ref<LegAnimator>& leg : {LeftLegAnimator, RightLegAnimator}) {
      if (leg && leg->GetFollowLimb()) leg->GetFollowLimb()->RecalibratePivots();
    }
    // A second pass, so the original positions are taken only once both legs have their new
    // pivots.
    for (const Ref<LegAnimator>& leg : {RightLegAnimator, LeftLegAnimator}) {
      if (leg) leg->InitOriginalPositions();
    }
  }
  pooled.PoseBody(*this);
  // Follows the age of the new look, so a body that was a baby and becomes an adult loses the
  // setting.
  Attachable.AttachToHand = pooled.FeatureSet.Age == AgeSetting::Baby;
  if (MaskSpot) MaskSpot->UpdateHatSpotToRaiseOriginalPosition();
  Health.SetupCharacterSpecifics();
  // Has to come before the colouring below, which gathers the body parts only while this flag is
  // false and would otherwise colour those of the old look.
  hasSetupBodySVGs = false;
  SetBodyShaderColor(SkinColor, SkinHelper::ColorTypeEnum::SkinColor);
}

// Puts back what the last use changed, because the next user gets this same body and not a newly
// built one. State added to the character that should not carry over needs its reset here.
void Character::ResetForPool() {
  StopSleepEffects();
  Health.ResetCharacterChanges();
  IsOnSideWalk = false;
  SittingOnToilet = false;
  WalkingComponent.IsWalking = false;
  WalkingComponent.IsStartScreenSwimming = false;
  WalkingComponent.StopSounds();
  // The start screen's parade walks its people with long steps and keeps fingers off them; the next place that
  // takes the body gets the ordinary gait and a character that can be picked up.
  CopyInto(WalkingComponent, Walking(), kGait);
  if (TouchParser) TouchParser->TouchBusy = false;
  if (FaceAnimator) FaceAnimator->Reset();
  BlinkBehaviour.Active = true;
  ResetFloatRotationMultiplier();
  for (const Ref<Hand>& hand : {LeftHand, RightHand}) {
    if (!hand) continue;
    hand->CurrentObject = nullptr;
    hand->Sleeping = false;
  }
  // Limbs skips missing arms and legs, so no test is needed here.
  for (const Ref<FollowLimb>& limb : Limbs()) limb->Reset();
  if (CharacterPartHelper) CharacterPartHelper->ShowLegs();
  // A pooled body is not destroyed, so OnDestroy cannot be relied on to clear this.
  if (CharacterContollingSideWalk == this) CharacterContollingSideWalk = nullptr;
}

// A character that the player made

std::optional<AvatarFeatureSet> Character::GetAvatarSaveData() const {
  return AvatarSerializationManager::GetSharedInstance().GetSaveDataForCharacterID(ID());
}

// Loads the saved avatar, lets `change` edit that copy and saves it again. The callback runs at
// most once and before this returns; it does not run for a character that the player did not make
// or that has no saved avatar.
void Character::ChangeAvatar(const std::function<void(AvatarFeatureSet&)>& change) {
  if (!IsUserCreated()) return;
  std::optional<AvatarFeatureSet> avatar = GetAvatarSaveData();
  if (!avatar) return;
  change(*avatar);
  AvatarSerializationManager::GetSharedInstance().SaveAvatarData(*avatar, false);
}

void Character::UpdateCurrentHairID(const Ref<CharacterFeatureHairAsset>& hair) {
  // A null hair leaves the saved one alone, unlike a null hat or mask, which is saved as -1.
  if (!hair) return;
  const int id = hair->ID;
  ChangeAvatar([id](AvatarFeatureSet& avatar) { avatar.SetCurrentHairID(id); });
}

void Character::UpdateCurrentHatID(const Ref<Item>& hat) {
  const int id = GetItemAssetID(hat);
  ChangeAvatar([id](AvatarFeatureSet& avatar) { avatar.SetCurrentHatID(id); });
}

void Character::UpdateCurrentMaskID(const Ref<Item>& mask) {
  const int id = GetItemAssetID(mask);
  ChangeAvatar([id](AvatarFeatureSet& avatar) { avatar.SetCurrentMaskID(id); });
}

void Character::UpdateCurrentHairColor(Color color) {
  ChangeAvatar([color](AvatarFeatureSet& avatar) { avatar.SetCurrentHairColor(Color32(color)); });
}

void Character::UpdateCurrentClothesID(const Ref<Item>& clothes) {
  const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
  if (!clothes || !hub) return;
  const Ref<CharacterFeatureClothesAsset> asset = hub->GetCharacterFeatureClothes(clothes->GetPrefabPath());
  // Clothes that the hub does not know leave the saved ones as they are, so no -1 is written here.
  if (!asset) return;
  const int id = asset->ID;
  ChangeAvatar([id](AvatarFeatureSet& avatar) { avatar.SetCurrentClothesID(id); });
}

void Character::PreventWrappingItem(const Ref<Item>& item) {
  if (item) item->StartWrappedPrefabReference = KivoPrefabReference();
}

void Character::PostLoad() {
  // Dressing comes before ApplyLooks because it replaces the FeatureSet that ApplyLooks reads.
  if (IsUserCreated()) {
    if (std::optional<AvatarFeatureSet> avatar = GetAvatarSaveData()) DressAsAvatar(std::move(*avatar));
  }
  ApplyLooks();
}

const KivoPrefabReference& Character::DefaultClothes() const {
  // Static, so that the reference returned without shared prefabs still points to something after
  // the call.
  static const KivoPrefabReference none;
  const Ref<SharedPrefabReferences> shared = SharedPrefabReferences::GetSharedInstance();
  if (!shared) return none;
  return IsBaby() ? shared->DefaultBabyClothesPrefabReference : shared->DefaultClothesPrefabReference;
}

const KivoPrefabReference& Character::OwnOrDefaultClothes() const {
  const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
  // An id of 0 counts as no clothing of its own. An id that belongs to another kind of feature, or
  // an asset with an empty prefab path, leads to the default as well.
  const int id = FeatureSet.ClothingID;
  const auto own = hub && id != 0 ? hub->GetCharacterFeature(id).As<CharacterFeatureClothesAsset>() : nullptr;
  if (own && !own->PrefabReference.GetPath().empty()) return own->PrefabReference;
  return DefaultClothes();
}

// Gives null when the prefab cannot be had, or when what was spawned carries no Item, so a caller
// has to test the result.
Ref<Item> Character::SpawnClothes(const KivoPrefabReference& reference) {
  const Ref<GameObject> original = reference.GetPrefab();
  if (!original) {
    Log::Warning("{} has nothing to spawn for {}", Name(), reference.KivoPrefabGUID);
    return nullptr;
  }
  const Ref<GameObject> spawned = ZellExtensions::SpawnUnique(original, reference.KivoPrefabGUID);
  const Ref<Item> item = spawned ? spawned->GetComponent<Item>() : nullptr;
  PreventWrappingItem(item);
  return item;
}

// Works on its own copy of the avatar and notes in it the id of each thing it spawns. Saving that
// copy is what keeps the next load from spawning the same clothes, hat or mask a second time.
void Character::DressAsAvatar(AvatarFeatureSet avatar) {
  FeatureSet = avatar.GetCharacterFeatureSet();
  const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
  const auto feature = [&](int id) { return hub ? hub->GetCharacterFeature(id) : nullptr; };
  bool spawned = false;

  if (!avatar.HasInstantiatedClothes() && MyClothingSpot) {
    const Ref<CharacterFeatureClothesAsset> clothes = feature(avatar.ClothingID).As<CharacterFeatureClothesAsset>();
    // An id without a clothes asset still gets the default garment, whereas a hat or mask without
    // an asset is just left off.
    if (const Ref<Item> garment = SpawnClothes(clothes ? clothes->PrefabReference : DefaultClothes())) {
      garment->DepthSorting.AttachToParentDepthSorter(MyClothingSpot->GetObject(), false, -1);
      garment->ClothingComponent.IsWorn = true;
      avatar.InstantiatedClothesID = garment->ID();
      spawned = true;
    }
  }
  // `instantiated` refers to a field of the local avatar, so the id written through it goes along
  // with the save at the end.
  const auto wear = [&](bool has, int id, const Ref<ComponentContainer>& spot, IDcomponent& instantiated) {
    if (has || !spot) return;
    const Ref<CharacterFeatureItemAsset> asset = feature(id).As<CharacterFeatureItemAsset>();
    if (!asset) return;
    if (const Ref<Item> item = SpawnClothes(asset->PrefabReference)) {
      item->DepthSorting.AttachToParentDepthSorter(spot->GetObject(), false, -1);
      instantiated = item->ID();
      spawned = true;
    }
  };
  wear(avatar.HasInstantiatedHat(), avatar.HatID, HatSpot, avatar.InstantiatedHatID);
  wear(avatar.HasInstantiatedMask(), avatar.MaskID, MaskSpot, avatar.InstantiatedMaskID);
  // One save covers all three, and a load that spawned nothing writes nothing.
  if (spawned) AvatarSerializationManager::GetSharedInstance().SaveAvatarData(avatar, false);
}

// The sidewalk and the start screen

void Character::SetSidewalkPosition(Vector2 position, float walkSpeedModifier) {
  // This copy belongs to the character's registered state; the walker gets the same point as its
  // destination.
  sidewalkPosition = position;
  WalkingComponent.SetDestination(position);
  WalkingComponent.WalkSpeedModifier = walkSpeedModifier;
}

// Measures how far the character's base-sorted parts reach to one side, as a distance in its own
// space. `side` is 1 for right and -1 for left. With right edges at world x 3.2 and 3.4 the
// farther one, 3.4, counts; for an unscaled, unturned body at x 3.0 the result is 0.4.
float Character::ExtraWidth(float side) const {
  // Starts at the infinity that any real edge beats.
  float reach = side > 0 ? -kInfinity : kInfinity;
  for (const Ref<ComponentContainer>& container : GetComponentsInChildren<ComponentContainer>()) {
    if (container->DepthSorting.SortingType != SortType::Base) continue;
    const Bounds& thickness = container->DepthSorting.Thickness();
    const Vector3 edge = thickness.center + Vector3(side * thickness.Extents().x, 0, 0);
    // Each part knows its thickness in its own space, so the edges can be compared only after they
    // are turned into world positions.
    const float x = container->GetObject()->TransformPoint(edge).x;
    reach = side > 0 ? Max(reach, x) : Min(reach, x);
  }
  // Still infinite when no part of the base sorting type was found; turning that into a local
  // point would give no usable width.
  if (std::isinf(reach)) return 0;
  return Abs(GetObject()->InverseTransformPoint(Vector3(reach, Position().y, Position().z)).x);
}

// ResetForPool takes back the gait, the busy touch and the swimming, so a setting added here needs
// its counterpart there.
void Character::SetupForStartMenu(bool swimming) {
  for (const Ref<FollowLimb>& limb : Limbs()) limb->IsOnStartMenu = true;
  WalkingComponent.WalkStepLengthMin = kStartMenuStepLengthMin;
  WalkingComponent.WalkStepLengthMax = kStartMenuStepLengthMax;
  if (TouchParser) TouchParser->TouchBusy = true;
  WalkingComponent.IsStartScreenSwimming = swimming;
  if (swimming) {
    // Each swimmer draws its own frequency from 3 to 5, so a group does not bob in step.
    SetBobFrequency(Random::Range(kSwimBobFrequencyMin, kSwimBobFrequencyMax));
    FloatRotationMultiplier = kSwimRockAmount;
  }
  Health.LoadDiseases();
}

void Character::AttachToWaterForStartScreenHack(const Ref<SurfaceCollider>& water) { AttachToWater(water, true); }

Routine Character::TryStartInWater() {
  // Nothing is looked at until the frame has ended, so parent and position are those that the
  // character has by then.
  co_await EndOfFrame();
  const Ref<GameObject> parent = GetObject()->Parent();
  // A character inside another container is left to the water sorted within it, and the water
  // colliders of the world are not tried.
  if (parent && parent->GetComponent<ComponentContainer>()) {
    TryStartInInternallySortedWater();
    co_return;
  }
  const Ref<CollisionArea> ground = GroundBox();
  // Walks a copy, as attaching to water may change the shared list.
  for (const Ref<SurfaceCollider>& water : List<Ref<SurfaceCollider>>(WorldSurface::WaterColliders)) {
    if (!water || !water->GetCollider2D()) continue;
    const Ref<Collider> collider = water->GetCollider2D();
    bool inside = false;
    if (ground) {
      // One bottom corner in the water is enough, so a character standing half in it counts as
      // inside.
      inside = collider->OverlapPoint(ground->GetBottomLeftWorldPoint()) ||
               collider->OverlapPoint(ground->GetBottomRightWorldPoint());
    }
    if (!inside) {
      const Vector3 from = Position();
      // A second try looks straight up from the character's position for a length of 1. From y 0,
      // water that begins at 0.6 is found and water that begins at 1.5 is not.
      inside = static_cast<bool>(Physics::Raycast(collider, Vector2(from), Vector2(0, 1), kWaterProbeLength));
    }
    if (inside) {
      AttachToWater(water, true);
      co_return;
    }
  }
}

// Skis

void Character::OnAttachTo(Ref<ComponentContainer> newParent) {
  PlaysetObject::OnAttachTo(newParent);
  Attachable.OnAttachTo(newParent);
  // The tag is looked for one level above the new parent, since the character attaches to a part
  // of the skis and not to the tagged object itself.
  const Ref<GameObject> parent = newParent ? newParent->GetObject()->Parent() : nullptr;
  const Ref<kivo::TagBehaviour> tags = parent ? parent->GetComponent<kivo::TagBehaviour>() : nullptr;
  if (!HasLegs || !tags || !tags->Tags.Contains(Tag::FlipRightLeg)) return;
  PoseLegs(LegAnimator::LegStateEnum::Skiing);
  const Ref<Item> skis = parent->GetComponent<Item>();
  if (!skis) return;
  // Skis that are mirrored already when the character gets on pass one change of direction to the
  // legs here; later turns come through the subscription below. Skis that mirror on moving left
  // give Right, others give Left.
  if (skis->ScaleComponent.Mirrored) {
    const auto direction = skis->Drag.MirrorInDragDirection == MirrorDirection::OnMoveLeft
                               ? Draggable::HorizontalDirection::Right
                               : Draggable::HorizontalDirection::Left;
    for (const Ref<LegAnimator>& leg : {LeftLegAnimator, RightLegAnimator}) {
      if (leg) leg->OnChangedDirection(direction);
    }
  }
  for (const Ref<LegAnimator>& leg : {LeftLegAnimator, RightLegAnimator}) {
    if (leg) leg->SubscribeToMirroring(skis->Drag);
  }
}

// Finds the skis the same way as OnAttachTo, through the parent of the old container, and ends the
// legs' subscription to their mirroring, so that skis left behind no longer turn the legs.
void Character::OnDetachFrom(Ref<ComponentContainer> oldParent) {
  PlaysetObject::OnDetachFrom(oldParent);
  Attachable.OnDetachedFrom(oldParent);
  const Ref<GameObject> parent = oldParent ? oldParent->GetObject()->Parent() : nullptr;
  const Ref<kivo::TagBehaviour> tags = parent ? parent->GetComponent<kivo::TagBehaviour>() : nullptr;
  if (!tags || !tags->Tags.Contains(Tag::FlipRightLeg)) return;
  if (parent->GetComponent<Item>()) {
    for (const Ref<LegAnimator>& leg : {LeftLegAnimator, RightLegAnimator}) {
      if (leg) leg->UnsubscribeToMirroring();
    }
  }
}

}  // namespace kivo
