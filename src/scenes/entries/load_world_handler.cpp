/*
 * Sets up the pools and then, in that order, has ZellSerialization load the saved world when the
 * scene starts.
 */
#include "scenes/entries/load_world_handler.h"

#include "core/app/initiate_pools.h"
#include "engine/data/register.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

REGISTER_COMPONENT(LoadWorldHandler, Behaviour);

void LoadWorldHandler::Start() {
  InitiatePools::InitPools();
  ZellSerialization::Instance()->LoadWorld();
}

}  // namespace kivo
