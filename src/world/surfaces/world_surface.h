#pragma once

#include <array>

#include "core/assets/kivo_prefab_reference.h"
#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/objects/component_container.h"
#include "core/util/direction_x.h"
#include "engine/base/ordered_map.h"
#include "world/liquids/liquid.h"
#include "world/surfaces/surface_collider.h"

namespace kivo {

class Character;
class Item;
class ParticleSystem;
class Pet;
class PlaysetObject;
class TouchInputParser;
struct VTouch;

/// Anything that things can be put on: a floor, shelf, bed, chair, hob, pond, or the deck of a skateboard.
class WorldSurface : public ComponentContainer {
 public:
  enum class MoveParticlesEnum { None, AttachedCenter, AttachedBottom };

  class SurfaceCollider SurfaceCollider;
  /// Sitters and sleepers make faces and sounds.
  bool CharacterReact = true;
  DirectionX LegToHide = DirectionX::None;
  DirectionX ArmToRaise = DirectionX::None;
  bool OwnerPOIsMirrored = false;
  bool AllowFoodCombining = true;
  bool AllowItems = true;
  bool AllowPets = true;
  bool AllowWiderObjects = false;
  DirectionX BedHeadSide = DirectionX::Left;
  /// Cannot be tapped shut on what lies here.
  Ref<ComponentContainer> ToggleLid;
  PlaySoundLoop OnAttachedSound;
  PlayRandomClip OnHitSurfaceSound;
  PlaySoundLoop OnLiquidHolderSound;
  Ref<TouchInputParser> TouchParserToLockWhenHasItems;
  /// Cannot be held, worn or hung while anything lies here.
  Ref<Item> AttachableToDisable;
  bool InheritParentsCharacterFloorFlags = true;

  Ref<ParticleSystem> OnAttachedParticles;
  /// Particles on landing instead of on attaching.
  bool PlayParticlesOnHitSurface = false;
  Ref<GameObject> ParticleTransform;
  MoveParticlesEnum MoveParticlesTo = MoveParticlesEnum::AttachedCenter;
  float ParticleOffsetY = 0;

  float WaterDepth = 1;
  Liquid WaterContents;
  List<KivoPrefabReference> FishableItemPrefabReferences;
  bool CookingOn = true;

  Ref<Character> attachedCharacter;
  Ref<PlaysetObject> sleepingPlaysetObject;
  /// The item that this surface is part of.
  Ref<Item> ownerItem;

  /// The enabled surfaces, by kind.
  static inline List<Ref<kivo::SurfaceCollider>> WorldColliders, WaterColliders, ChairColliders, BedColliders;
  static inline bool SceneContainsIceSurface = false;

  bool IsAllowedToAttach(const Ref<PlaysetObject>& obj) const;
  bool IsAllowedToAttach(const Ref<PlaysetObject>& obj, AgeSetting overrideCharacterAge) const;
  bool CanHaveCharacterOnIt() const;
  SurfaceType Kind() const { return SurfaceCollider.Type; }
  /// Whether it accepts things; the component itself keeps running.
  void SetIsEnabled(bool enabled) { isEnabled = enabled; }
  bool AllowsItems() const { return AllowItems; }
  bool AllowsPets() const { return AllowPets; }
  const List<Ref<ComponentContainer>>& GetAttachedThings() const { return attachedThings; }
  int AttachedThingsCount() const { return curAmount; }
  Ref<GameObject> GetOverrideSortTransform() const;

  void AttachPre(Ref<ComponentContainer> thing);
  virtual void AttachThing(Ref<ComponentContainer> thing);
  virtual void DetachThing(Ref<ComponentContainer> thing);
  /// The landing reaction. It tells the thing that it has landed, which a fall with this as its hook leaves out.
  void OnReachedCollider(Ref<ComponentContainer> thing);
  void TurnOnCooking(bool on);

  virtual void OnOwnerItemAttachedToCC(Ref<ComponentContainer> parent);
  virtual void OnOwnerItemDetachedFromCC(Ref<ComponentContainer> parent);
  void OnMirroredOwner(bool mirrored);

  // Passed on to the sitter while the surface's item is dragged.
  void PublicOnMove(const VTouch& touch);
  void PublicOnHold(const VTouch& touch);
  void PublicOnRelease();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  List<List<Ref<kivo::SurfaceCollider>>*> ListsOfItsKind() const;
  bool AcceptsTagsOf(const Ref<PlaysetObject>& obj) const;
  bool ReactsToLandings() const;
  void ApplyMudTo(const Ref<Pet>& pet, bool silently) const;
  void LockLid(bool locked) const;
  void DisableAttachable();
  void RestoreAttachable();
  void SwapAbilities();

  // Characters
  bool IsSeat() const { return Kind() == SurfaceType::Chair || Kind() == SurfaceType::Sofa; }
  bool PosesLimbs() const { return LegToHide != DirectionX::None || ArmToRaise != DirectionX::None; }
  bool CountsAsRider(const Ref<ComponentContainer>& thing) const;
  void ApplyRiderRule(bool attached) const;
  void RaiseArmOnAttach(const Ref<Character>& character) const;
  void PoseLimbs(const Ref<Character>& character, bool mirrored) const;
  void ReleaseLimbs(const Ref<Character>& character) const;

  // Cooking, sound and particles
  void Cook(const Ref<ComponentContainer>& thing);
  void StopCooking(const Ref<ComponentContainer>& thing);
  bool HoldsFood() const;
  void SpawnCookingParticles(const Ref<Item>& item);
  void DestroyCookingParticles(const Ref<Item>& item);
  Ref<ParticleSystem> TrySpawnNewParticles(const Ref<PlaysetObject>& thing);
  bool ShouldPlaySound() const;

  bool isEnabled = true;
  int curAmount = 0;
  List<Ref<ComponentContainer>> attachedThings;
  /// Set while AttachableToDisable's are switched off.
  std::optional<std::array<bool, 7>> original_abilities_;
  Ref<ParticleSystem> spawnedParticles;
  OrderedMap<Ref<Item>, Ref<ParticleSystem>> cookingParticlesForItem;
};

}  // namespace kivo
