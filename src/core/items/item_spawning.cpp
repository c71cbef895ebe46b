// Whether an item's record is spawned in the open location, and from what; and whether a save takes the item now.

#include "characters/pools/character_pool.h"
#include "characters/pools/clothes_pool.h"
#include "core/items/serializable_item.h"
#include "engine/scene/application.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

/// More items than anyone puts one into another; it ends the walk round a damaged cycle.
constexpr int kDeepestNesting = 32;

bool IsReplacedByPool(const SerializableInternalCC* record) {
  if (!CharacterPool::HasInstance()) return false;
  for (const auto& replaced : CharacterPool::Instance()->ReplacedSICCs) {
    if (replaced.get() == record) return true;
  }
  return false;
}

}  // namespace

bool Item::SerializableItem::IsCaptured(const Item& item) const {
  // A garment parked in the pool may become any other; its record keeps what it was.
  const Ref<GameObject> parent = item.GetObject()->Parent();
  return !Application::IsPlaying() || !ClothesPool::HasInstance() || !parent ||
         parent != ClothesPool::Instance()->ClothesTransform;
}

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
    const std::string name = object->HierarchyName();
    Destroy(object);
    Raise("no playsetobject on {} of type {} savestate {}", name, original->Name(), serializableSaveState.ToString());
  }
  thing->StartCountedCoroutine(thing->TryStartInWater());
  return object;
}

}  // namespace kivo
