/*
 * Turns a bite or a sip into a facial expression, crumbs, health states, a sound and an event. For
 * the crumbs, PlayParticles copies the EatParticles template under the mouth in the colours set
 * beforehand, and a coroutine waits for them to end before it spawns PostEatParticles.
 * ReactToEating hands the tags of the food to the character or the pet that SetupOwner stored, and
 * its return value tells the caller what to do with the eaten thing.
 */
#include "characters/face/mouth.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "characters/pets/pet.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/tags/tag_behaviour.h"
#include "engine/base/strings.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "world/collision/collision_area.h"
#include "world/liquids/liquid.h"

namespace kivo {

REGISTER_COMPONENT(Mouth, ComponentContainer, FaceAnimator, EatParticles, MouthArea);
REGISTER_STATE(Mouth, CurParticleColor, CurSubparticleColor, owner, ownerPet);

namespace {

/// Crumbs start a little below the lips.
constexpr Vector3 kCrumbsOffset{0, -0.2f, 0};
constexpr float kCrumbsPollSeconds = 0.1f;
constexpr float kHappySeconds = 1;
constexpr float kAngrySeconds = 3;
constexpr float kDrinkFaceSeconds = 2;
constexpr float kEvenChance = 0.5f;
constexpr const char* brenik = "Brenik";
constexpr const char* raisins = "Raisins";

}  // namespace

void Mouth::Awake() {
  ComponentContainer::Awake();
  if (!EatParticles)
    Log::Error("{} is missing its eat particles in hierarchy {}", Name(), GetObject()->HierarchyName());
  // An area that is already set is kept. The search includes inactive children, so a switched-off
  // area is found too.
  if (!MouthArea) MouthArea = GetComponentInChildren<CollisionArea>(Inactive::Include);
}

void Mouth::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(AllMouths, this);
}

void Mouth::PlayParticles() {
  if (!EatParticles) return;
  const Ref<ParticleSystem> crumbs = Instantiate(EatParticles, Position(), EatParticles->GetObject()->Rotation());
  crumbs->GetObject()->SetParent(GetObject());
  crumbs->GetObject()->SetLocalPosition(kCrumbsOffset);
  crumbs->StartColor = CurParticleColor;
  // The copy itself has the main colour; the systems on its child objects get the second one.
  for (const Ref<GameObject>& child : crumbs->GetObject()->Children()) {
    for (const Ref<ParticleSystem>& system : child->GetComponents<ParticleSystem>()) {
      system->StartColor = CurSubparticleColor;
    }
  }
  crumbs->Play();
  spawnedParticles = crumbs;
  // The coroutine holds its own reference to the template, so changing PostEatParticles for a
  // later bite does not alter what follows this one.
  if (PostEatParticles) StartCountedCoroutine(PlayAfterCrumbs(crumbs, PostEatParticles));
}

Routine Mouth::PlayAfterCrumbs(Ref<ParticleSystem> crumbs, Ref<ParticleSystem> afterwards) {
  // The copy that was just made, not the template, which never plays.
  while (crumbs && crumbs->IsPlaying()) co_await Seconds(kCrumbsPollSeconds);
  // Tested after the wait, since the template may have gone while the crumbs were still playing.
  if (!afterwards) co_return;
  const Ref<ParticleSystem> made = Instantiate(afterwards, Position(), afterwards->GetObject()->Rotation());
  made->GetObject()->SetParent(GetObject());
  spawnedParticles = made;
}

Mouth::EnumPostEatAction Mouth::ReactToEating(const Ref<ComponentContainer>& thingBeingEaten) {
  if (FaceAnimator) {
    // Both names must match for the angry face, which stays for 3 seconds; any other pairing, or a
    // mouth without a character, gives 1 second of Happy.
    if (owner && Contains(owner->Name(), brenik) && Contains(thingBeingEaten->Name(), raisins)) {
      FaceAnimator->SetExpressionTemporarily(FaceExpressionEnum::Angry, kAngrySeconds);
    } else {
      FaceAnimator->SetExpressionTemporarily(FaceExpressionEnum::Happy, kHappySeconds);
    }
  }
  if (owner) owner->SetLastPlayedWithNow();
  if (thingBeingEaten->TagBehaviour) {
    for (const Tag tag : thingBeingEaten->TagBehaviour->Tags) {
      // The character comes first: the pet receives the tags only when no character is set.
      if (owner) {
        owner->Health.AddHealthState(tag, false);
      } else if (ownerPet) {
        ownerPet->Health.AddHealthState(tag, false);
      }
    }
  }
  OnEat(thingBeingEaten);
  return EnumPostEatAction::Destroy;
}

void Mouth::ReactToDrinking(const Liquid& liquid) {
  if (FaceAnimator) {
    // One draw picks within either pair: 0.7 gives Surprised for a shitty blend and Happy
    // otherwise, 0.3 gives Blink or Sleepy.
    const bool heads = Random::Range(0.0f, 1.0f) > kEvenChance;
    const FaceExpressionEnum face = liquid.IsShittyBlend()
                                        ? (heads ? FaceExpressionEnum::Surprised : FaceExpressionEnum::Blink)
                                        : (heads ? FaceExpressionEnum::Happy : FaceExpressionEnum::Sleepy);
    FaceAnimator->SetExpressionTemporarily(face, kDrinkFaceSeconds);
  }
  if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance()) {
    AudioManager::Play(AudioParams::Create(package->Sfx_Drink, GetObject()));
  }
  OnDrink(liquid);
}

}  // namespace kivo
