/*
 * Puts hair and beard on a character's rig and keeps track of their colour and of what hides them.
 * Setup binds the rig's parts, chooses the features and applies them through ChangeHair and
 * ChangeBeard, which end in FinishChange. ChangeColor remembers the last colour that was not
 * washable, and a wash under running water brings it back. TryCleanHair starts and times that
 * wash, while ManagedLateUpdate moves its effect and frees the water once the effect is gone. Hat,
 * mask and hair each have their own flag, so that one of them does not show what another still
 * hides.
 */
#include "characters/spots/hair_spot.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "characters/rig/character_part_helper.h"
#include "core/assets/character_feature_hub.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/update/behaviour_updater.h"
#include "creator/avatars/avatar_feature_set.h"
#include "creator/features/character_feature_asset.h"
#include "engine/base/enum_name.h"
#include "engine/base/strings.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/application.h"
#include "render/animation/mesh_animator.h"
#include "scenes/world/zell_destroyer.h"
#include "world/collision/collision_area.h"
#include "world/liquids/liquid_source.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(HairSpot, ComponentContainer, HaircutStyle, HaircutIndex, BeardIndex, hairAsset, beardAsset, Hairea,
                   ForbidStubbleHair, FaceAnim, ConnectedHair);
REGISTER_STATE(HairSpot, CurrentColor, dyeType, previousDyeType, prevColor, earsHiddenByHair, hairAndEarsHiddenByMask,
               hairHiddenByHat);

namespace {

/// At most one change of colour in this time.
constexpr float kColorChangeGuard = 0.5f;
constexpr float kWashSeconds = 2;
constexpr float kReactionSeconds = 2;
constexpr float kEvenChance = 0.5f;
/// The effects of a change stand just in front of the head.
constexpr float kEffectZ = -3;
constexpr float kWashEffectAhead = 1;

void PlayHairChangeSound(const Ref<GameObject>& at) {
  if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance()) {
    AudioManager::Play(AudioParams::Create(package->Sfx_HairChange, at));
  }
}

}  // namespace

Ref<CharacterFeatureHairAsset> HairSpot::SerializableHairSpot::FindHair(int id) {
  // An id of 0 stands for no hair, which is a normal result and not an error.
  if (id == 0) return nullptr;
  const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
  return hub ? hub->GetCharacterFeature(id).As<CharacterFeatureHairAsset>() : nullptr;
}

void HairSpot::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(AllHairSpots, this);
  Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
  // Setup calls this again, because the owner may only become known after the spot was enabled.
  HearOwnersRelease();
}

void HairSpot::OnDisable() {
  ComponentContainer::OnDisable();
  ownersRelease.Clear();
}

void HairSpot::HearOwnersRelease() {
  // Letting go under the water ends the wash, as the water stopping would.
  ownersRelease.Clear();
  if (owner && owner->TouchParser) ownersRelease.To(owner->TouchParser->OnRelease, this, &HairSpot::StopCleaningHair);
}

// The owner has to be set first, since the steps below read it. The parts must be bound before
// features go on them.
void HairSpot::Setup(const Ref<Character>& character) {
  owner = character;
  HearOwnersRelease();
  BindRig();
  if (!FaceAnim) {
    Log::Warning("{}'s HairSpot is missing it's FaceAnimator. Nothing will break, but maybe the children will be sad.",
                 owner ? owner->Name() : Name());
  }
  ChooseFeatures();
  // Hair that is already dyed keeps its colour; only undyed hair takes the character's own.
  if (dyeType == DyeTypeEnum::None) CurrentColor = GetDefaultColor();
  // The colour is left to the beard's call, so that it is updated once, when both are in place.
  ChangeHair(hairAsset, false, false);
  ChangeBeard(beardAsset, false, true);
}

