#pragma once

#include "characters/spots/clothing.h"
#include "core/assets/kivo_prefab_reference.h"
#include "core/attaching/attachable_component.h"
#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/combining/combineable.h"
#include "core/identity/id_component.h"
#include "core/playset_object/playset_object.h"
#include "core/trash/trashable_component.h"
#include "interactions/handout/dispense_object.h"
#include "interactions/handout/object_spawner.h"
#include "interactions/relays/mass_tapper.h"
#include "interactions/tappables/randomize_frame.h"
#include "interactions/tappables/stateless_tappable_object.h"
#include "interactions/tappables/step_tappable_object.h"
#include "interactions/tappables/tappable_object.h"
#include "online/wrapping/wrapping.h"
#include "online/wrapping/wrapping_trash_counter.h"
#include "props/machines/cooking/cookable.h"
#include "props/machines/farming/seed_component.h"
#include "props/machines/salon/hair_dyer.h"
#include "render/lighting/light_source.h"
#include "world/liquids/liquid_container.h"
#include "world/stains/stain_producer.h"
#include "world/stains/stain_remover.h"

namespace kivo {

class Container;
class CropCollector;
class ItemBeeper;
class PaperShredder;
class ToggleableItemSurface;
class WorldSurface;

/// Every draggable thing that is not a person. What it can do depends on which of its sub-components are enabled.
class Item : public PlaysetObject {
 public:
  /// In core/items/serializable_item.h.
  class SerializableItem;

  static inline List<Ref<Item>> AllItemsInScene;

  float TouchRotation = 0;
  /// 0 for an item that has no special way to stand on a shelf.
  float OnShelfRotation = 0;
  bool Wrappable = true;
  bool ForceTransferableBetweenLocations = false;
  bool GoUpsideDown = false;

  AttachableComponent Attachable;
  TrashableComponent Trashable;
  WrappingTrashCounter TrashCounter;
  TappableObject Tappable;
  StatelessTappableObject StatelessTappable;
  StepTappableObject StepTappable;
  Combineable Combine;
  LiquidContainer LiquidHolder;
  HairDyer HairDyeComponent;
  LightSource LightComponent;
  Wrapping WrappingComponent;
  ObjectSpawner SpawnerComponent;
  Clothing ClothingComponent;
  Cookable CookableComponent;
  /// Never authored.
  DispenseObject DispensedComponent;
  RandomizeFrame RandomizeFrameComponent;
  class StainProducer StainProducer;
  class StainRemover StainRemover;
  MassTapper DiggerComponent;
  SeedComponent Seed;
  PlayRandomClip OnTouchSound;
  PlaySoundLoop OnHoldSound;
  PlayRandomClip OnReleaseSound;
  PlayRandomClip OnHitSurfaceSound;

  /// Which of the component passes a character runs for this item while being dragged with it.
  bool DoOnMoveInCharacterHands = false;
  bool DoOnHoldInCharacterHands = false;
  bool DoOnReleaseInCharacterHands = false;
  /// The component passes also reach a crop collector inside the item.
  bool IncludeObscureChildrenInRemoteTouch = false;
  KivoPrefabReference StartWrappedPrefabReference;

  Ref<ObjectSpawner> SpawnedFrom;
  int SpawnedFromIndex = -1;
  std::optional<IDcomponent> GrownFromSeed_ID;
  bool IsInHand = false;

  // These parts of the item make themselves known here.
  List<Ref<Container>> MyContainers;
  List<Ref<WorldSurface>> MyWorldSurfaces;
  Ref<ItemAnimator> Animator;
  Ref<PaperShredder> Shredder;
  Ref<ToggleableItemSurface> ItemSurface;
  Ref<ItemBeeper> ChildItemBeeper;

  /// Starts the item, once. For code that makes an item and needs it ready in the same frame.
  void PublicStart();

  /// With `recurse`, the nearest enclosing item decides for one that cannot travel by itself.
  bool IsTransferableBetweenLocations(bool recurse) const;
  bool IsTransferableBetweenLocationsThroughCharacter() const;
  bool IsShelfRotated() const;
  bool HasOnlyWrappableChildren() const;
  /// Whether any of its own containers holds something.
  bool HasContent() const;
  /// Not a pet, nor any other derived class.
  bool IsPlainItem() const { return typeid(*this) == typeid(Item); }
  /// Grown from a seed, or handed out by a spawner or a dispenser.
  bool WasProduced() const;
  /// The angle that a shelf or a surface with a forced rotation asks for; none, with an error, for an unknown one.
  std::optional<float> GetForcedRotation(const SurfaceCollider& surface) const;

