#pragma once

#include "characters/spots/clothing.h"
#include "core/objects/component_container.h"

namespace kivo {

class Character;
class FaceAnimator;
class GlowInTheDark;
class ParticleSystem;

/// Where a garment is dropped to dress a character. It hides the garment's item and shows it on the rig instead.
class ClothingSpot : public ComponentContainer {
 public:
  /// The enabled spots that take clothes.
  static inline List<Ref<ClothingSpot>> AllClothingSpots;

  Ref<CollisionArea> ClothingArea;
  Ref<kivo::FaceAnimator> FaceAnimator;
  bool HasArms = true;
  /// A garment with this tag is worn without being shown.
  Clothing::ClothesTagEnum DontRenderTag = Clothing::ClothesTagEnum::None;
  bool CanRecieveClothes = true;
  Ref<GameObject> CurrentClothingObject;
  Ref<ParticleSystem> OnChangeParticles;
  Ref<Character> owner;
  Ref<ComponentContainer> BackClothes;

  void React(const Clothing& clothing, bool dropOldClothes, bool playEffect);
  void AttachClothes(const Ref<ComponentContainer>& container);
  void DropClothes(const Ref<Item>& garment, bool activate);
  void SetSpawnPos(const Ref<Item>& garment);
  bool ShouldApplyClothingAnimations(const Clothing& clothing) const;
  /// Forgets the garment, when the body goes back to the pool.
  void Reset();

  void Enable() { myEnabled = true; }
  void Disable() { myEnabled = false; }
  /// False while the wearer sleeps.
  bool IsEnabled() const { return myEnabled; }
  bool IsBaby() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void FindOwner();
  void RequireParts() const;
  void Show(const Clothing& clothing);
  void SetGlowing(bool glowing);
  void SetOnSkates(bool onSkates);

  bool myEnabled = true;
  bool on_skates_ = false;
  List<Ref<GlowInTheDark>> animatorGlows;
};

}  // namespace kivo