void HairSpot::BindRig() {
  // Without connected parts, the lists and animators stay as they are, and the checks below judge
  // those.
  if (!ConnectedHair.empty()) {
    allSVGMIs.clear();
    allRenderers.clear();
    const auto bind = [&](const Ref<GameObject>& object) {
      if (const Ref<SvgMeshInterface> mesh = object->GetComponent<SvgMeshInterface>()) allSVGMIs.Add(mesh);
      if (const Ref<Renderer> renderer = object->GetComponent<Renderer>()) allRenderers.Add(renderer);
    };
    bind(GetObject());
    frontHairAnimator = GetComponent<MeshAnimator>();
    for (const Ref<GameObject>& connected : ConnectedHair) {
      if (!connected) continue;
      bind(connected);
      // Parts are told apart by a piece of their object's name, so renaming an object in the rig
      // can unbind it. The first match wins.
      if (Contains(connected->Name(), CharacterPartHelper::HAIR_BACK)) {
        BackHair = connected->GetComponent<ComponentContainer>();
        backHairAnimator = BackHair ? BackHair->GetComponent<MeshAnimator>() : nullptr;
      } else if (Contains(connected->Name(), CharacterPartHelper::FACIALHAIR_FRONT)) {
        beardAnimator = connected->GetComponent<MeshAnimator>();
      } else if (Contains(connected->Name(), CharacterPartHelper::FACIALHAIR_BACK)) {
        backBeardAnimator = connected->GetComponent<MeshAnimator>();
      }
    }
  }
  const std::string ownerName = owner ? owner->Name() : Name();
  if (allRenderers.empty()) Raise("{}'s HairSpot doesn't have any renderers!", Name());
  if (!beardAnimator) Raise("{}'s FacialHair is missing it's MeshAnimator!", ownerName);
  if (!backHairAnimator) Raise("{}'s BackHair is missing it's MeshAnimator!", ownerName);
  if (!backBeardAnimator) Raise("{}'s Backbeard is missing it's MeshAnimator!", ownerName);
  if (!Hairea) Raise("{}'s HairSpot is missing its Hairea! A truly hairy situation!", Name());
}

void HairSpot::ChooseFeatures() {
  if (!owner) return;
  // For a character that the player made, the avatar's save replaces both features, even with
  // none. Without a save they stay as they are.
  if (owner->IsUserCreated()) {
    if (const std::optional<AvatarFeatureSet> avatar = owner->GetAvatarSaveData()) {
      hairAsset = SerializableHairSpot::FindHair(avatar->GetCurrentHairID());
      beardAsset = SerializableHairSpot::FindHair(avatar->GetCurrentFacialHairID());
    }
    return;
  }
  // Here a feature that is already set wins, and the character's feature set only fills the gaps.
  if (!hairAsset) hairAsset = SerializableHairSpot::FindHair(owner->FeatureSet.HairID);
  if (!beardAsset) beardAsset = SerializableHairSpot::FindHair(owner->FeatureSet.FacialHairID);
}

void HairSpot::ChangeHair(const Ref<CharacterFeatureHairAsset>& hair, bool react, bool updateColor) {
  if (const Ref<Character> wearer = Wearer(); wearer && wearer->CharacterPartHelper) {
    // Also called with no hair, which has to reach the rig for the old hair to go.
    wearer->CharacterPartHelper->SetHair(hair);
  }
  hairAsset = hair;
  // Without hair there is nothing to report, and a character that the player made may well have none.
  if (owner && hair) owner->UpdateCurrentHairID(hair);
  FinishChange(react, updateColor);
}

void HairSpot::ChangeBeard(const Ref<CharacterFeatureHairAsset>& beard, bool react, bool updateColor) {
  if (const Ref<Character> wearer = Wearer(); wearer && wearer->CharacterPartHelper) {
    wearer->CharacterPartHelper->SetBeard(beard);
  }
  beardAsset = beard;
  FinishChange(react, updateColor);
}

void HairSpot::FinishChange(bool react, bool updateColor) {
  // The thickness is worked out last, after the new look is complete.
  if (updateColor) UpdateColor();
  if (react) ReactToNewHair();
  DepthSorting.CalculateBaseThickness();
}

