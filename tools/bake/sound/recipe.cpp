/*
 * Turns the text of a recipe into layers of timed chords that hold frequencies and seconds.
 * ExpandPhrases works on the raw text; ParseRecipe cuts its text at semicolons, reads a heading if
 * there is one, and hands the other parts to ParseLayer. The heading has to come first, because
 * its tempo sets the length of a beat for the layers after it. Words with a `=` set options
 * through tables of member pointers, and the rest become steps of the phrase. Errors leave through
 * Refuse as exceptions, so no half-read recipe is returned.
 */
#include "bake/sound/recipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ranges>
#include <span>
#include <stdexcept>
#include <tuple>

namespace kivo::bake {
namespace {

using Words = std::span<const std::string_view>;

constexpr float kDefaultStep = 0.12f;
constexpr float kMaxSeconds = 120.0f;
constexpr float kMaxCount = 2000.0f;
// A letter's position is its semitone above C: D is 2 and A is 9. The dots fill the places
// between.
constexpr std::string_view kScale = "C.D.EF.G.A.B";

[[noreturn]] void Refuse(std::string_view word, std::string_view reason) {
  throw std::invalid_argument(fmt::format("\"{}\" {}", word, reason));
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0; (start = text.find_first_not_of(separators, start)) != std::string_view::npos;) {
    // Separators in a row give no empty pieces. For the last piece find_first_of returns npos, and
    // substr clips the huge count to the end of the text.
    pieces.push_back(text.substr(start, text.find_first_of(separators, start) - start));
    start += pieces.back().size();
  }
  return pieces;
}

/// What stands before and after the separator; nothing after, if there is none.
std::pair<std::string_view, std::string_view> Cut(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + 1)};
}

float Number(std::string_view text, float low, float high) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The negated range also refuses NaN, which fails both comparisons. Comparing `end` refuses
  // leftovers, as in `3x`.
  if (error != std::errc() || end != text.data() + text.size() || !(value >= low && value <= high)) {
    Refuse(text, fmt::format("is not a number from {} to {}", low, high));
  }
  return value;
}

int Count(std::string_view text) { return static_cast<int>(Number(text, 1.0f, kMaxCount)); }

float Pitch(std::string_view text, const Instrument& instrument) {
  if (text == "x") return instrument.pitch;
  if (std::isdigit(static_cast<unsigned char>(text.front())) != 0) return Number(text, 5.0f, 12000.0f);
  const std::size_t letter = kScale.find(text.front());
  const char accidental = text.size() == 3 ? text[1] : ' ';
  const bool well_formed = text.size() == 2 || accidental == '#' || accidental == 'b';
  // The '.' is tested apart because find would match the dots of kScale.
  if (letter == std::string_view::npos || text.front() == '.' || !well_formed || text.back() < '0' ||
      text.back() > '8') {
    Refuse(text, "is not a note");
  }
  // A4 is 9 + 12 * 4 = 57, which gives 440 Hz. Bb3 is 11 - 1 + 12 * 3 = 46, eleven semitones
  // lower, or about 233 Hz.
  const int key = static_cast<int>(letter) + (accidental == '#') - (accidental == 'b') + 12 * (text.back() - '0');
  constexpr int kConcertA = 57;
  return 440.0f * std::exp2(static_cast<float>(key - kConcertA) / 12.0f);
}

// Each word takes one step, rests and holds included. `C4 - . E4` puts C4 at step 0 for two steps
// and E4 at step 3, and leaves `steps` at 4.
void AddStep(std::string_view word, Layer& layer) {
  if (word == "-") {
    if (layer.chords.empty()) Refuse(word, "has no note to hold");
    ++layer.chords.back().steps;
  } else if (word != ".") {
    Chord chord{.notes = {}, .step = layer.steps};
    if (word.ends_with('?')) {
      chord.level = 0.5f;
      word.remove_suffix(1);
    }
    // `C4>E4+G4?` is a glide from C4 to E4 with G4 beside it, and the `?` halves the level of
    // both.
    for (const std::string_view note : Split(word, "+")) {
      Glide glide;
      for (const std::string_view pitch : Split(note, ">")) glide.push_back(Pitch(pitch, layer.instrument));
      if (glide.empty()) Refuse(word, "is not a note");
      chord.notes.push_back(std::move(glide));
    }
    layer.chords.push_back(std::move(chord));
  }
  ++layer.steps;
}

