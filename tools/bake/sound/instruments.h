#pragma once

#include <string_view>
#include <vector>

namespace kivo::bake {

/// One sine wave of an instrument.
struct Partial {
  float ratio = 1.0f;
  float level = 1.0f;
  float ring = 1.0f;  ///< How long it lasts beside the instrument as a whole.
};

/// A voice of the synthesiser.
struct Instrument {
  enum class Source { Partials, Noise, Throat };

  std::string_view name;
  Source source = Source::Partials;
  std::vector<Partial> partials = {{}};
  float pitch = 523.25f;  ///< In Hz, for notes that give none.
  float ring = 0.0f;      ///< Seconds until a struck note has died away; 0 for voices that hold their notes.
  float attack = 0.002f;
  float release = 0.04f;
  bool swells = false;  ///< Rises and falls over the whole note.
  float bend = 1.0f;    ///< The note starts at this multiple of its pitch...
  float bend_seconds = 0.02f;
  float breath = 0.0f;   ///< Noise mixed in: the knock of a struck voice, the air of a held one.
  float q = 1.0f;        ///< How narrow noise is.
  float vibrato = 0.0f;  ///< In semitones.
};

/// None for an unknown name.
const Instrument* FindInstrument(std::string_view name);

}  // namespace kivo::bake
