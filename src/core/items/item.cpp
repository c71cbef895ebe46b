#include "core/items/item.h"

#include "core/attaching/hand.h"
#include "core/attaching/hook.h"
#include "core/attaching/magnet.h"
#include "core/containers/container.h"
#include "core/items/item_beeper.h"
#include "core/items/serializable_item.h"
#include "core/tags/tag_behaviour.h"
#include "engine/data/register.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "online/gifts/gift_behaviour.h"
#include "online/wrapping/wrapping_spot.h"
#include "props/machines/appliances/paper_shredder.h"
#include "props/machines/farming/crop_collector.h"
#include "qa/diagnostics/error_handling_utils.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/records/saved_parts.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"
#include "world/collision/collision_area.h"
#include "world/ice/ice_surface.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(Item, PlaysetObject, TouchRotation, OnShelfRotation, Wrappable, ForceTransferableBetweenLocations,
                   GoUpsideDown, Attachable, Trashable, TrashCounter, Tappable, StatelessTappable, StepTappable,
                   Combine, LiquidHolder, HairDyeComponent, LightComponent, WrappingComponent, SpawnerComponent,
                   ClothingComponent, CookableComponent, RandomizeFrameComponent, StainProducer, StainRemover,
                   DiggerComponent, Seed, OnTouchSound, OnHoldSound, OnReleaseSound, OnHitSurfaceSound,
                   DoOnMoveInCharacterHands, DoOnHoldInCharacterHands, DoOnReleaseInCharacterHands,
                   IncludeObscureChildrenInRemoteTouch, StartWrappedPrefabReference);
REGISTER_STATE(Item, SpawnedFromIndex, IsInHand, started);
// The orders in which an item's abilities wake, save and load, and take its phases among its own steps.
PHASE_ORDER(Item, Wake, Attachable, LightComponent, DispensedComponent, OnTouchSound, OnHoldSound, OnReleaseSound,
            OnHitSurfaceSound, StatelessTappable, SpawnerComponent, HairDyeComponent, Tappable, StepTappable,
            CookableComponent, StainProducer, StainRemover, LiquidHolder, WrappingComponent, Combine,
            RandomizeFrameComponent, Trashable, ClothingComponent, DiggerComponent, Seed, BaseOrder);
PHASE_ORDER(Item, Enable, EnableItem, Combine, LiquidHolder, LightComponent, CookableComponent, Tappable, FollowSwitch,
            TrashCounter, StainProducer, StatelessTappable, StepTappable, OnEnable);
PHASE_ORDER(Item, Disable, DisableItem, LightComponent, TrashCounter, StatelessTappable, OnDisable);
// Started once, also by hand before the engine does (PublicStart); the engine's start then only looks for event areas.
// A start that runs again leaves out everything up to the engine's, the movable thing's start and its guards too.
PHASE_ORDER(Item, Start, StartOnce, Trashable, Tappable, LiquidHolder, HairDyeComponent, SpawnerComponent,
            CookableComponent, Attachable, ClothingComponent, StatelessTappable, RandomizeFrameComponent, StepTappable,
            Combine, BaseOrder, LightComponent, SettleAtStart, StartedByEngine, LookForEventAreas, Start);
PHASE_ORDER(Item, Update, BaseOrder, Tappable, SpawnerComponent, LightComponent, WrappingComponent);
PHASE_ORDER(Item, LateUpdate, CookableComponent, HairDyeComponent, DiggerComponent, Attachable, KeepRootScale,
            ManagedLateUpdate);
PHASE_ORDER(Item, LoadSync, Tappable, ClothingComponent);
// The base's destruction runs in every case, up to its own `OnDestroy`, which the item's runs only in play.
PHASE_ORDER(Item, Destroy, HairDyeComponent, LiquidHolder, BaseOrder, DestroyedInPlay, OnDestroy, DispensedComponent);
// The touch passes, each caller's steps after its guard. A character's hands run the component passes for an item in
// them; the item's own touch runs more: its hold dyes, its move carries along what it attached, and its release lets
// go of the arms that hovered to take it, drops the movable thing, then rights the liquid holder once more and ends
// the spawner's pouring. A lost touch lets go of the arms, the digger and the movable thing only. A tractor works the
// sowing and the digging of the tool it pulls.
PHASE_ORDER(Item, Hold, ByHands, LiquidHolder, SpawnerComponent, DiggerComponent, HoldRemoteCollector, ByFinger,
            LiquidHolder, SpawnerComponent, DiggerComponent, HoldRemoteCollector, HairDyeComponent, ByTractor,
            SpawnerComponent, DiggerComponent);
