#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "core/combining/combine_id.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class AudioClip;
class ComponentContainer;
class ParticleSystem;
class Pet;

/// Makes a pet produce something a while after it has eaten the right food: a hen lays an egg.
class SpawnOnEat : public Behaviour {
 public:
  CombineIDEnum combineId{};
  KivoPrefabReference thingToSpawn;
  Ref<GameObject> spawnTransform;
  float delay = 0;
  Ref<ParticleSystem> spawnEffect;
  Ref<AudioClip> spawnSound;

 protected:
  void Start() override;

 private:
  void OnEat(const Ref<ComponentContainer>& eaten);
  Routine Produce();

  Ref<Pet> pet;
};

}  // namespace kivo
