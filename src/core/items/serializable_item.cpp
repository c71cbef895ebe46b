#include "core/items/serializable_item.h"

#include "characters/character/character.h"
#include "characters/pools/character_pool.h"
#include "characters/pools/clothes_pool.h"
#include "core/items/recycle_container_surface.h"
#include "engine/math/random.h"
#include "engine/scene/application.h"
#include "interactions/handout/dispenser.h"
#include "props/rides/elevator/elevator.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/saved_parts.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

REGISTER_RECORD(Item::SerializableItem, 2);

namespace {

/// Files of this version did not store whether an item lies upside down.
constexpr int kVersionWithoutUpsideDown = 0;
constexpr float kUpsideDownAngle = 180;
/// Where thrown-away belongings come back, in world units; the storage location is laid out around it.
constexpr float kRecycleMinX = 86.5f, kRecycleMaxX = 92.5f;
constexpr float kRecycleMinY = -2.05f, kRecycleMaxY = -0.95f;
/// More items than anyone puts one into another; it ends the walk round a damaged cycle.
constexpr int kDeepestNesting = 32;

StateDict& CacheState() { return PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict(); }

bool IsReplacedByPool(const SerializableInternalCC* record) {
  if (!CharacterPool::HasInstance()) return false;
  for (const auto& replaced : CharacterPool::Instance()->ReplacedSICCs) {
    if (replaced.get() == record) return true;
  }
  return false;
}

void FileChildrenUnder(const Ref<GameObject>& object, const SaveState& state) {
  for (const Ref<GameObject>& child : object->Children()) {
    const Ref<ComponentContainer> part = child->GetComponent<ComponentContainer>();
    // A base has a record of its own, and what lies below something unsaved is not saved either.
    if (!part || part->DepthSorting.IsBase()) continue;
    part->MySaveState.CurrentScene = state.CurrentScene;
    part->MySaveState.SideWalkCategory = state.SideWalkCategory;
    EnsureRecord(part)->HasUpdatedSceneAndSidewalkCategory = true;
    FileChildrenUnder(child, state);
  }
}

/// Whether the template of the record's object travels by itself, whatever its copy may do for the moment.
bool TemplateTravels(const SerializableSaveState& state) {
  const Ref<GameObject> original = ZellSerialization::LoadFromBundle(state.GetPrefabPath());
  const Ref<Item> item = original ? original->GetComponent<Item>() : nullptr;
  return item && item->IsTransferableBetweenLocations(false);
}

/// Whether the item travels between locations. What lives only as a record must keep coming back with it, also while
/// it cannot travel for a moment (a raft afloat takes no hand or box); only leaving what carried it ends that.
bool KeepsTravelling(const Item::SerializableItem& record, const Item& item) {
  return item.IsTransferableBetweenLocations(true) ||
         (record.IsTransferableBetweenLocations && Application::IsPlaying() &&
          TemplateTravels(record.serializableSaveState));
}

/// The spawner's item or the dispenser that the item came from; the one noted before while neither is there.
std::optional<IDcomponent> ProducerOf(const Item::SerializableItem& record, const Item& item) {
  std::optional<IDcomponent> producer = record.SpawnedFrom;
  if (item.SpawnedFrom && item.SpawnedFrom->Owner) producer = item.SpawnedFrom->Owner->ID();
  if (const Ref<Dispenser> dispenser = item.DispensedComponent.DispensedFrom) producer = dispenser->ID();
  return producer;
}

}  // namespace

// Bytes

