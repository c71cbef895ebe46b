#pragma once

#include "engine/math/vector.h"

namespace kivo {

/// Sparkles and a party popper when a bridle or a saddle is put on an animal; none while a scene settles after
/// loading, nor on the start screen.
void CelebrateOnAnimal(Vector3 at);

}  // namespace kivo
