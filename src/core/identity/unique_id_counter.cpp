/*
 * Hands out rising numbers from a cached counter, which is found or created when needed.
 */
#include "core/identity/unique_id_counter.h"

#include "engine/data/register.h"
#include "engine/scene/scenes.h"

namespace kivo {

REGISTER_COMPONENT(UniqueIDcounter, Behaviour, currentUniqueID);

uint32_t UniqueIDcounter::GetNewUniqueID() {
  if (!instance) instance = FindInScene<UniqueIDcounter>();
  if (!instance) instance = GameObject::Create("UniqueIDcounter")->AddComponent<UniqueIDcounter>();
  // Raised before it is returned, so a new counter starts at 1.
  return ++instance->currentUniqueID;
}

}  // namespace kivo