// The seed it grew from was a hash in old files; what it was spawned from always a full identity.
// The parts' records are kept only while their parts are on.
KEPT_OBJECT_RECORD_FIELDS(
    Item::SerializableItem, SerializablePlaysetObject, Item,
    records::Versions(0, ZellSerialization::BINARY_VERSION_NUMBER, "Invalid version {} when reading scene {}!"),
    records::OnSave(&_::IsCaptured), records::OnLoad([](Item& item) { CharacterPool::Release(*item.GetObject()); }),
    records::KeptWhile(&_::serializableLightSource, &Item::LightComponent, &LightSource::Enabled),
    records::KeptWhile(&_::serializableObjectSpawner, &Item::SpawnerComponent, &ObjectSpawner::Enabled),
    records::KeptWhile(&_::serializableTappable, &Item::Tappable, &TappableObject::IsEnabled),
    records::KeptWhile(&_::serializableStepTappableObject, &Item::StepTappable, &StepTappableObject::Enabled),
    records::KeptWhile(&_::serializableCookable, &Item::CookableComponent, &Cookable::Enabled),
    records::KeptWhile(&_::serializableLiquidContainer, &Item::LiquidHolder, &LiquidContainer::Enabled),
    records::KeptWhile(&_::serializableCombineable, &Item::Combine, &Combineable::Enabled),
    records::KeptWhile(&_::serializableRandomizeFrame, &Item::RandomizeFrameComponent, &RandomizeFrame::Enabled),
    records::KeptWhile(&_::serializableTrashableComponent, &Item::Trashable, &TrashableComponent::Enabled),
    records::KeptWhile(&_::serializableScale, &Item::ScaleComponent, &Scale::Enabled),
    records::KeptWhile(&_::SerializableSeed, &Item::Seed, &SeedComponent::Enabled),
    records::KeptWhile(&_::SerializableClothing, &Item::ClothingComponent, &Clothing::Enabled),
    records::Kept(&_::serializableDispenseObject, &Item::DispensedComponent),
    records::SavedAs(&_::SpawnedFrom, &ProducerOf), &_::SpawnedFrom,
    records::Kept(&_::SpawnedFromIndex, &Item::SpawnedFromIndex),
    records::SavedAs(&_::IsTransferableBetweenLocations, &KeepsTravelling), &_::IsTransferableBetweenLocations,
    records::SavedFrom(&_::HasUsedStartWrapping,
                       [](const Item& item) { return !item.StartWrappedPrefabReference.HasReference(); }),
    // A loaded item is never wrapped a second time.
    records::OnLoad([](const _& record, Item& item) {
      if (record.HasUsedStartWrapping) item.StartWrappedPrefabReference = {};
    }),
    records::SavedFrom(&_::IsSeed, [](const Item& item) { return item.Seed.Enabled; }),
    records::Kept(records::IdOrLegacyHash(&_::GrownFromSeed_ID), &Item::GrownFromSeed_ID),
    records::Kept(records::Since(kVersionWithoutUpsideDown + 1, &_::GoUpsideDown), &Item::GoUpsideDown),
    records::LoadedAs(&_::zRot, [](const _& record) { return record.GoUpsideDown ? kUpsideDownAngle : record.zRot; }),
    records::OnLoad(&_::LinkToProducer),
    // A thrown-away belonging comes back on, in the recycle container, which places it.
    records::LoadedAs(&_::isTrashedCharacterItem,
                      [](const _& record) { return record.isTrashedCharacterItem || record.IsThrownAwayBelonging(); }),
    records::LoadedAs(&_::IsActive, [](const _& record) { return record.IsActive || record.IsThrownAwayBelonging(); }),
    records::LoadedAs(&_::ParentSetByDerivedClass,
                      [](const _& record) { return record.ParentSetByDerivedClass || record.IsThrownAwayBelonging(); }),
    records::OnLoad(&_::ReturnInRecycleContainer), records::NotCloned(&_::isTrashedCharacterItem));

void Item::SerializableItem::Migrate(int fromVersion, const RecordPtr& originalSICC, PlaysetScene& scene,
                                     StateDict& activeStateDict) {
  if (fromVersion <= kVersionWithoutUpsideDown && originalSICC) {
    const auto original = std::dynamic_pointer_cast<SerializableItem>(originalSICC);
    const auto active = activeStateDict.Get<SerializableItem>(originalSICC->ID());
    if (original && active) active->GoUpsideDown = original->GoUpsideDown;
  }
  SerializablePlaysetObject::Migrate(fromVersion, originalSICC, scene, activeStateDict);
}

// The live item

bool Item::SerializableItem::IsCaptured(const Item& item) const {
  // A garment parked in the pool may become any other; its record keeps what it was.
  const Ref<GameObject> parent = item.GetObject()->Parent();
  return !Application::IsPlaying() || !ClothesPool::HasInstance() || !parent ||
         parent != ClothesPool::Instance()->ClothesTransform;
}