PHASE_ORDER(Item, Move, CookableComponent, LiquidHolder, StainRemover, SpawnerComponent, DiggerComponent, MoveOwnParts,
            HoldRemoteCollector, ByFinger, Attachable);
PHASE_ORDER(Item, Release, ByHands, HairDyeComponent, LiquidHolder, DiggerComponent, ReleaseRemoteCollector, ByFinger,
            Attachable, HairDyeComponent, LiquidHolder, DiggerComponent, ReleaseRemoteCollector, ReleaseAsMovable,
            LiquidHolder, SpawnerComponent, ByLostFinger, Attachable, DiggerComponent, ReleaseAsMovable, ByTractor,
            SpawnerComponent, DiggerComponent);

namespace {

/// An item set down this near its shelf angle in a scene starts out shelved.
constexpr float kShelvedAtStartTolerance = 5;
constexpr const char* kStartScreenMarker = "Start";

}  // namespace

void Item::PublicStart() {
  if (started) return;
  startingByHand = true;
  RunPhase(PartPhase::Start);
  startingByHand = false;
}

bool Item::StartOnce() {
  if (std::exchange(started, true)) return false;
  if (Contains(Scenes::ActiveTitle(), kStartScreenMarker) && TouchParser) TouchParser->TouchBusy = true;
  return true;
}

void Item::SettleAtStart() {
  if (FallOnStart && !HeldInPlaceAtStart()) {
    SettleOnStart();
    // Landing there again gave it a fresh place on the ice, which must let it glide like any other drop on ice.
    if (IsOnIce()) IceSurface->TryDropOnIce(this, IceSurface->GetSurfaceCollider());
  } else if (Drag.Enabled && !IsTransferableBetweenLocations(true)) {
    // What can travel is placed by its record, never found in water.
    StartCountedCoroutine(TryStartInWater());
  }
  WrapAtStart();

  if (OnShelfRotation != 0 &&
      Abs(DeltaAngle(GetObject()->EulerAngles().z, OnShelfRotation)) < kShelvedAtStartTolerance) {
    SurfaceRotation = OnShelfRotation;
    SetContainerEnabled(false);
  }
}

bool Item::StartedByEngine() const { return !startingByHand; }

void Item::LookForEventAreas() { CheckForEventAreas(false); }

/// A thing that its record brought back onto a peg, a magnet, into a hand, a slot or a container inside another stays
/// there rather than dropping onto what stands below; so does a piece just cut and put on a stack, which rests on the
/// piece under it.
bool Item::HeldInPlaceAtStart() const {
  if (Combine.IsInSliceCombo) return true;
  // A thing that its record brings back hidden, such as the ingredients inside a dish, is hidden only once the whole
  // world has loaded: until then neither it nor what lies in it (the pieces of a stack inside a salad) may drop out of
  // what holds it onto whatever lies below.
  for (Ref<GameObject> at = GetObject(); at; at = at->Parent()) {
    const Ref<ComponentContainer> holder = at->GetComponent<ComponentContainer>();
    if (holder && holder->IsLoading() && holder->DepthSorting.IsBase()) {
      const auto record = std::dynamic_pointer_cast<SerializableBaseCC>(holder->MySICC);
      if (record && !record->IsActive) return true;
    }
  }
  const Ref<GameObject> parent = GetObject()->Parent();
  if (!parent) return false;
  if (parent->GetComponentInParent<Hook>() || parent->GetComponentInParent<Magnet>() || parent->GetComponent<Hand>()) {
    return true;
  }
  // A slot that the record put it back into, such as a disc in its player, is nothing a downward search would find:
  // the item would drop out onto whatever lies below.
  const Ref<ComponentContainer> slot = parent->GetComponent<ComponentContainer>();
  if (!slot || LoadedThis == LoadType::NOT) return false;
  // A container that itself lies in another, such as a basket of treats in a box: the downward search finds the
  // outer one first and would take the thing out of the inner one.
  if (const Ref<Container> inner = slot.As<Container>()) {
    const Ref<GameObject> holder = inner->Owner ? inner->Owner->GetObject()->Parent() : nullptr;
    return holder && holder->GetComponentInParent<Container>();
  }
  return !slot->DepthSorting.IsBase() && !slot.Is<WorldSurface>();
}

