/*
 * Registers the swatch class as an asset with four fields.
 */
#include "creator/avatars/avatar_color_swatch.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_ASSET(AvatarColorSwatch, Asset, ID, Category, ColorA, ColorB);

}  // namespace kivo