void Item::SerializableItem::LinkToProducer(Item& item) const {
  if (!SpawnedFrom) return;
  item.MySaveState.SpawnedFrom = *SpawnedFrom;
  const Ref<ComponentContainer> producer =
      ZellSerialization::Instance()->ComponentContainersInPlay.GetOrDefault(*SpawnedFrom);
  if (const Ref<Item> spawner_item = producer.As<Item>()) {
    item.SpawnedFrom = &spawner_item->SpawnerComponent;
  } else if (const Ref<Dispenser> dispenser = producer.As<Dispenser>()) {
    item.DispensedComponent.DispensedFrom = dispenser;
  }
}

// Belongings that come back in the recycle container

bool Item::SerializableItem::IsThrownAwayBelonging() const {
  return serializableSaveState.OwnedByCharacter && serializableSaveState.CurrentScene == PlaysetPlugin::STORAGE &&
         !parentID && CacheState().Contains(ID()) && RecycleContainerSurface::GetInstance();
}

void Item::SerializableItem::ReturnInRecycleContainer(Item& item) {
  if (!IsThrownAwayBelonging()) return;
  StateDict& cache = CacheState();
  cache.Remove(ID());
  for (const IDcomponent& part : Hierarchy) cache.Remove(part);

  const Ref<GameObject> recycle = RecycleContainerSurface::GetInstance()->GetObject();
  const Ref<GameObject> object = item.GetObject();
  object->SetParent(recycle);
  const float x = Random::Range(kRecycleMinX, kRecycleMaxX);
  const float y = Random::Range(kRecycleMinY, kRecycleMaxY);
  const Vector3 local = recycle->InverseTransformPoint({x, y, 0});
  object->SetLocalPosition({local.x, local.y, object->LocalPosition().z});

  const std::weak_ptr<SerializableInternalCC> self = weak_from_this();
  ZellSerialization::Instance()->OnLoadedAll.Add(&item, [self] {
    if (const RecordPtr record = self.lock()) record->As<SerializableItem>()->LateAttachRecycleContainerItems();
  });
}

void Item::SerializableItem::LateAttachRecycleContainerItems() {
  const Ref<Item> item = Live<Item>();
  if (!item) return;
  ZellSerialization::Instance()->OnLoadedAll.RemoveAll(&*item);
  if (const Ref<RecycleContainerSurface> recycle = RecycleContainerSurface::GetInstance()) {
    item->DepthSorting.AttachToParentDepthSorter(recycle->GetObject());
  }
}

// Produced items

bool Item::SerializableItem::IsSpawnedFromOther() const {
  if (const Ref<Item> item = Live<Item>()) return item->WasProduced();
  return GrownFromSeed_ID || SpawnedFrom;
}

bool Item::SerializableItem::HasProduceSomewhere() const {
  if (!IsSeed) return false;
  const StateDict& cache = CacheState();
  for (const IDcomponent& produce : SerializableSeed.ProduceHashes) {
    if (!cache.Contains(produce)) return true;
  }
  return false;
}

void Item::SerializableItem::MoveToCacheScene() {
  ForceUpdateSceneAndSideWalkCategoryOnSICC(PlaysetPlugin::CACHE_SCENE, CategoryID::None);
  if (MyCC) Save();
  // After the save, which would note the parent again.
  NullifyParentIDs();
  // Filed there and in no other scene.
  SelectSaveDict(shared_from_this(), PlaysetScene::CacheScene(), false, false);
}

void Item::SerializableItem::Reset() {
  HasUsedStartWrapping = false;
  if (IsSpawnedFromOther()) MoveToCacheScene();
  SerializablePlaysetObject::Reset();
}

// Appearing in the open scene

bool Item::SerializableItem::ShouldSpawn() {
  if (!IsTransferableBetweenLocations) return false;
  if (HoldingCharacter && !ZellSerialization::Instance()->ComponentContainersInPlay.Contains(*HoldingCharacter)) {
    return false;
  }
  if (serializableSaveState.CurrentScene == PlaysetPlugin::CurrentSceneName()) return ShouldSpawnInOwnScene();
  return ShouldSpawnFromOtherScene();
}

