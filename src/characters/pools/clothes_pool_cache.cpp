#include "characters/pools/clothes_pool_cache.h"

#include <tuple>

#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/physics/collider.h"
#include "render/animation/mesh_animation_asset.h"

namespace kivo {
namespace {

using C = PooledClothes;

// Describing a template copies each field of both tables in; a garment takes back those of the second.
constexpr auto kDescribedFields =
    std::make_tuple(std::pair{&C::ClothesTag, [](auto& garment) { return &garment.ClothingComponent.ClothesTag; }});

constexpr auto kGarmentFields =
    std::make_tuple(std::pair{&C::ForBabies, [](auto& garment) { return &garment.ClothingComponent.ForBabies; }});

// The box of the garment's first container, in both directions.
constexpr std::tuple kBoxFields{
    std::pair{&C::BoxCollider2dOffset, &BoxCollider::Offset},
    std::pair{&C::BoxCollider2dSize, &BoxCollider::Size},
};

}  // namespace

REGISTER_SUBCOMPONENT(PooledClothes, PooledLooks, ClothesTag, ForBabies, BoxCollider2dOffset, BoxCollider2dSize,
                      ClothingAnimations);
REGISTER_ASSET(ClothesPoolCache, Asset, PooledClothes);

PooledClothes PooledClothes::Describe(const Ref<Item>& garmentTemplate) {
  PooledClothes described;
  described.PrefabPath = garmentTemplate->GetObject()->TemplatePath();
  described.Name = PooledName(described.PrefabPath);
  CopyInto(described, *garmentTemplate, kDescribedFields);
  CopyInto(described, *garmentTemplate, kGarmentFields);
  described.CaptureLooks(garmentTemplate->GetObject());
  // A template that has not woken has not yet listed its containers.
  const Ref<Container> first = garmentTemplate->MyContainers.empty()
                                   ? garmentTemplate->GetComponentInChildren<Container>(Inactive::Include)
                                   : garmentTemplate->MyContainers[0];
  if (first) {
    if (const Ref<BoxCollider> box = first->GetCollider2D()) CopyInto(described, *box, kBoxFields);
  }
  described.ClothingAnimations = garmentTemplate->ClothingComponent.GetClothingAnimations();
  return described;
}

void PooledClothes::DressGarment(Item& garment) const {
  // The blank is dressed as none; what it turns into is a garment, which its record and the spots then treat as one.
  garment.ClothingComponent.Enabled = true;
  garment.ClothingComponent.SetClothingAnimations(ClothingAnimations);
  CopyBack(*this, garment, kGarmentFields);
  if (!garment.MyContainers.empty()) {
    if (const Ref<BoxCollider> box = garment.MyContainers[0]->GetCollider2D()) CopyBack(*this, *box, kBoxFields);
  }
}

}  // namespace kivo
