/*
 * Gives an item the life of an animal, with parts for blinking, walking, health and dirt, tinted
 * meshes and sleep. The phase orders below fix when those parts run around the item's own steps.
 * BedReact brings on the sleepy face, the snore and the particles, and WakeUp, which every pick
 * calls, undoes them. What a sleep starts is kept in sleepAP and spawnedParticles, so that
 * StopSleepEffects can find it again. Tinting goes through TrySetupBodySVGS, which looks for the
 * meshes on first use.
 */
#include "characters/pets/pet.h"

#include "characters/face/face_animator.h"
#include "characters/face/mouth.h"
#include "characters/pets/serializable_pet.h"
#include "characters/rig/body_parts_cache.h"
#include "core/audio/audio_helper.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/data/register.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "scenes/world/zell_destroyer.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/surface_collider.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(Pet, Item, BlinkBehaviour, FaceAnimator, Dirtiness, SleepParticles, SleepBubble, MouthTransform,
                   SleepRotation, SwimSpeed, WalkingComponent, Health);
REGISTER_STATE(Pet, SittingOnToilet, hasSetupBodySVGs);
// A pet's own parts wake before the item's, its dirt is enabled before the item, and it blinks, walks and gets dirty
// once it has started as an item.
PHASE_ORDER(Pet, Wake, BlinkBehaviour, WalkingComponent, Health, Dirtiness, BaseOrder);
PHASE_ORDER(Pet, Enable, Dirtiness, BaseOrder);
PHASE_ORDER(Pet, Start, BaseOrder, HideSleepBubble, BlinkBehaviour, WalkingComponent, Dirtiness, Start);
PHASE_ORDER(Pet, Update, BaseOrder, BlinkBehaviour, WalkingComponent);
PHASE_ORDER(Pet, LateUpdate, BaseOrder, Health);

namespace {

constexpr float kToiletPitch = 1.4f;
constexpr float kToiletPitchSpread = 0.4f;
/// Above this, a fart in place of the flush.
constexpr float kFlushChance = 0.4f;
constexpr float kSnoreVolume = 0.1f;
constexpr float kSnoreDistance = 30;
/// A pet enabled this recently is being loaded into its bed, and lies down without a sound.
constexpr float kQuietAfterEnable = 0.1f;
constexpr float kBubbleChance = 0.1f;
constexpr Vector3 kSleepParticlesAngles{-45, 90, 0};
constexpr float kStartScreenBobFrequency = 6;

}  // namespace

void Pet::Awake() {
  BodyParts = GetComponent<BodyPartsCache>();
  Item::Awake();
  if (FaceAnimator) FaceAnimator->SetupOwner(Ref<Pet>(this));
  // Inactive children are searched too, so a mouth that is switched off is still found. MyMouth
  // stays null when there is none, and its users have to test for that.
  MyMouth = GetComponentInChildren<Mouth>(Inactive::Include);
  if (MyMouth) MyMouth->SetupOwner(Ref<Pet>(this));
  skinHelper = SkinHelper(GetObject());
}

void Pet::HideSleepBubble() {
  if (SleepBubble) {
    // Looked up before the bubble is hidden, because ShowSleepBubble clears the sprite through
    // this renderer.
    bubbleSpriteRenderer = SleepBubble->GetComponent<SpriteRenderer>();
    ShowSleepBubble(false);
  }
}

const SkinHelper::Meshes& Pet::TrySetupBodySVGS() {
  // Later calls return the list without a new search. That matters to callers such as the
  // chameleon, which asks for it on every frame of a fade.
  if (!hasSetupBodySVGs) {
    skinHelper.TrySetupBodySVGs(true);
    hasSetupBodySVGs = true;
  }
  return skinHelper.BodySVGs();
}

void Pet::SetBodyShaderColor(Color color, SkinHelper::ColorTypeEnum colorType) {
  SkinHelper::SetBodyShaderColor(TrySetupBodySVGS(), color, colorType);
}

void Pet::SetBodyShaderFloat(SkinHelper::ColorTypeEnum type, SkinHelper::FloatPurposeEnum floatSpecifier, float value) {
  SkinHelper::SetBodyShaderFloat(type, floatSpecifier, TrySetupBodySVGS(), value);
}

void Pet::SetBodyShaderTexture(SkinHelper::ColorTypeEnum type, const Ref<Texture>& texture) {
  SkinHelper::SetBodyShaderTexture(type, TrySetupBodySVGS(), texture);
}

void Pet::OnPick(const VTouch& touch, bool insideTouchArea) {
  PlaysetObject::OnPick(touch, insideTouchArea);
  if (SittingOnToilet) {
    if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance()) {
      const float pitch = kToiletPitch + Random::Range(0.0f, kToiletPitchSpread);
      Ref<AudioClip> clip = package->Sfx_PutInToilet;
      // The first fart is never heard, as from characters.
      if (Random::Range(0.0f, 1.0f) > kFlushChance && package->Sfx_Farts.Count() > 1) {
        // The range starts at 1 and stops before the count, so three clips give 1 or 2. That is
        // why a package with a single clip keeps to the flush.
        clip = package->Sfx_Farts[Random::Range(1, package->Sfx_Farts.Count())];
      }
      AudioHelper::StopEventSound(GetObject(), SoundEvents::Custom);
      AudioManager::Play(AudioParams::Create(clip, GetObject(), {.Pitch = pitch}));
    }
  }
  // Done on every pick, asleep or not. A pet that is awake just gets its neutral face, and there
  // are no sleep effects to stop.
  WakeUp();
}