/// G, A and B lie below C, so that an accompaniment stays where it was written.
int Root(std::string_view letter) {
  const std::size_t degree = std::string_view("GABCDEF").find(letter);
  // The length is checked too, because find also accepts an empty text or a run such as `AB`.
  if (letter.size() != 1 || degree == std::string_view::npos) Refuse(letter, "is not a letter from A to G");
  return static_cast<int>(degree) - 3;
}

/// An option that sets one number, and the range that it may take. A time is counted in beats where the recipe has a
/// tempo; a whole number drops what follows the point.
template <class Owner, class Value>
struct NumberOption {
  std::string_view key;
  Value Owner::* field;
  // Checked against the number as written, before beats become seconds. NoteRenderer divides by
  // attack and release, so their lower limits must stay above 0.
  float low;
  float high;
  bool in_beats = false;
};

// clang-format off
/// The options of a layer that set one number each, of the layer or of its instrument; docs/sound.md explains them.
constexpr std::tuple kLayerNumbers{
    NumberOption{"len", &Layer::length, 0, kMaxSeconds, true},
    NumberOption{"step", &Layer::step, 0, kMaxSeconds, true},
    NumberOption{"at", &Layer::at, 0, kMaxSeconds, true},
    NumberOption{"gap", &Layer::gap, 0, kMaxSeconds, true},
    NumberOption{"over", &Layer::over, 0, kMaxSeconds, true},
    NumberOption{"strum", &Layer::strum, 0, 1},
    NumberOption{"swing", &Layer::swing, 0, 0.5f},
    NumberOption{"times", &Layer::times, 1, kMaxCount},
    NumberOption{"scatter", &Layer::scatter, 1, kMaxCount},
    NumberOption{"jitter", &Layer::jitter, 0, 24},
    NumberOption{"vol", &Layer::volume, 0, 10},
    NumberOption{"fade", &Layer::fade, 0.01f, 100},
    NumberOption{"pan", &Layer::pan, -1, 1},
    NumberOption{"drift", &Layer::drift, 0, 1},
    NumberOption{"lp", &Layer::low_pass, 50, 12000},
    NumberOption{"size", &Layer::size, 0.4f, 4},
    NumberOption{"ring", &Instrument::ring, 0, 10},
    NumberOption{"att", &Instrument::attack, 0.0005f, 10},
    NumberOption{"rel", &Instrument::release, 0.002f, 10},
    NumberOption{"air", &Instrument::breath, 0, 5},
    NumberOption{"q", &Instrument::q, 0.3f, 60}};

/// Those of a recipe's first part; its tempo and its length are read apart.
constexpr std::tuple kHeadingNumbers{
    NumberOption{"level", &Recipe::level, -30, 6},
    NumberOption{"room", &Recipe::room, 0, 1},
    NumberOption{"plays", &Recipe::plays, 0.1f, 1}};
// clang-format on

/// Sets the field of the option called `key`, in whichever of `owners` holds it; false if no option is called so.
template <class... Options, class... Owners>
bool SetNumber(const std::tuple<Options...>& options, std::string_view key, std::string_view value, float beat,
               Owners&... owners) {
  const auto set = [&]<class Owner, class Value>(const NumberOption<Owner, Value>& option) {
    if (option.key != key) return false;
    const float number = Number(value, option.low, option.high);
    // The owner is picked by the type in the member pointer, so no two owners may share a type.
    // With a beat of 0.5 s, `step=0.5` is stored as 0.25.
    std::get<Owner&>(std::tie(owners...)).*option.field = static_cast<Value>(option.in_beats ? number * beat : number);
    return true;
  };
  return std::apply([&](const auto&... option) { return (set(option) || ...); }, options);
}

void SetOption(std::string_view key, std::string_view value, float beat, Layer& layer) {
  // This has to come before SetNumber, which would refuse `all` as a number.
  if (key == "len" && value == "all") return void(layer.steady = true);
  if (SetNumber(kLayerNumbers, key, value, beat, layer, layer.instrument)) return;
  // `vib` and `trem` take `rate/depth`. Without the slash, depth is empty and Number refuses it.
  const auto [rate, depth] = Cut(value, '/');
  // clang-format off
  if (key == "roots") std::ranges::transform(Split(value, ","), std::back_inserter(layer.roots), Root);
  else if (key == "say" && !value.empty() && value.find_first_not_of("aeioum") == std::string_view::npos) layer.vowels = value;
  else if (key == "vib") std::tie(layer.vibrato_rate, layer.instrument.vibrato) = std::pair(Number(rate, 0, 200), Number(depth, 0, 24));
  else if (key == "trem") std::tie(layer.tremolo_rate, layer.tremolo) = std::pair(Number(rate, 0, 200), Number(depth, 0, 1));
  else Refuse(fmt::format("{}={}", key, value), "is not an option of a layer");
  // clang-format on
}

