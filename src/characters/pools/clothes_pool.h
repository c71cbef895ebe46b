#pragma once

#include "characters/pools/clothes_pool_cache.h"
#include "core/update/counted_behaviour.h"
#include "engine/base/ordered_map.h"

namespace kivo {

/// A stock of garments that outlives every scene and becomes whatever the characters of a scene wear.
class ClothesPool : public CountedBehaviour {
 public:
  using PooledClothes = kivo::PooledClothes;

  static constexpr const char* DEFAULT_CLOTHES_NAME = "ClothesBlueprint";
  static constexpr int MAX_CLOTHES_AMOUNT = 36;

  Ref<Item> clothesBlueprint;
  Ref<ClothesPoolCache> clothesPoolCache;
  /// The inactive holder of parked garments.
  Ref<GameObject> ClothesTransform;

  /// Raises when there is none.
  static Ref<ClothesPool> Instance();
  static bool HasInstance() { return static_cast<bool>(instance); }

  static void LoadPoolClothes();
  void PopulatePoolRegistry(const List<PooledClothes>& pooledClothes);
  const PooledClothes& GetPooledClothes(const std::string& prefabPath) const;

  Ref<GameObject> GetClothes(const std::string& prefabPath);
  Ref<Item> PrepareClothesMorph(const PooledClothes& pooledClothes);
  Ref<Item> Morph(const Ref<Item>& garment, const PooledClothes& pooledClothes);
  void ReturnClothes(Ref<Item> garment, bool save);
  void ClearCache();

 protected:
  void Awake() override;

 private:
  void SpawnClothesBluePrints(int amount);
  void Take(const Ref<Item>& garment);
  void HandOut(const Ref<Item>& garment);

  static inline Ref<ClothesPool> instance;
  OrderedMap<std::string, Ref<Item>> clothesPoolDictionary;
  OrderedMap<std::string, PooledClothes> poolRegistry;
  /// Blanks first, then parked garments in the order of their return.
  List<Ref<Item>> vacantClotheses;
};

}  // namespace kivo
