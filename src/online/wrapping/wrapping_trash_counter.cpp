/*
 * Holds a shared count of the scraps that are present and decides, by that count and a coin toss,
 * whether another may appear.
 */
#include "online/wrapping/wrapping_trash_counter.h"

#include "characters/character/character.h"
#include "engine/data/register.h"
#include "engine/math/random.h"

namespace kivo {

REGISTER_SUBCOMPONENT(WrappingTrashCounter, KivoComponent);

namespace {

constexpr float kSpawnChance = 0.5f;

}  // namespace

bool WrappingTrashCounter::IsSpawnAllowed() {
  const bool lucky = Random::Value() > kSpawnChance;
  // A count of 4 still lets a fifth scrap in, a count of 5 none. Asking reserves nothing;
  // OnOwnerEnable does the counting.
  return SpawnedCount < maxSpawnCount && lucky;
}

bool WrappingTrashCounter::IsSpawnAllowed(Ref<Character> character) {
  // Nothing is left lying about on the street.
  if (character && character->IsOnSideWalk) return false;
  return IsSpawnAllowed();
}

void WrappingTrashCounter::OnOwnerEnable() {
  if (Enabled) ++SpawnedCount;
}

void WrappingTrashCounter::OnOwnerDisable() {
  if (Enabled) --SpawnedCount;
}

}  // namespace kivo
