#pragma once

#include "characters/pools/pooled_looks.h"
#include "characters/spots/clothing.h"
#include "engine/scene/asset.h"

namespace kivo {

/// All that tells one garment's template from the blank one. Also known as ClothesPool::PooledClothes.
struct PooledClothes : PooledLooks {
  Clothing::ClothesTagEnum ClothesTag = Clothing::ClothesTagEnum::None;
  bool ForBabies = false;
  Vector2 BoxCollider2dOffset;
  Vector2 BoxCollider2dSize;
  kivo::ClothingAnimations ClothingAnimations;

  static PooledClothes Describe(const Ref<Item>& garmentTemplate);
  /// Turns a blank into a garment with its template's layers and rule for babies and, where its first container has a
  /// box, the box's place and size.
  void DressGarment(Item& garment) const;
};

/// The description of every garment that the world can contain.
class ClothesPoolCache : public Asset {
 public:
  List<kivo::PooledClothes> PooledClothes;
};

}  // namespace kivo