void Pet::OnRelease(const VTouch& touch, bool insideTouchArea) {
  // Cleared before the item's release runs, so that a SitReact in the course of that release can
  // set it again.
  if (HoldStart) SittingOnToilet = false;
  Item::OnRelease(touch, insideTouchArea);
}

bool Pet::MiddleOnRelease(const VTouch& touch) {
  // The item's own ways of landing come first, and the beds are tried only when none of them took
  // the pet.
  if (Item::MiddleOnRelease(touch)) return true;
  const Ref<CollisionArea> area = Attachable.AttachDetectionArea;
  if (!area) return false;
  for (const Ref<SurfaceCollider>& bed : WorldSurface::BedColliders) {
    // The first bed in the list that touches the pet and allows it wins, not the nearest one.
    if (!bed || !bed->OverlapDetectionArea || !bed->OverlapDetectionArea->Touches(area)) continue;
    const Ref<WorldSurface> surface = bed->GetWorldSurface();
    if (!surface || !surface->IsAllowedToAttach(this)) continue;
    DepthSorting.AttachToParentDepthSorter(surface->GetObject(), false, -1);
    MoveToCollider(Position().XY(), bed);
    return true;
  }
  return false;
}

void Pet::SitReact(const Ref<GameObject>& container) {
  // OnPick reads this flag to choose its sound, and OnRelease clears it.
  if (container && container->Tag() == "Toilet") SittingOnToilet = true;
}

Vector2 Pet::GetBedPos(const Ref<Collider>& col, Vector2 newPos, DirectionX bedDirection) {
  const Vector3 angles = GetObject()->LocalEulerAngles();
  // The pet is turned to its sleeping angle only while the position is worked out, so that the
  // clamp deals with a lying pet. The old angles are put back before returning.
  GetObject()->SetLocalEulerAngles(angles.WithZ(bedDirection == DirectionX::Left ? SleepRotation : -SleepRotation));
  // Only the x of newPos counts; the height is the top of the bed's collider.
  const Vector3 clamped =
      WorldCollisionDetector.GetClampedPosition(col, {newPos.x, col->WorldBounds().Max().y}, nullptr, false);
  GetObject()->SetLocalEulerAngles(angles);
  return clamped.XY();
}

void Pet::BedReact(DirectionX bedDirection, bool animateFace, bool rotate, bool animateArms,
                   bool playSoundAndParticles) {
  Item::BedReact(bedDirection, animateFace, rotate, animateArms, playSoundAndParticles);
  // The effects need both flags, so a pet can be put to bed with a sleeping face and no sound.
  if (animateFace && playSoundAndParticles) StartSleepEffects();
  if (animateFace && FaceAnimator) {
    FaceAnimator->SetExpressionAndStay(FaceExpressionEnum::Sleepy);
    // Blinking rests for as long as the sleepy face stays; WakeUp turns it on again.
    BlinkBehaviour.Active = false;
  }
  // Pets are drawn to sleep one way round, whichever side the bed's head is on.
  if (rotate) StartCountedCoroutine(LerpAngle(SleepRotation, RotateLerpTime, false, false));
}

void Pet::StartSleepEffects() {
  const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance();
  if (package) {
    // Kept in a field because the snore loops until StopSleepEffects stops it.
    sleepAP = AudioParams::Create(package->Sfx_SleepAdult, GetObject(),
                                  {.Force2D = false,
                                   .Loop = true,
                                   .Volume = kSnoreVolume,
                                   .MaxDistance = kSnoreDistance,
                                   .MinDistance = AudioParams::kMadeInCodeMinDistance});
    if (sleepAP) AudioManager::Play(sleepAP);
    if (Time::Now() - TimeEnabled > kQuietAfterEnable) {
      AudioManager::Play(AudioParams::Create(package->Sfx_CharacterLieDown, GetObject()));
    }
  }
  if (SleepParticles && MouthTransform) {
    spawnedParticles =
        Instantiate(SleepParticles, MouthTransform->Position(), Quaternion::Euler(kSleepParticlesAngles));
    // Under the mouth, the particles follow the pet when it turns or is moved.
    spawnedParticles->GetObject()->SetParent(MouthTransform);
    spawnedParticles->Play();
  }
  // About one sleep in ten shows the bubble.
  if (SleepBubble && Random::Range(0.0f, 1.0f) < kBubbleChance) ShowSleepBubble(true);
}

void Pet::WakeUp() {
  if (FaceAnimator) {
    FaceAnimator->SetExpressionAndStay(FaceExpressionEnum::Neutral);
    BlinkBehaviour.Active = true;
  }
  StopSleepEffects();
}

void Pet::StopSleepEffects() {
  // Each field is cleared once its effect has ended, so a second call finds nothing to do.
  if (sleepAP) AudioManager::Stop(sleepAP);
  sleepAP = nullptr;
  if (spawnedParticles) ZellDestroyer::Destroy(spawnedParticles->GetObject());
  spawnedParticles = nullptr;
  if (SleepBubble) ShowSleepBubble(false);
}

// Expects SleepBubble to be set, which callers check first. The renderer may be missing, and then
// only the object is switched.
void Pet::ShowSleepBubble(bool shown) {
  if (bubbleSpriteRenderer) bubbleSpriteRenderer->Sprite = shown ? ResourcePackageGeneral::SleepBubble : nullptr;
  SleepBubble->SetActive(shown);
}

void Pet::SetupForStartScreen() { SetBobFrequency(kStartScreenBobFrequency); }

}  // namespace kivo
