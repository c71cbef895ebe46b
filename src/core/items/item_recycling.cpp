// A character's thrown-away belonging comes back in the recycle container of the storage location.

#include "core/items/recycle_container_surface.h"
#include "core/items/serializable_item.h"
#include "engine/math/random.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

/// Where thrown-away belongings come back, in world units; the storage location is laid out around it.
constexpr float kRecycleMinX = 86.5f, kRecycleMaxX = 92.5f;
constexpr float kRecycleMinY = -2.05f, kRecycleMaxY = -0.95f;

}  // namespace

// A missing recycle surface alone makes the answer no, and the record then loads as it was stored.
// The entry in the cache scene is what tells a thrown-away item from one that lies in storage;
// ReturnInRecycleContainer removes that entry, so the answer turns to no after it.
bool Item::SerializableItem::IsThrownAwayBelonging() const {
  return serializableSaveState.OwnedByCharacter && serializableSaveState.CurrentScene == PlaysetPlugin::STORAGE &&
         !parentID && PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict().Contains(ID()) &&
         RecycleContainerSurface::GetInstance();
}

void Item::SerializableItem::ReturnInRecycleContainer(Item& item) {
  if (!IsThrownAwayBelonging()) return;
  StateDict& cache = PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict();
  cache.Remove(ID());
  // The parts' records go with it, so that none stays in the cache without its item.
  for (const IDcomponent& part : Hierarchy) cache.Remove(part);

  const Ref<GameObject> recycle = RecycleContainerSurface::GetInstance()->GetObject();
  const Ref<GameObject> object = item.GetObject();
  object->SetParent(recycle);
  const float x = Random::Range(kRecycleMinX, kRecycleMaxX);
  const float y = Random::Range(kRecycleMinY, kRecycleMaxY);
  // The random point is in world units, while the object is by now a child of the container, so
  // the point is converted first. The object keeps its own local z.
  const Vector3 local = recycle->InverseTransformPoint({x, y, 0});
  object->SetLocalPosition({local.x, local.y, object->LocalPosition().z});

  awaitingLoad_.Once(ZellSerialization::Instance()->OnLoadedAll, &item, [this] { LateAttachRecycleContainerItems(); });
}

// Runs on OnLoadedAll, when the item or the surface may be gone, so both are looked up again.
void Item::SerializableItem::LateAttachRecycleContainerItems() {
  const Ref<Item> item = Live<Item>();
  if (!item) return;
  if (const Ref<RecycleContainerSurface> recycle = RecycleContainerSurface::GetInstance()) {
    item->DepthSorting.AttachToParentDepthSorter(recycle->GetObject());
  }
}

}  // namespace kivo