void Item::WrapAtStart() {
  if (!StartWrappedPrefabReference.HasReference()) return;
  const Ref<GameObject> wrapper = StartWrappedPrefabReference.GetPrefab();
  const Ref<Item> wrapper_item = wrapper ? wrapper->GetComponent<Item>() : nullptr;
  if (!wrapper_item || !wrapper_item->WrappingComponent.Enabled) {
    Log::Error("{}'s WrapIntoThisOnStart is not a wrapper!", Name());
  }
  const KivoPrefabReference reference = StartWrappedPrefabReference;
  const bool delayed = Combine.Enabled && Combine.IsSliceCombo;
  // A gift goes into its wrapping with its contents in it.
  if (const Ref<GiftBehaviour> gift = GetComponent<GiftBehaviour>()) gift->LayOutContents();
  // Once only: the record remembers that it was used.
  StartWrappedPrefabReference = {};
  WrappingSpot::CreateWrapper(this, reference, delayed, true, false);
}

void Item::EnableItem() {
  PlaysetObject::OnEnable();
  Subscribed.Join(AllItemsInScene, this);
}

// Once the switch is enabled: what it re-applies then is not the light's to follow.
void Item::FollowSwitch() {
  Subscribed.To(Tappable.PreTurnedOff, this, &Item::OnTappableTurnOff);
  Subscribed.To(Tappable.PreTurnedOn, this, &Item::OnTappableTurnOn);
}

void Item::DisableItem() { PlaysetObject::OnDisable(); }

// Only the scale transform changes an item's size; whatever touched the root is undone here.
void Item::KeepRootScale() { Holder().SetLocalScale(GetOriginalRootObjectScale()); }

// Travelling

bool Item::IsTransferableBetweenLocationsThroughCharacter() const {
  if (!Drag.Enabled) return false;
  const AttachableComponent& a = Attachable;
  if (a.AttachToContainer || a.AttachToFace || a.AttachToSaddleSpot || a.AttachToHand || a.AttachToHead) return true;
  return a.Hangable && !(TagBehaviour && TagBehaviour->StrictHangable);
}

bool Item::IsTransferableBetweenLocations(bool recurse) const {
  if (Drag.Enabled) {
    if (ForceTransferableBetweenLocations || IsTransferableBetweenLocationsThroughCharacter()) return true;
    if (!recurse) return false;
  } else if (!recurse) {
    return false;
  }
  // Only the nearest enclosing item decides.
  const Ref<GameObject> parent = GetObject()->Parent();
  if (!parent) return false;
  const Ref<Item> enclosing = parent->GetComponentInParent<Item>(Inactive::Include);
  return enclosing && enclosing->IsTransferableBetweenLocations(false);
}

// Containers, shelves and looks

bool Item::HasContent() const {
  for (const Ref<Container>& container : MyContainers) {
    if (container && container->HasContent) return true;
  }
  return false;
}

bool Item::WasProduced() const {
  return GrownFromSeed_ID || SpawnedFrom || DispensedComponent.DispensedFrom || MySaveState.SpawnedFrom.HasData();
}

void Item::SetContainerEnabled(bool enabled) {
  for (const Ref<Container>& container : MyContainers) {
    if (container) container->SetEnabled(enabled);
  }
}

void Item::EnableThings(bool enabled) {
  SetContainerEnabled(enabled);
  if (Shredder) Shredder->GetObject()->SetActive(enabled);
}

void Item::SetRendererEnabled(bool enabled) {
  for (const Ref<SpriteRenderer>& renderer : GetComponentsInChildren<SpriteRenderer>()) renderer->SetEnabled(enabled);
  for (const Ref<MeshRenderer>& renderer : GetComponentsInChildren<MeshRenderer>()) renderer->SetEnabled(enabled);
}

bool Item::IsShelfRotated() const { return OnShelfRotation != 0 && SurfaceRotation == OnShelfRotation; }

