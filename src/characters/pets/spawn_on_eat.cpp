/*
 * Makes a pet produce a thing, with an effect and a sound, some time after it has eaten food with
 * the right combine id. Start hooks OnEat to the mouth, OnEat picks out the food, and Produce
 * waits and then spawns. Every matching meal starts a routine of its own, so two quick meals give
 * two things.
 */
#include "characters/pets/spawn_on_eat.h"

#include "characters/face/mouth.h"
#include "characters/pets/pet.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "scenes/world/zell_extensions.h"

namespace kivo {

REGISTER_COMPONENT(SpawnOnEat, Behaviour, combineId, thingToSpawn, spawnTransform, delay, spawnEffect, spawnSound);

namespace {

constexpr float kLowestPitch = 0.8f;
constexpr float kPitchSpread = 0.4f;

}  // namespace

void SpawnOnEat::Start() {
  pet = GetComponent<Pet>();
  // Pet::Awake fills MyMouth, so it can be relied on only from Start onwards.
  if (pet && pet->MyMouth) pet->MyMouth->OnEat.Add(this, &SpawnOnEat::OnEat);
}

void SpawnOnEat::OnEat(const Ref<ComponentContainer>& eaten) {
  const Ref<Item> food = eaten.As<Item>();
  if (food && food->Combine.CombineID == combineId) StartRoutine(Produce());
}

Routine SpawnOnEat::Produce() {
  co_await Seconds(delay);
  // The pet may have gone during the wait, and the effect needs its position.
  if (!pet) co_return;
  if (spawnEffect) {
    const Vector3 at = pet->MyMouth ? pet->MyMouth->Position() : pet->Position();
    const Ref<ParticleSystem> effect = Instantiate(spawnEffect, at, Quaternion());
    effect->GetObject()->SetParent(pet->GetObject());
    if (const Ref<ComponentContainer> container = effect->GetComponent<ComponentContainer>()) {
      container->DepthSorting.AttachToParentDepthSorter(pet->GetObject(), false, -1);
    }
  }
  // Effect, thing and sound don't depend on each other; whichever is not set is left out.
  if (const Ref<GameObject> original = thingToSpawn.GetPrefab(); original && spawnTransform) {
    const Vector3 at = spawnTransform->Position();
    const Ref<GameObject> made = ZellExtensions::SpawnUnique(original, at, Quaternion(), thingToSpawn.KivoPrefabGUID);
    if (const Ref<Item> item = made ? made->GetComponent<Item>() : nullptr) item->BoxCastDown();
  }
  if (spawnSound) {
    // The pitch varies from 0.8 to 1.2.
    AudioManager::Play(
        AudioParams::Create(spawnSound, GetObject(), {.Pitch = kLowestPitch + Random::Range(0.0f, kPitchSpread)}));
  }
}

}  // namespace kivo