  void SetContainerEnabled(bool enabled);
  void EnableThings(bool enabled);
  void SleepReact() { EnableThings(false); }
  void AwakeReact() { EnableThings(true); }
  void SetRendererEnabled(bool enabled);

  void CheckForBeepers();
  void DoComponentsOnHold();
  void DoComponentsOnMove();
  void DoComponentsOnRelease();
  /// The passes of a tool that a tractor pulls, for each of the tractor's touches: a hold or a move, and a release.
  void DoToolOnHold();
  void DoToolOnRelease();
  void OnTappableTurnOn(bool silently, bool remotely);
  void OnTappableTurnOff(bool silently, bool remotely);

  void OnHold(const VTouch& touch, bool insideTouchArea) override;
  void OnMove(const VTouch& touch, bool insideTouchArea) override;
  void OnRelease(const VTouch& touch, bool insideTouchArea) override;
  void OnForceRelease(const VTouch& touch, bool insideTouchArea) override;
  bool MiddleOnRelease(const VTouch& touch) override;
  void FindRelevantSurface(const List<CollisionHit>& hits, bool goingUp) override;
  void MoveToCollider(Vector2 point, Ref<SurfaceCollider> surface) override;
  float GetShelfRotation() override { return OnShelfRotation; }
  float GetStackRotation() override { return Attachable.StackedRotationAngle; }
  void OnAttachTo(Ref<ComponentContainer> newParent) override;
  void OnDetachFrom(Ref<ComponentContainer> oldParent) override;
  void OnAttachToWater(Ref<WorldSurface> surface) override;

 protected:
  // What a derived item adds to these phases, after all of the item's own steps.
  void Start() override {}
  void OnEnable() override {}
  void OnDisable() override {}
  /// Its own destruction in play: what it was made from takes it back.
  void OnDestroy() override;

 private:
  // The item's own steps of its phases, between those of its parts.
  /// Not while the application quits, a scene loads or the sidewalk took it.
  bool DestroyedInPlay() const;
  bool StartOnce();
  void SettleAtStart();
  bool StartedByEngine() const;
  void LookForEventAreas();
  void EnableItem();
  void FollowSwitch();
  void DisableItem();
  void KeepRootScale();
  void HoldRemoteCollector();
  void MoveOwnParts();
  void ReleaseRemoteCollector();
  enum class TouchedBy { Hands, Finger, LostFinger, Tractor };
  // Who runs the touch pass: the steps after each of these are that caller's.
  bool ByHands() const { return touchedBy == TouchedBy::Hands; }
  /// The item's own touch.
  bool ByFinger() const { return touchedBy == TouchedBy::Finger; }
  bool ByLostFinger() const { return touchedBy == TouchedBy::LostFinger; }
  bool ByTractor() const { return touchedBy == TouchedBy::Tractor; }
  /// The movable thing's own release, in the item's release pass.
  void ReleaseAsMovable() { PlaysetObject::OnRelease(*ownTouch, ownTouchInside); }

  /// One of the touch phases, for a character's hands or for a touch of the item itself, which the movable thing's
  /// release is given.
  void RunTouchPass(PartPhase phase, TouchedBy by, const VTouch* touch, bool insideTouchArea);

  void WrapAtStart();
  bool HeldInPlaceAtStart() const;
  void OnTouching();
  void PlayPickUpSound();
  /// True when the tap unwrapped the item.
  bool Tap();
  Ref<CropCollector> RemoteCollector() const;
  void TurnForShelf(const SurfaceCollider& surface);
  void TurnForGround(const SurfaceCollider& surface);
  void ReturnSeedToItsSpawner();

  bool started = false;
  /// While PublicStart runs the start.
  bool startingByHand = false;
  /// Who runs the touch pass under way.
  TouchedBy touchedBy = TouchedBy::Hands;
  /// While its own touch runs a pass.
  const VTouch* ownTouch = nullptr;
  bool ownTouchInside = false;
};

}  // namespace kivo
