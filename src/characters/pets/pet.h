#pragma once

#include "characters/face/blinking.h"
#include "characters/limbs/walking.h"
#include "characters/rig/skin_helper.h"
#include "core/items/item.h"
#include "world/health/health_component.h"
#include "world/stains/dirt_component.h"

namespace kivo {

class AudioParams;
class BodyPartsCache;
class Mouth;
class SpriteRenderer;

/// An animal. It is an item, so it can be carried, packed and even worn, but it also blinks, eats, sleeps and falls
/// ill.
class Pet : public Item {
 public:
  /// In characters/pets/serializable_pet.h.
  class SerializablePet;

  Blinking BlinkBehaviour;
  Ref<kivo::FaceAnimator> FaceAnimator;
  DirtComponent Dirtiness;
  Ref<ParticleSystem> SleepParticles;
  Ref<GameObject> SleepBubble;
  /// Where the sleep particles rise from.
  Ref<GameObject> MouthTransform;
  float SleepRotation = 0;
  /// For the start screen's fish.
  float SwimSpeed = 0;

  // Woken with the others; not set in the data.
  Walking WalkingComponent;
  HealthComponent Health;
  Ref<Mouth> MyMouth;
  Ref<BodyPartsCache> BodyParts;

  bool SittingOnToilet = false;

  /// Finds the meshes that can be tinted, once.
  const SkinHelper::Meshes& TrySetupBodySVGS();
  void SetBodyShaderColor(Color color, SkinHelper::ColorTypeEnum colorType);
  void SetBodyShaderFloat(SkinHelper::ColorTypeEnum type, SkinHelper::FloatPurposeEnum floatSpecifier, float value);
  void SetBodyShaderTexture(SkinHelper::ColorTypeEnum type, const Ref<Texture>& texture);

  void WakeUp();
  /// With the container that the pet was put into.
  void SitReact(const Ref<GameObject>& container);
  void SetupForStartScreen();

  void OnPick(const VTouch& touch, bool insideTouchArea) override;
  void OnRelease(const VTouch& touch, bool insideTouchArea) override;
  bool MiddleOnRelease(const VTouch& touch) override;
  Vector2 GetBedPos(const Ref<Collider>& col, Vector2 newPos, DirectionX bedDirection) override;
  void BedReact(DirectionX bedDirection, bool animateFace, bool rotate, bool animateArms,
                bool playSoundAndParticles) override;

 protected:
  void Awake() override;

 private:
  /// Its own step of starting, between those of its parts.
  void HideSleepBubble();
  void StartSleepEffects();
  void StopSleepEffects();
  void ShowSleepBubble(bool shown);

  SkinHelper skinHelper;
  Ref<SpriteRenderer> bubbleSpriteRenderer;
  bool hasSetupBodySVGs = false;
  Ref<ParticleSystem> spawnedParticles;
  Ref<AudioParams> sleepAP;
};

}  // namespace kivo
