/*
 * Registers the two fields that together identify a saved object.
 */
#include "core/identity/id_component.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_STRUCT(IDcomponent, SceneID, OriginalScene);

}  // namespace kivo
