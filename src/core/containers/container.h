#pragma once

#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/objects/component_container.h"
#include "world/surfaces/surface_collider.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

class BoxCollider;
class Collider;
class CollisionArea;
class CropGrower;
class Item;
class ParticleSystem;
class PlaysetObject;

/// A place that holds items: a pot, a bowl, a suitcase, a pocket, or the stack spot on top of a plate.
class Container : public ComponentContainer {
 public:
  enum class ContainerType { Container, Stackable };
  enum class OnTopOrderEnum { Messy, Centered };
  enum class EnabledState { Disabled, EnabledOnce, Enabled };
  class SerializableContainer;

  static inline List<Ref<Container>> AllContainers;

  Ref<ComponentContainer> Owner;
  ContainerType Type = ContainerType::Container;
  bool HasContent = false;
  OnTopOrderEnum OnTopOrder = OnTopOrderEnum::Messy;
  SurfaceCollider Surface;
  bool ReceiveWhileHeld = false;
  bool IsCookingContainer = false;
  bool AllowsCombining = false;
  float randomYOffsetAmount = 0;
  bool CookingOn = true;
  PlayRandomClip OnRecieveItemSound;
  PlaySoundLoop OnContainedSoundLoop;
  PlaySoundLoop OnLiquidHolderSound;
  Ref<ParticleSystem> OnContainedParticles;
  Ref<ParticleSystem> OnRemoveParticles;
  bool MoveParticlesToObject = false;
  WorldSurface::MoveParticlesEnum MoveParticlesTo = WorldSurface::MoveParticlesEnum::AttachedCenter;
  Ref<GameObject> ParticleTransform;
  EnabledState UseOnRemoveParticles = EnabledState::Disabled;
  List<Ref<Item>> ContentReceivingParticles;
  bool lock_ContentReceivingParticles = false;
  Ref<CollisionArea> ContainerArea;
  /// The front lip, which hides low content.
  Ref<CollisionArea> VisualBlockingArea;
  unsigned MaxStackCount = 1;
  unsigned MaxContainedCount = 10;
  PlayRandomClip OnRemoveClip;
  bool DropContentOnRecieve = false;
  bool CanBeFertilized = false;
  bool IsHopper = false;
  Event<Ref<Container>, bool> OnItemsActiveStateChanged;
  /// Raised one frame after a removal.
  Event<Ref<ComponentContainer>> OnRemoveContent;

  // Arrival and removal

  virtual void AddContentPre(Ref<ComponentContainer> arrival);
  virtual void AddContent(Ref<ComponentContainer> arrival);
  void AddContent(Ref<Item> item, float height_offset, float instant_sort_at_lerp_time);
  void PostArc(Ref<PlaysetObject> object);
  virtual void RemoveContent(Ref<ComponentContainer> leaver);
  void Detach(Ref<PlaysetObject> object);
  const List<Ref<Item>>& ListContents() const { return content; }

  // Room and placement

  bool HasRoomForSomething();
  /// A full plain container shakes its contents unless `forceNoShake`. `item` may be none.
  bool HasRoomFor(Ref<Item> item, bool forceNoShake);
  bool ContainsNonEdibleStackable() const;
  bool ContainEdible() const;
  bool PendingContentPruneFilter(Ref<Item> item) const;
  unsigned GetMaxContent() const { return maxContentCount; }
  bool IsStackSpot() const { return Type == ContainerType::Stackable; }
  bool IsPartOfGrower();
  bool TakesAsFertilizer(const Ref<Item>& item) const;
  bool IsCrashHuntingContainer() const { return false; }
  virtual Vector2 CalculateContainedPosition(Ref<Item> item);
  Vector2 CalculateContainedPositionWithoutAdjustingForVisibility(Ref<Item> item, Ref<Collider> collider,
                                                                  Ref<CollisionArea> width_box);
  float CalculateWidth();
  virtual bool IsWideEnoughToContain(Ref<PlaysetObject> object);
  Ref<BoxCollider> GetCollider2D();

  // Opening and closing. These two are about receiving items; the component's own flag is Component::IsEnabled.

  void SetEnabled(bool enabled);
  bool IsEnabled() const { return myEnabled; }
  void SetContentsActive(bool active, bool andSetTheContainer, bool overrideTappable);
  void SetItemActive(bool active, Ref<Item> item, bool overrideTappable);

  // Effects

  void TurnOnCooking(bool on);
  void StartCookEffects();
  void StartBoilEffects();
  void StopCookEffects();
  void StopBoilEffects();
  virtual void PlayOnReceiveSound();
  virtual void SpawnParticles(Ref<PlaysetObject> thing);
  void PlayShakeAnimation(float upperDelay);
  /// Lets the dispensers that a dragged container passes fill it.
  void OnMove();

  /// A save shows what closed things hold, so that it is written; these put it back as it was once the save is done.
  /// The save hands over every container of the scene that it found, so that the hierarchy is walked once.
  static void RememberAllBeforeSave(const List<Ref<ComponentContainer>>& found);
  static void RestoreAllAfterSave();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnRoutineEnded(const Routine& routine) override;

  List<Ref<Item>> pendingContent;
  List<Ref<Item>> content;
  Ref<ParticleSystem> spawnedParticles;
  Vector3 contentSavePos;

 private:
  /// How things were before a save showed everything.
  struct Showing {
    bool enabled = true;
    List<Ref<Item>> hidden;
  };

  void PrunePendingContent();
  void OnArrived(Ref<ComponentContainer> arrival) { AddContent(arrival); }
  Ref<CropGrower> FindGrowerOnParent() const;
  void RememberWhatShows();
  void RestoreWhatShows();
  /// Turns the item as it will lie in here, and returns where that is.
  Vector2 TurnToRest(Ref<Item> item);
  void FlyIn(Ref<Item> item, Vector2 point, float height_offset, float instant_sort_at_lerp_time);
  void ReturnToSpawner(Ref<Item> item);
  void DropThrough(Ref<PlaysetObject> object);
  void Fertilize(Ref<Item> fertilizer);
  void Forget(Ref<Item> item);
  void ForgetDestroyed(Ref<PlaysetObject> object);
  void SetColliderEnabled(bool enabled);
  void ApplyEnabled(bool enabled);
  Routine HideNextFrame(Ref<Item> item);
  Routine AnnounceRemovalNextFrame(Ref<ComponentContainer> leaver);
  Routine DropOwnerNextFrame();

  void PlayRemovalParticles(Ref<Item> item);
  Vector3 ParticlePointAt(const PlaysetObject& thing) const;
  void StopEffectsIfDone();
  Routine ShakeItem(Ref<Item> item, float delay);
  Routine EndShakeLater();
  void EndShake();

  bool myEnabled = true;
  unsigned maxContentCount = 0;
  bool bouncingContents = false;
  float longestBounceDelay = 0;
  List<Ref<Item>> shaken_;
  Routine shake_end_;
  std::optional<Showing> before_save_;
  static inline List<Ref<Container>> awaiting_restore_;
  Ref<BoxCollider> boxCollider;
  /// Each arrival in play lands here once; what is held here is forgotten when it is destroyed.
  Subscriptions landings_, heldEnds_;
};

}  // namespace kivo