bool Item::SerializableItem::ShouldSpawnInOwnScene() const {
  if (!parentID) return true;
  if (HoldingCharacter) return static_cast<bool>(PlaysetPlugin::FindSerializableInRelevantStateDicts(*parentID));
  PlaysetScene* scene = PlaysetPlugin::CurrentScene();
  if (!parentBaseID || !scene) return false;
  const RecordPtr parent = scene->GetOrPopulateActiveStateDict().Get(*parentBaseID);
  if (!parent) return false;
  const auto item = parent->As<SerializableItem>();
  // An enclosing item that stays keeps this one with it; one that travels decides for both.
  if (!item || !item->IsTransferableBetweenLocations) return true;
  // Damaged records may name each other as parents.
  static int nesting = 0;
  if (nesting >= kDeepestNesting) return false;
  struct Deeper {
    Deeper() { ++nesting; }
    ~Deeper() { --nesting; }
  } const deeper;
  return item->ShouldSpawn();
}

bool Item::SerializableItem::ShouldSpawnFromOtherScene() {
  if (ZellSerialization::SceneHasElevator() &&
      serializableSaveState.CurrentScene == PlaysetPlugin::GetElevatorSceneNameForCurrentScene()) {
    return true;
  }
  if (IsReplacedByPool(this)) return false;
  if (!parentID) return true;
  const RecordPtr parent = PlaysetPlugin::FindSerializableInRelevantStateDicts(*parentID);
  return !parent || !IsReplacedByPool(parent.get());
}

Ref<GameObject> Item::SerializableItem::SpawnInstance() {
  const std::string path = serializableSaveState.GetPrefabPath();
  if (SerializableClothing.IsWorn && ClothesPool::HasInstance()) return ClothesPool::Instance()->GetClothes(path);
  if (CharacterPool::HasInstance()) {
    if (const Ref<GameObject> cached = CharacterPool::Instance()->GetItemFromCache(ID())) {
      for (const Ref<SvgMeshInterface>& mesh : cached->GetComponentsInChildren<SvgMeshInterface>()) mesh->RefreshMesh();
      return cached;
    }
  }
  const Ref<GameObject> original = ZellSerialization::LoadFromBundle(path);
  if (!original) {
    // One lost template must not cost the rest of the location.
    Log::Warning("Could not spawn {}: there is no template at \"{}\"", ID(), path);
    return nullptr;
  }
  const Ref<GameObject> object = Instantiate(original);
  const Ref<PlaysetObject> thing = object->GetComponent<PlaysetObject>();
  if (!thing) {
    const std::string name = object->Path();
    Destroy(object);
    Raise("no playsetobject on {} of type {} savestate {}", name, original->Name(), serializableSaveState.ToString());
  }
  thing->StartCountedCoroutine(thing->TryStartInWater());
  return object;
}

// Filing

void Item::SerializableItem::UpdateSceneAndSideWalkCategory() {
  if (HasUpdatedSceneAndSidewalkCategory) return;
  const Ref<Item> item = Live<Item>();
  if (!item) return SerializablePlaysetObject::UpdateSceneAndSideWalkCategory();
  HasUpdatedSceneAndSidewalkCategory = true;
  const Ref<GameObject> object = item->GetObject();
  SaveState& state = item->MySaveState;

  const Ref<Character> holder =
      object->Parent() ? object->Parent()->GetComponentInParent<Character>(Inactive::Include) : nullptr;
  if (holder) {
    // What a character carries goes where the character goes.
    EnsureRecord(holder)->UpdateSceneAndSideWalkCategory();
    state.CurrentScene = holder->MySaveState.CurrentScene;
    state.SideWalkCategory = holder->MySaveState.SideWalkCategory;
  } else {
    state.SideWalkCategory = CategoryID::None;
    // What stands in the elevator travels with it to the next floor.
    state.CurrentScene = object->GetComponentInParent<Elevator>(Inactive::Include)
                             ? PlaysetPlugin::GetElevatorSceneNameForCurrentScene()
                             : PlaysetPlugin::CurrentSceneName();
  }
  FileChildrenUnder(object, state);
}

}  // namespace kivo