bool Item::HasOnlyWrappableChildren() const {
  for (const Ref<Item>& item : GetComponentsInChildren<Item>(Inactive::Include)) {
    if (!item->Wrappable) return false;
  }
  return true;
}

std::optional<float> Item::GetForcedRotation(const SurfaceCollider& surface) const {
  using Rotation = SurfaceCollider::ForceRotationEnum;
  switch (surface.ForceRotation) {
    case Rotation::None:
    case Rotation::ShelfRotation: return OnShelfRotation;
    case Rotation::StackRotation: return Attachable.StackedRotationAngle;
    case Rotation::ContainerRotation: return Attachable.ContainedRotationAngle;
  }
  Log::Error("{} hasn't been properly setup!", static_cast<int>(surface.ForceRotation));
  return std::nullopt;
}

void Item::OnTappableTurnOn(bool silently, bool remotely) { LightComponent.TurnOn(silently, remotely); }

void Item::OnTappableTurnOff(bool silently, bool remotely) { LightComponent.TurnOff(silently, remotely); }

// What the depth sorter tells

void Item::OnAttachTo(Ref<ComponentContainer> newParent) {
  PlaysetObject::OnAttachTo(newParent);
  Attachable.OnAttachTo(newParent);
  if (RecursiveCheckParentCanCleanMud(GetObject()->Parent())) CleanMudFromChildren();
  for (const Ref<WorldSurface>& surface : MyWorldSurfaces) {
    if (surface) surface->OnOwnerItemAttachedToCC(newParent);
  }
}

void Item::OnDetachFrom(Ref<ComponentContainer> oldParent) {
  PlaysetObject::OnDetachFrom(oldParent);
  Attachable.OnDetachedFrom(oldParent);
  for (const Ref<WorldSurface>& surface : MyWorldSurfaces) {
    if (surface) surface->OnOwnerItemDetachedFromCC(oldParent);
  }
}

void Item::OnAttachToWater(Ref<WorldSurface> surface) {
  PlaysetObject::OnAttachToWater(surface);
  LiquidHolder.FillAndFish(surface->WaterContents, surface->FishableItemPrefabReferences);
}

// Beepers

void Item::CheckForBeepers() {
  const Ref<CollisionArea> box = GroundBox();
  if (!box) return;
  for (const Ref<ItemBeeper>& beeper : List<Ref<ItemBeeper>>(ItemBeeper::AllItemBeepers)) {
    if (!beeper || beeper->ShouldOnlyBeepWhenSelfMoved || !beeper->BeepOnItems || !beeper->BeepArea) continue;
    if (beeper->BeepArea->Touches(box)) beeper->Beep(this);
  }
}

// Destruction

bool Item::DestroyedInPlay() const {
  return !ApplicationQuitting && !LoadingManager::IsLoadingScene && !DestroyedBySidewalk;
}

void Item::OnDestroy() {
  PlaysetObject::OnDestroy();
  if (WasProduced()) {
    EnsureRecord(this);
    if (const auto record = MySICC->As<SerializableItem>()) record->MoveToCacheScene();
  }
  if (GrownFromSeed_ID) ReturnSeedToItsSpawner();
  const bool is_seed_with_produce = Seed.Enabled && !Seed.ProduceHashes.empty();
  if (SpawnedFrom && SpawnedFrom->MyTransform && !is_seed_with_produce) SpawnedFrom->Restock(this, true);
}

void Item::ReturnSeedToItsSpawner() {
  const StateDict& cache = PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict();
  const auto seed = cache.Get<SerializableItem>(*GrownFromSeed_ID);
  if (!seed) {
    const std::string message =
        fmt::format("{} could not find seed SICC with ID: {}", GetObject()->HierarchyName(), *GrownFromSeed_ID);
    ErrorHandlingUtils::SendDiagnosticsEvent("Missing seed", message);
    Log::Warning("{}", message);
    return;
  }
  if (seed->HasProduceSomewhere() || !seed->SpawnedFrom) return;
  const Ref<ComponentContainer> holder =
      ZellSerialization::Instance()->ComponentContainersInPlay.GetOrDefault(*seed->SpawnedFrom);
  if (const Ref<Item> spawner_item = holder.As<Item>()) spawner_item->SpawnerComponent.Restock(this, true);
}

}  // namespace kivo
