/*
 * Keeps a stock of garment bodies across scenes and turns them into whichever clothes are asked
 * for. GetClothes first looks for a parked garment that already has the right looks, and otherwise
 * reshapes a vacant body from its registry entry. LoadPoolClothes must have filled the registry
 * before such a reshaping is needed. A garment that comes back through ReturnClothes keeps its
 * looks and name, so it is both vacant and ready for reuse until another garment takes its body or
 * ClearCache blanks it.
 */
#include "characters/pools/clothes_pool.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/vector/svg_mesh_resource.h"
#include "scenes/world/zell_serialization.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(ClothesPool, CountedBehaviour, clothesBlueprint, clothesPoolCache);

Ref<ClothesPool> ClothesPool::Instance() {
  if (!instance) Raise("ClothesPool's instance has not been set! Add a PoolObjectInstantiator to your startscreen!");
  return instance;
}

void ClothesPool::Awake() {
  // A second pool removes itself before it makes a holder or any blanks, so the first pool and its
  // stock stay in use.
  if (instance && instance != this) {
    Destroy(GetObject());
    return;
  }
  ClothesTransform = MakeHolder("Clothes", GetObject());
  instance = this;
  GetObject()->KeepAcrossScenes();
  SpawnClothesBluePrints(MAX_CLOTHES_AMOUNT);
}

void ClothesPool::SpawnClothesBluePrints(int amount) {
  if (!clothesBlueprint) return Log::Error("{} has no blank garment to copy", Name());
  for (int i = 0; i < amount; ++i) {
    const Ref<GameObject> blank = MakeBlank(clothesBlueprint->GetObject(), DEFAULT_CLOTHES_NAME, ClothesTransform);
    vacantClotheses.Add(blank->GetComponent<Item>());
  }
}

// Without a cache asset the registry is left as it was.
void ClothesPool::LoadPoolClothes() {
  const Ref<ClothesPool> pool = Instance();
  if (pool->clothesPoolCache) pool->PopulatePoolRegistry(pool->clothesPoolCache->PooledClothes);
}

void ClothesPool::PopulatePoolRegistry(const List<PooledClothes>& pooledClothes) {
  // Entries are keyed by path, so loading again overwrites them in place, and the later of two
  // entries with one path wins.
  for (const PooledClothes& entry : pooledClothes) poolRegistry[entry.PrefabPath] = entry;
}

const ClothesPool::PooledClothes& ClothesPool::GetPooledClothes(const std::string& prefabPath) const {
  if (poolRegistry.empty()) Raise("clothes pool registry is not initialized!");
  const PooledClothes* entry = poolRegistry.Find(prefabPath);
  if (!entry) Raise("Clothes {} is missing pool version of itself!", prefabPath);
  return *entry;
}

Ref<GameObject> ClothesPool::GetClothes(const std::string& prefabPath) {
  // Parked garments are keyed by the name that Morph gave them, so this finds one only if the
  // entry's Name equals PooledName of its path.
  if (const Ref<Item>* parked = clothesPoolDictionary.Find(PooledName(prefabPath))) {
    const Ref<Item> garment = *parked;
    clothesPoolDictionary.Remove(PooledName(prefabPath));
    vacantClotheses.Remove(garment);
    HandOut(garment);
    return garment->GetObject();
  }
  const Ref<Item> garment = PrepareClothesMorph(GetPooledClothes(prefabPath));
  HandOut(garment);
  return garment->GetObject();
}

Ref<Item> ClothesPool::PrepareClothesMorph(const PooledClothes& pooledClothes) {
  if (vacantClotheses.empty()) {
    // More garments are worn than the pool was made for: one more blank serves.
    Log::Warning("The clothes pool has no vacant garment left for {}; making another", pooledClothes.PrefabPath);
    SpawnClothesBluePrints(1);
  }
  const Ref<Item> garment = vacantClotheses.front();
  // Must come before Morph, which renames the body: a body parked as A that becomes B has to leave
  // the dictionary under A, or that key would go on leading to a garment that is now B.
  Take(garment);
  return Morph(garment, pooledClothes);
}

void ClothesPool::Take(const Ref<Item>& garment) {
  vacantClotheses.Remove(garment);
  clothesPoolDictionary.Remove(garment->Name());
}

Ref<Item> ClothesPool::Morph(const Ref<Item>& garment, const PooledClothes& pooledClothes) {
  pooledClothes.ApplyLooks(garment->GetObject());
  garment->GetObject()->SetName(pooledClothes.Name);
  pooledClothes.DressGarment(*garment);
  return garment;
}

void ClothesPool::HandOut(const Ref<Item>& garment) {
  // A body still under the pool would be kept across scenes with it, so it moves to the open
  // scene. One that already has another root stays where it is.
  if (garment->GetObject()->Root() == GetObject()) garment->GetObject()->MoveToOpenScene();
  if (garment->TouchParser) garment->TouchParser->TouchBusy = false;
  garment->DepthSorting.CalculateBaseThickness();
}

void ClothesPool::ReturnClothes(Ref<Item> garment, bool save) {
  if (garment->TouchParser && garment->TouchParser->IsTouching()) garment->TouchParser->ForceRelease();
  // Saving comes before the links are cut and the parent changes, so the record is made while the
  // garment is still in its place.
  if (save) {
    ZellSerialization::SaveCC(garment);
    ZellSerialization::RemoveCC(garment);
  }
  CutRecordLinks(*garment);
  garment->DepthSorting.DetachFromParentDepthSorter();
  // The next wearer may be given any other garment in this body.
  garment->ClothingComponent.RemoveGlow();
  // Clothes put on at load are not saved on their own, but whoever wears this body next is.
  garment->MySaveState.ignoreSerialize = false;

  garment->GetObject()->SetParent(ClothesTransform, Keep::LocalPose);
  garment->GetObject()->SetLocalPosition({});
  // With two garments of one name, the later takes over the key; the earlier stays vacant and can
  // still be reshaped.
  clothesPoolDictionary[garment->Name()] = garment;
  vacantClotheses.Add(garment);
}

void ClothesPool::ClearCache() {
  List<Ref<Item>> parked;
  for (const Ref<Item>& garment : vacantClotheses) {
    if (garment->Name() != DEFAULT_CLOTHES_NAME) parked.Add(garment);
  }
  for (const Ref<Item>& garment : parked) {
    // The entry goes before the renaming because the name is its key. The bodies stay in the
    // vacant list as blanks.
    clothesPoolDictionary.Remove(garment->Name());
    garment->GetObject()->SetName(DEFAULT_CLOTHES_NAME);
    SVGMeshResource::NullSVGsOnObjectHierarchy(garment->GetObject());
  }
}

}  // namespace kivo