void HairSpot::ChangeHair(HairManager::Style style, int haircutIndex, bool react, bool updateColor) {
  // A spot that forbids stubble gets the bald haircut in its place, and that index is also the one
  // stored.
  if (ForbidStubbleHair && style == HairManager::Style::Short && haircutIndex == STUBBLE_INDEX) {
    haircutIndex = BALD_INDEX;
  }
  if (style == HairManager::Style::Beard) {
    BeardIndex = haircutIndex;
  } else {
    HaircutStyle = style;
    HaircutIndex = haircutIndex;
  }
  const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
  // The cast takes the number over unchanged, so both enums must number their categories alike:
  // Short 0, Long 1, Crazy 2, Beard 3. Reordering one alone would fetch hair of another category.
  Ref<CharacterFeatureHairAsset> feature =
      hub ? hub->GetCharacterFeatureHair(static_cast<CharacterHairCategoryEnum>(style), haircutIndex) : nullptr;
  if (!feature) return Log::Error("{} Hair #{} is null!", EnumName(style), haircutIndex);
  // Catches stubble that was reached by another style or index than the one tested above. The hub
  // cannot be null here, since the feature came from it.
  if (ForbidStubbleHair && feature == hub->StubbleHairFeature) feature = hub->BaldHairFeature;
  if (style == HairManager::Style::Beard) return ChangeBeard(feature, react, updateColor);
  // Only the look: what is saved, and the avatar, stay as they are.
  if (const Ref<Character> wearer = Wearer(); wearer && wearer->CharacterPartHelper) {
    wearer->CharacterPartHelper->SetHair(feature);
  }
}

void HairSpot::ReactToNewHair() {
  if (owner && owner->FaceAnimator) {
    // An even draw between a happy and a surprised face.
    const bool happy = Random::Range(0.0f, 1.0f) > kEvenChance;
    owner->FaceAnimator->SetExpressionTemporarily(happy ? FaceExpressionEnum::Happy : FaceExpressionEnum::Surprised,
                                                  kReactionSeconds);
  }
  PlayHairChangeSound(GetObject());
}

void HairSpot::ChangeColor(Color color, DyeTypeEnum newDyeType, bool react, bool isUpdating) {
  // An update skips both tests, so it can put the same colour on the rig again. Otherwise, after a
  // change at 10 seconds, a new colour is turned down until 10.5.
  if (!isUpdating && (color == CurrentColor || changedHairTime + kColorChangeGuard > Time::Now())) return;
  changedHairTime = Time::Now();
  if (color != CurrentColor) {
    // A washable dye is never the colour to come back to.
    if (dyeType != DyeTypeEnum::Washable) {
      // Take red as a real dye, then washable blue, then washable green. Blue stores red and Real;
      // green stores nothing, because the hair is washable by then. Washing therefore goes back to
      // red and not to blue.
      previousDyeType = dyeType;
      prevColor = CurrentColor;
    }
    // Only a real dye is reported to the owner; a washable one stays with this spot.
    if (newDyeType == DyeTypeEnum::Real && owner) owner->UpdateCurrentHairColor(color);
    dyeType = newDyeType;
  }
  CurrentColor = color;
  if (const Ref<Character> wearer = Wearer(); wearer && wearer->CharacterPartHelper) {
    // Undyed, the beard has a default colour of its own, which may differ from the hair's. A dye
    // colours both alike.
    wearer->CharacterPartHelper->SetFacialHairColor(dyeType == DyeTypeEnum::None ? GetDefaultBeardColor() : color);
    wearer->CharacterPartHelper->SetHairColor(color);
  }
  if (react && FaceAnim) {
    FaceAnim->SetExpressionTemporarily(
        dyeType == DyeTypeEnum::Washable ? FaceExpressionEnum::Surprised : FaceExpressionEnum::Happy, kReactionSeconds);
  }
}

void HairSpot::RevertColor() {
  // Cleared before the call, because ChangeColor returns early when the hair already has its
  // default colour and would then leave the dye type standing.
  dyeType = DyeTypeEnum::None;
  ChangeColor(GetDefaultColor(), DyeTypeEnum::None, true, false);
}

