/*
 * Fills the character and clothes pools through static calls, or instantiates the two pool
 * prefabs.
 */
#include "core/app/initiate_pools.h"

#include "characters/pools/character_pool.h"
#include "characters/pools/clothes_pool.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(InitiatePools, Behaviour);
REGISTER_COMPONENT(PoolObjectInstantiator, Behaviour, characterPool, clothesPool);

void InitiatePools::InitPools() {
  ClothesPool::LoadPoolClothes();
  CharacterPool::LoadPoolCharacters(false);
  CharacterPool::SpawnPoolItems();
}

void PoolObjectInstantiator::Awake() {
  // The flag is static, so a second instantiator, in this scene or a later one, makes nothing.
  if (std::exchange(awakened, true)) return;
  Instantiate(characterPool);
  Instantiate(clothesPool);
}

}  // namespace kivo
