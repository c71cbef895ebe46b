#include "characters/pools/clothes_pool_cache.h"

#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/physics/collider.h"
#include "render/animation/mesh_animation_asset.h"

namespace kivo {

REGISTER_SUBCOMPONENT(PooledClothes, PooledLooks, ClothesTag, ForBabies, BoxCollider2dOffset, BoxCollider2dSize,
                      ClothingAnimations);
REGISTER_ASSET(ClothesPoolCache, Asset, PooledClothes);

PooledClothes PooledClothes::Describe(const Ref<Item>& garmentTemplate) {
  PooledClothes described;
  described.PrefabPath = garmentTemplate->GetObject()->TemplatePath();
  described.Name = PooledName(described.PrefabPath);
  described.ClothesTag = garmentTemplate->ClothingComponent.ClothesTag;
  described.ForBabies = garmentTemplate->ClothingComponent.ForBabies;
  described.CaptureLooks(garmentTemplate->GetObject());
  // A template that has not woken has not yet listed its containers.
  const Ref<Container> first = garmentTemplate->MyContainers.empty()
                                   ? garmentTemplate->GetComponentInChildren<Container>(Inactive::Include)
                                   : garmentTemplate->MyContainers[0];
  if (first) {
    if (const Ref<BoxCollider> box = first->GetCollider2D()) {
      described.BoxCollider2dOffset = box->Offset;
      described.BoxCollider2dSize = box->Size;
    }
  }
  described.ClothingAnimations = garmentTemplate->ClothingComponent.GetClothingAnimations();
  return described;
}

}  // namespace kivo
