/*
 * Registers the hub types as assets; each concrete hub lists items itself, because that field is
 * declared in the TypedHub template and BaseHub has none to register.
 */
#include "core/assets/hub.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"

namespace kivo {

REGISTER_ASSET(BaseHub, Asset);
REGISTER_ASSET(FilteredHub, BaseHub, items);
REGISTER_ASSET(ObjectHub, BaseHub, items);
REGISTER_ASSET(MaterialHub, BaseHub, items);
REGISTER_ASSET(MeshHub, BaseHub, items);
REGISTER_ASSET(ScriptableObjectHub, BaseHub, items);
REGISTER_ASSET(SpriteHub, BaseHub, items);
REGISTER_ASSET(TextureHub, BaseHub, items);

}  // namespace kivo
