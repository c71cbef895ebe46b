#pragma once

#include "core/objects/component_container.h"
#include "engine/math/color.h"

namespace kivo {

class Character;
class CollisionArea;
class FaceAnimator;
class Liquid;
class ParticleSystem;
class Pet;

/// Where food and drink go. It pulls a face, sprays crumbs, and passes on what makes ill or well.
class Mouth : public ComponentContainer {
 public:
  /// What is left for the eaten item to do.
  enum class EnumPostEatAction { Destroy, DoNothing };

  static inline List<Ref<Mouth>> AllMouths;

  Ref<kivo::FaceAnimator> FaceAnimator;
  Ref<ParticleSystem> EatParticles;
  Ref<CollisionArea> MouthArea;
  // The food sets these three before a bite.
  Color CurParticleColor = Color::White();
  Color CurSubparticleColor = Color::White();
  Ref<ParticleSystem> PostEatParticles;
  Ref<Character> owner;
  Ref<Pet> ownerPet;
  Event<const Ref<ComponentContainer>&> OnEat;
  Event<const Liquid&> OnDrink;

  void SetupOwner(const Ref<Character>& character) { owner = character; }
  void SetupOwner(const Ref<Pet>& pet) { ownerPet = pet; }

  void PlayParticles();
  virtual EnumPostEatAction ReactToEating(const Ref<ComponentContainer>& thingBeingEaten);
  void ReactToDrinking(const Liquid& liquid);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Routine PlayAfterCrumbs(Ref<ParticleSystem> crumbs, Ref<ParticleSystem> afterwards);

  Ref<ParticleSystem> spawnedParticles;
};

}  // namespace kivo
