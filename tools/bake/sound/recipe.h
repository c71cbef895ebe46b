#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bake/sound/instruments.h"

namespace kivo::bake {

/// The pitches, in Hz, that one note glides through.
using Glide = std::vector<float>;

/// A note or chord of a phrase, placed in steps.
struct Chord {
  std::vector<Glide> notes;
  int step = 0;
  int steps = 1;
  float level = 1.0f;
};

/// One instrument playing one phrase. Times are in seconds; docs/sound.md explains each field.
struct Layer {
  Instrument instrument;
  std::vector<Chord> chords;
  int steps = 0;

  float step = 0.0f;
  float length = 0.0f;
  bool steady = false;
  float at = 0.0f;
  float gap = 0.0f;
  float strum = 0.0f;
  float swing = 0.0f;
  int times = 1;
  std::vector<int> roots;  ///< Degrees of the C major scale.
  int scatter = 0;
  float over = 0.0f;
  float jitter = 0.0f;

  float volume = 1.0f;
  float fade = 1.0f;
  float pan = 0.0f;
  float vibrato_rate = 5.5f;
  float tremolo_rate = 0.0f;
  float tremolo = 0.0f;
  float drift = 0.0f;
  float low_pass = 0.0f;
  float size = 1.0f;
  std::string vowels = "a";
};

/// A sound as its author wrote it down.
struct Recipe {
  enum class Kind { Effect, Loop, Ambience, Music };

  Kind kind = Kind::Effect;
  float seconds = 0.0f;  ///< 0 lets an effect be as long as it sounds.
  float level = 0.0f;    ///< In dB beside others of its kind.
  float plays = 1.0f;    ///< The volume at which the game plays it, which its loudness makes up for.
  float room = 0.0f;
  std::vector<Layer> layers;

  bool Loops() const { return kind != Kind::Effect; }
};

/// Replaces each `$name` by its text. Raises for an unknown name.
std::string ExpandPhrases(std::string_view text, const std::map<std::string, std::string>& phrases);

/// Raises std::invalid_argument, naming the word at fault.
Recipe ParseRecipe(std::string_view text);

}  // namespace kivo::bake
