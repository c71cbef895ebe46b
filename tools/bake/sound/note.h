#pragma once

#include "bake/sound/recipe.h"
#include "bake/sound/signal.h"

namespace kivo::bake {

/// One note with its tail. A steady layer's note is exactly `seconds` long and joins up with itself.
Signal RenderNote(const Layer& layer, const Glide& glide, float seconds, Dice& dice);

}  // namespace kivo::bake