Layer ParseLayer(Words words, float beat, bool has_tempo) {
  const Instrument* instrument = FindInstrument(words.front());
  if (instrument == nullptr) Refuse(words.front(), "is not an instrument");
  Layer layer;
  // A copy, so that options change the voice of this layer alone.
  layer.instrument = *instrument;
  for (const std::string_view word : words.subspan(1)) {
    // Cut gives back the whole word as the key if there is no `=`, which marks it as a note.
    // Options and notes may mix freely, since no option changes the pitch that `x` stands for.
    if (const auto [key, value] = Cut(word, '='); key != word) {
      SetOption(key, value, beat, layer);
    } else if (word != "|") {
      const auto [note, times] = Cut(word, '*');
      for (int left = times.empty() ? 1 : Count(times); left > 0; --left) AddStep(note, layer);
    }
  }
  if (layer.steps == 0) AddStep("x", layer);
  // This waits until all options are read, and takes 0 as unset. At 120 bpm a beat is 0.5 s and
  // the step becomes 0.25 s.
  if (layer.step == 0.0f) layer.step = has_tempo ? beat / 2.0f : layer.length > 0.0f ? layer.length : kDefaultStep;
  return layer;
}

/// Returns the tempo, or 0.
float ParseHeading(Words words, Recipe& recipe) {
  float tempo = 0.0f;
  for (const std::string_view word : words) {
    // A word that matches no option is read as the length, so a misspelt option is refused as not
    // being a number.
    const auto [key, value] = Cut(word, '=');
    // clang-format off
    if (key == "bpm") tempo = Number(value, 30, 300);
    else if (!SetNumber(kHeadingNumbers, key, value, 1, recipe)) recipe.seconds = Number(word, 0.05f, kMaxSeconds);
    // clang-format on
  }
  // `bpm` may follow the length, so beats are converted only here: 8 at 120 bpm become 4 s.
  if (tempo > 0.0f) recipe.seconds *= 60.0f / tempo;
  return tempo;
}

}  // namespace

std::string ExpandPhrases(std::string_view text, const std::map<std::string, std::string>& phrases) {
  std::string expanded;
  for (std::size_t sign = 0; (sign = text.find('$')) != std::string_view::npos;) {
    // The name keeps its `$`, so the keys of `phrases` must have it too.
    const std::string_view name = text.substr(sign, text.find_first_of(" ;\n", sign) - sign);
    const auto phrase = phrases.find(std::string(name));
    if (phrase == phrases.end()) Refuse(name, "is not defined above");
    expanded.append(text.substr(0, sign)).append(phrase->second);
    // The search goes on behind the name, not within the text put in: a `$name` inside a phrase's
    // text stays as it is.
    text.remove_prefix(sign + name.size());
  }
  return expanded.append(text);
}

Recipe ParseRecipe(std::string_view text) {
  using enum Recipe::Kind;
  static const std::map<std::string_view, Recipe::Kind> kinds = {
      {"effect", Effect}, {"loop", Loop}, {"ambience", Ambience}, {"music", Music}};
  Recipe recipe;
  float tempo = 0.0f;
  for (const std::string_view part : Split(text, ";")) {
    const std::vector<std::string_view> words = Split(part, " \t\n");
    if (words.empty()) continue;
    // A kind counts only before the first layer; later the same word is looked up as an
    // instrument. Without a heading, the recipe stays an effect of open length.
    if (const auto kind = kinds.find(words.front()); kind != kinds.end() && recipe.layers.empty()) {
      recipe.kind = kind->second;
      tempo = ParseHeading(Words(words).subspan(1), recipe);
      if (recipe.Loops() && recipe.seconds == 0.0f) Refuse(words.front(), "needs a length");
    } else {
      // Without a tempo a beat is 1, which leaves times in seconds.
      recipe.layers.push_back(ParseLayer(words, tempo > 0.0f ? 60.0f / tempo : 1.0f, tempo > 0.0f));
      if (recipe.layers.back().steady && !recipe.Loops()) Refuse("len=all", "is for loops");
    }
  }
  if (recipe.layers.empty()) Refuse(text, "has no instrument");
  return recipe;
}

}  // namespace kivo::bake