// One feature that takes dye is enough; a missing one counts as not dyeable.
bool HairSpot::CanBeDyed() const { return (hairAsset && hairAsset->CanDye) || (beardAsset && beardAsset->CanDye); }

Color HairSpot::GetDefaultColor() const {
  const Ref<Character> wearer = Wearer();
  return wearer ? Color(wearer->FeatureSet.HairColor.Color) : Color::White();
}

Color HairSpot::GetDefaultBeardColor() const {
  const Ref<Character> wearer = Wearer();
  return wearer ? Color(wearer->FeatureSet.FacialHairColor.Color) : Color::White();
}

Ref<GameObject> HairSpot::GetFacialHairTransform() const {
  return beardAnimator ? beardAnimator->GetObject() : nullptr;
}

Ref<Character> HairSpot::Wearer() const {
  // During play only the owner from Setup counts, even when there is none. Outside play, where
  // Setup may not have run, the parents are searched.
  if (owner || Application::IsPlaying()) return owner;
  return GetComponentInParent<Character>(Inactive::Include);
}

// Moves the wash on by one step per call, so it has to be called repeatedly. The first call that
// finds running water on the hair only starts the clock; later ones check that the water still
// runs and touches, and finish after kWashSeconds. A wash begun at 10 seconds ends with the first
// call at 12 or later.
void HairSpot::TryCleanHair() {
  if (dyeType != DyeTypeEnum::Washable || !Hairea) return;
  if (!washing_water_) {
    for (const Ref<LiquidSource>& source : LiquidSource::AllLiquidSources) {
      if (source && source->IsTurnedOn && source->ContainerArea && source->ContainerArea->Touches(Hairea)) {
        washing_water_ = source;
        washing_since_ = Time::Now();
        if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance();
            package && package->Pfx_HairCleaning) {
          cachedHairCleanParticlesTransform = Instantiate(package->Pfx_HairCleaning, Position(), Quaternion());
        }
        return;
      }
    }
    return;
  }
  if (!washing_water_->IsTurnedOn || !washing_water_->ContainerArea ||
      !washing_water_->ContainerArea->Touches(Hairea)) {
    // Leaving the water gives up the time washed so far; the count does not resume.
    return StopCleaningHair();
  }
  if (Time::Now() - washing_since_ >= kWashSeconds) FinishCleaningHair();
}

void HairSpot::StopCleaningHair() {
  // Release and lost water can both end the same wash, so a second stop does nothing.
  if (!washing_water_ || washing_since_ == kInfinity) return;
  // The water is kept until the effect has died out, so that no new wash starts on top of it.
  washing_since_ = kInfinity;
  if (cachedHairCleanParticlesTransform) {
    for (const Ref<ParticleSystem>& system :
         cachedHairCleanParticlesTransform->GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
      // The particles that are already out may live to their end; only new rounds are stopped.
      system->Loop = false;
    }
  }
}

void HairSpot::FinishCleaningHair() {
  // The dye is still washable at this point, so ChangeColor leaves prevColor and previousDyeType
  // alone while it restores them.
  ChangeColor(prevColor, previousDyeType, true, false);
  if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance()) {
    if (package->Pfx_SparklePoofQuick) {
      const Ref<GameObject> sparkle = Instantiate(package->Pfx_SparklePoofQuick, Position(), Quaternion());
      if (const Ref<ParticleSystem> system = sparkle->GetComponent<ParticleSystem>()) {
        Color start = prevColor;
        // Keeps the sparkle opaque, whatever alpha the hair's colour has.
        start.a = 1;
        system->StartColor = start;
      }
      sparkle->SetParent(GetObject());
      const Vector3 local = sparkle->LocalPosition();
      sparkle->SetLocalPosition({local.x, local.y, kEffectZ});
    }
  }
  PlayHairChangeSound(GetObject());
  washing_water_ = nullptr;
  washing_since_ = 0;
  // A finished wash removes its effect at once, unlike a stopped one, which lets it run out.
  if (cachedHairCleanParticlesTransform) ZellDestroyer::Destroy(cachedHairCleanParticlesTransform);
  cachedHairCleanParticlesTransform = nullptr;
}

