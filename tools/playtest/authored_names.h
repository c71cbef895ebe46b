#pragma once

#include <string>

#include "engine/scene/game_object.h"

namespace kivo::playtest {

/// Where a saved thing stood in the scene that it was authored in, even if it has been respawned since; else empty.
std::string AuthoredPath(const Ref<GameObject>& object);

}  // namespace kivo::playtest
