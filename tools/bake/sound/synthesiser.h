#pragma once

#include <filesystem>

#include "bake/sound/recipe.h"
#include "bake/sound/signal.h"

namespace kivo::bake {

/// The finished sound, one signal per channel: as loud as others of its kind, faded at its ends or seamless.
std::vector<Signal> Synthesise(const Recipe& recipe);

void WriteFlac(const std::vector<Signal>& channels, const std::filesystem::path& file);

}  // namespace kivo::bake