void HairSpot::ManagedLateUpdate() {
  if (cachedHairCleanParticlesTransform) {
    const Vector3 at = Position();
    // The effect is not a child of the head, so it is moved along here in each late update.
    cachedHairCleanParticlesTransform->SetPosition({at.x, at.y, at.z - kWashEffectAhead});
  } else if (washing_water_) {
    // The effect has died out, so the water is let go and TryCleanHair may start a new wash.
    washing_water_ = nullptr;
    washing_since_ = 0;
  }
  ComponentContainer::ManagedLateUpdate();
}

// While a mask hides the hair, only the flag changes. With hat and mask both on, taking off the
// hat leaves the hair hidden, and taking off the mask then shows it, because the mask's method
// finds hairHiddenByHat cleared.
void HairSpot::SetHairVisibleByHat(bool visible) {
  if (!hairAndEarsHiddenByMask) {
    if (frontHairAnimator) {
      if (const Ref<Renderer> renderer = frontHairAnimator->GetMeshRenderer()) renderer->SetEnabled(visible);
    }
    if (BackHair) BackHair->SetRenderersEnabled(visible);
  }
  hairHiddenByHat = !visible;
}

void HairSpot::SetHairAndEarsVisibleByMask(AttachableComponent::ThingsToShow show) {
  using enum AttachableComponent::ThingsToShow;
  const bool hairVisible = show == Hair || show == Both;
  const bool earsVisible = show == Ears || show == Both;
  // The same rule from the other side: under a hat the renderers are left alone, and the mask's
  // wish is only noted below.
  if (!hairHiddenByHat) {
    if (frontHairAnimator) {
      if (const Ref<Renderer> renderer = frontHairAnimator->GetMeshRenderer()) renderer->SetEnabled(hairVisible);
    }
    if (BackHair) BackHair->SetRenderersEnabled(hairVisible);
  }
  ears_hidden_by_mask_ = !earsVisible;
  // Hair that covers the ears outranks the mask, so a mask that shows ears cannot bring them out.
  if (!earsHiddenByHair) {
    if (const Ref<Character> wearer = Wearer(); wearer && wearer->CharacterPartHelper) {
      wearer->CharacterPartHelper->SetEarsVisible(earsVisible);
    }
  }
  // Holds the hair's state alone, despite its name; the ears have ears_hidden_by_mask_.
  hairAndEarsHiddenByMask = !hairVisible;
}

void HairSpot::SetEarsHiddenByHair(bool hidden) {
  earsHiddenByHair = hidden;
  if (const Ref<Character> wearer = Wearer(); wearer && wearer->CharacterPartHelper) {
    // Ears show only when neither the hair nor the mask hides them.
    wearer->CharacterPartHelper->SetEarsVisible(!hidden && !ears_hidden_by_mask_);
  }
}

void HairSpot::Reset() {
  // Must come before the water is forgotten, since without water it returns at once and the effect
  // would go on looping. The effect is then left to run out by itself.
  StopCleaningHair();
  washing_water_ = nullptr;
  washing_since_ = 0;
  cachedHairCleanParticlesTransform = nullptr;
  hairAsset = beardAsset = nullptr;
  dyeType = previousDyeType = DyeTypeEnum::None;
  // Keeps the last wearer's colour change from holding back the next wearer's first one.
  changedHairTime = kNeverChanged;
  earsHiddenByHair = hairAndEarsHiddenByMask = hairHiddenByHat = false;
  ears_hidden_by_mask_ = false;
  for (const Ref<MeshAnimator>& animator : {frontHairAnimator, backHairAnimator, beardAnimator, backBeardAnimator}) {
    // Clears the parts directly and not through ChangeHair, so neither the owner nor the face is
    // involved.
    if (animator) animator->SetAnimation(nullptr);
  }
}

}  // namespace kivo
