/*
 * Destroys the whole object, not just this component, when it starts.
 */
#include "render/mesh/background_svg_loader.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(BackgroundSvgLoader, Behaviour);

void BackgroundSvgLoader::Start() { Destroy(GetObject()); }

}  // namespace kivo
