#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bake/sound/recipe.h"
#include "engine/audio/loudness.h"

namespace kivo::bake {

/// What the sound step tells the level check of each sound it bakes.
struct BakedSound {
  Recipe::Kind kind = Recipe::Kind::Effect;
  float plays = 1.0f;  ///< the volume the game plays it at
  std::string where;   ///< file and line of the recipe
};
using BakedSounds = std::map<std::string, BakedSound>;

/// The ranges a sound must keep beside the others.
constexpr float kEffectSpreadDecibels = 3.0f;
constexpr float kBedsUnderEffectsDecibels = 6.0f;
constexpr float kTruePeakCeilingDecibels = -6.0f;

struct SoundLevelRow {
  std::string output;
  BakedSound sound;
  SoundLevels levels;
};

/// Holds the measured sounds to the ranges and returns the faults, one line each; `table` gets every row when given.
std::vector<std::string> JudgeSoundLevels(const std::vector<SoundLevelRow>& rows, std::string* table);

}  // namespace kivo::bake
