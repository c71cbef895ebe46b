/*
 * Renders sound recipes to samples and measures those samples, rather than comparing them with
 * stored files. The first test takes its recipes from the content folder through RenderAll, which
 * spreads the work over threads and keeps a failure as text, so that the test can name the sound.
 * The others parse short recipes written in place, and compare loudness, whole renderings, parsed
 * fields or the words of a refusal. The level check alone is fed made-up measurements and renders
 * nothing.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "bake/sound/recipe.h"
#include "bake/sound/synthesiser.h"
#include "bake/steps/sound_levels.h"
#include "engine/audio/loudness.h"
#include "engine/data/node.h"
#include "support/folders.h"

namespace kivo::bake {
namespace {

// The outcome for one recipe. Where error is set, channels is empty, and recipe is filled only if
// the parsing came through and the synthesis failed.
struct Rendered {
  std::string name;
  Recipe recipe;
  std::vector<Signal> channels;
  std::string error;
};

/// Every sound of the content, rendered as the bake renders it, on a few threads.
std::vector<Rendered> RenderAll() {
  // The texts are all gathered before a thread starts, so the workers share a list that no longer
  // changes.
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& file : std::filesystem::directory_iterator(test::SourceFolder() / "content/sounds")) {
    // Phrases begin empty for each file and grow as its entries are read, so an entry can use only
    // phrases of its own file that were read before it.
    std::map<std::string, std::string> phrases;
    const Node recipes = Node::ReadYaml(file.path());
    for (const auto& [key, value] : recipes.Entries()) {
      // Expanding comes before the look at the key, so a phrase may itself be built from earlier
      // ones. An unknown phrase throws here, outside the workers' catch, and ends the test.
      std::string text = ExpandPhrases(value.Text(), phrases);
      if (key.starts_with('$')) {
        phrases[key] = std::move(text);
      } else {
        texts.emplace_back(file.path().stem().string() + "/" + key, std::move(text));
      }
    }
  }
  // Sized up front, so that each worker writes to an element of its own and needs no lock;
  // appending from several threads would move elements under the others.
  std::vector<Rendered> all(texts.size());
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    // The atomic step hands each index to one worker. With 3 texts, the indices 0, 1 and 2 are
    // rendered, and a worker that draws 3 or more stops.
    for (std::size_t i; (i = next++) < texts.size();) {
      all[i].name = texts[i].first;
      try {
        all[i].recipe = ParseRecipe(texts[i].second);
        all[i].channels = Synthesise(all[i].recipe);
      } catch (const std::exception& error) {
        // An exception that left a thread would end the whole program, so it is kept as text for
        // the test to report under the sound's name.
        all[i].error = error.what();
      }
    }
  };
  {
    // The threads join as this vector goes out of scope, so the block's end waits for them;
    // without the block, the results would be returned while still being written.
    std::vector<std::jthread> workers;
    for (int i = 0; i < 4; ++i) workers.emplace_back(work);
  }
  return all;
}

// An empty signal gives 0. A NaN sample is passed over, since it compares as not larger, so
// callers check for finite samples first.
float Peak(const Signal& signal) {
  float peak = 0;
  for (const float sample : signal) peak = std::max(peak, std::abs(sample));
  return peak;
}

/// The largest step from one sample to the next, within the sound.
float LargestStep(const Signal& signal) {
  float largest = 0;
  // Starts at 1, as each sample is compared with the one before it: 0, 0.3, -0.1 gives 0.4. Fewer
  // than two samples give 0.
  for (std::size_t i = 1; i < signal.size(); ++i) largest = std::max(largest, std::abs(signal[i] - signal[i - 1]));
  return largest;
}

// What the world's notes ask of its sounds, checked on every recipe: a child hears each of them.
TEST(Sounds, EveryRecipeIsSoftFadedAndSeamless) {
  const std::vector<Rendered> all = RenderAll();
  // Without this, a folder with few or no recipes would pass, as the loop would have little to
  // check.
  ASSERT_GT(all.size(), 100u);
  int effects = 0;
  int short_effects = 0;
  for (const Rendered& sound : all) {
    SCOPED_TRACE(sound.name);
    // Asked before the channels, so that a recipe that failed shows its own message and not just
    // an empty list.
    ASSERT_EQ(sound.error, "");
    ASSERT_FALSE(sound.channels.empty());
    for (const Signal& channel : sound.channels) {
      ASSERT_FALSE(channel.empty());
      ASSERT_TRUE(std::ranges::all_of(channel, [](float sample) { return std::isfinite(sample); }));
      EXPECT_LE(Peak(channel), 0.5f);  // -6 dB
    }
    const Signal& first = sound.channels.front();
    if (!sound.recipe.Loops()) {
      ++effects;
      // Counted in frames of the first channel; the tally is judged after the loop, over all
      // effects together.
      short_effects += first.size() < FramesIn(0.4f) ? 1 : 0;
      EXPECT_EQ(sound.channels.size(), 1u) << "effects are mono, so that they can come from their place";
      // An effect starts from silence and ends in it, so a first or last sample far from zero
      // would be heard as a click.
      EXPECT_LT(std::abs(first.front()), 0.01f);
      EXPECT_LT(std::abs(first.back()), 0.01f);
    } else {
      // A loop goes from its last sample straight back to its first, so it needs no fade, but
      // those two must lie close together.
      for (const Signal& channel : sound.channels) {
        // Going round, the seam is no larger a step than any within.
        EXPECT_LE(std::abs(channel.back() - channel.front()), LargestStep(channel) + 1e-3f);
      }
    }
  }
  // More than half have to be short: 51 of 100 passes and 50 does not. With no effects at all it
  // fails too, as 0 is not above 0.
  EXPECT_GT(short_effects * 2, effects) << "most effects are short";
}

// A click is a loud instant and next to no loudness: it is given the body to be as loud as a longer sound.
TEST(Sounds, AShortClickReachesTheEffectsLoudnessUnderTheCeiling) {
  for (const char* text : {"woodblock G4", "woodblock E6 ring=.07; pop A5", "marimba C5 E5 G5 step=.1"}) {
    SCOPED_TRACE(text);
    const std::vector<Signal> sound = Synthesise(ParseRecipe(text));
    // Measured over a window of 0.1 seconds, as a longer one would take in the silence around a
    // click and find it quieter. From -21.5 to -18.5 passes.
    EXPECT_NEAR(LoudestLufs(sound, kSoundRate, 0.1f), -20.0f, 1.5f);
    // The true peak also counts the wave between the samples, which can rise above the samples
    // themselves.
    EXPECT_LE(TruePeakDecibels(sound), -6.0f);
  }
  // Played at 0.4 by the game, it is made 8 dB louder, so that it is heard as loud as the rest.
  const std::vector<Signal> soft = Synthesise(ParseRecipe("effect plays=.4; woodblock G4 ring=.12; thud 196 ring=.1"));
  // Playing at 0.4 takes off 20 * log10(0.4), about 8 dB, so the aim is near -12. The bound of -16
  // leaves 4 dB for what the ceiling holds back.
  EXPECT_GT(LoudestLufs(soft, kSoundRate, 0.1f), -16.0f);
  EXPECT_LE(TruePeakDecibels(soft), -6.0f);
}

/// Whether two renderings are the same sound, but for rounding.
bool Alike(const std::vector<Signal>& a, const std::vector<Signal>& b) {
  // Differing channel counts or lengths settle it at once, and keep the indices below within both
  // signals.
  if (a.size() != b.size()) return false;
  for (std::size_t side = 0; side < a.size(); ++side) {
    if (a[side].size() != b[side].size()) return false;
    for (std::size_t i = 0; i < a[side].size(); ++i) {
      if (std::abs(a[side][i] - b[side][i]) > 1e-4f) return false;
    }
  }
  return true;
}

// Comparing whole renderings relies on Synthesise giving the same samples each time for the same
// notes.
TEST(Sounds, MusicKeepsToTheWorldsPentatonicKey) {
  // F lies off the key, and E is the nearest note in it; chords moved along the scale land in it as well.
  EXPECT_TRUE(Alike(Synthesise(ParseRecipe("music 2 bpm=60; marimba F4 B4")),
                    Synthesise(ParseRecipe("music 2 bpm=60; marimba E4 C5"))));
  // The root F carries the C to an F, which gives way to E as a written F does.
  EXPECT_TRUE(Alike(Synthesise(ParseRecipe("music 2 bpm=60; marimba C4 roots=F")),
                    Synthesise(ParseRecipe("music 2 bpm=60; marimba E4"))));
  // Effects keep what their author wrote.
  EXPECT_FALSE(Alike(Synthesise(ParseRecipe("marimba F4")), Synthesise(ParseRecipe("marimba E4"))));
}

TEST(Sounds, TheLevelCheckRefusesWhatStandsOutOfTheMix) {
  // Builds a row as if a sound had been measured, so that each limit can be approached exactly.
  // Fields not named here keep their defaults, which is why the 400ms column below reads -200.0.
  const auto row = [](std::string name, Recipe::Kind kind, float loudness, float peak, float plays = 1.0f) {
    return SoundLevelRow{name + ".flac",
                         {.kind = kind, .plays = plays, .where = name + ".yaml:1"},
                         {.loudest_short = loudness, .true_peak = peak}};
  };
  using enum Recipe::Kind;
  // Levels are judged as heard: "c" measures -12, but played at 0.4 it loses 8 dB and lands at -20
  // with the others. The music lies 7 dB under the effects' median and the ambience 13.
  const std::vector<SoundLevelRow> fine = {row("a", Effect, -20, -8), row("b", Effect, -21, -7),
                                           row("c", Effect, -12, -6.5f, 0.4f), row("d", Music, -27, -12),
                                           row("e", Ambience, -33, -20)};
  std::string table;
  EXPECT_THAT(JudgeSoundLevels(fine, &table), testing::IsEmpty());
  EXPECT_THAT(table, testing::StartsWith("sound                                        kind        100ms    400ms "
                                         "   heard     peak   >8kHz\n"));
  EXPECT_THAT(table, testing::HasSubstr("\nc                                            effect      -12.0   -200.0 "
                                        "   -20.0     -6.5    0.0%\n"));
  // The three effects are heard at -20, -21 and -20.
  EXPECT_THAT(table, testing::HasSubstr("effects' median -20.0"));

  // The added effects leave the median at -20, so "tick" is 5 dB under it, and "radio" only 3 dB
  // under where a bed needs 6.
  std::vector<SoundLevelRow> faults = fine;
  faults.push_back(row("tick", Effect, -25, -9));     // too quiet beside the others
  faults.push_back(row("radio", Music, -23, -10));    // a bed too near the effects
  faults.push_back(row("bang", Effect, -19, -5.5f));  // over the ceiling
  // The table may be null when only the findings are wanted. They come in the order of the rows.
  const std::vector<std::string> found = JudgeSoundLevels(faults, nullptr);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_THAT(found[0], testing::StartsWith("tick.yaml:1: tick"));
  EXPECT_THAT(found[1], testing::AllOf(testing::StartsWith("radio.yaml:1"), testing::HasSubstr("6 dB under")));
  EXPECT_THAT(found[2], testing::AllOf(testing::StartsWith("bang.yaml:1"), testing::HasSubstr("dBTP")));
}

TEST(Sounds, EachOptionSetsItsFieldWithinItsRangeAndATimeCountsInBeats) {
  // At 120 beats a minute a beat lasts half a second, so 4 beats make 2 seconds, len=1 makes 0.5
  // and step=.5 makes 0.25. The attack and ring are not scaled and stay in seconds.
  const Recipe recipe = ParseRecipe(
      "music 4 bpm=120 level=-3 room=.5 plays=.5; marimba C5 len=1 step=.5 times=3 scatter=2 vol=2 att=.01 q=2 "
      "ring=.3");
  EXPECT_EQ(recipe.kind, Recipe::Kind::Music);
  EXPECT_FLOAT_EQ(recipe.seconds, 2);
  EXPECT_FLOAT_EQ(recipe.level, -3);
  EXPECT_FLOAT_EQ(recipe.room, 0.5f);
  EXPECT_FLOAT_EQ(recipe.plays, 0.5f);
  ASSERT_EQ(recipe.layers.size(), 1u);
  const Layer& layer = recipe.layers[0];
  EXPECT_FLOAT_EQ(layer.length, 0.5f);
  EXPECT_FLOAT_EQ(layer.step, 0.25f);
  EXPECT_EQ(layer.times, 3);
  EXPECT_EQ(layer.scatter, 2);
  EXPECT_FLOAT_EQ(layer.volume, 2);
  EXPECT_FLOAT_EQ(layer.instrument.attack, 0.01f);
  EXPECT_FLOAT_EQ(layer.instrument.q, 2);
  EXPECT_FLOAT_EQ(layer.instrument.ring, 0.3f);

  // Each refusal is matched whole, so a changed range or wording has to be changed here as well.
  const std::pair<const char*, const char*> refusals[] = {
      {"marimba C5 vol=11", "\"11\" is not a number from 0 to 10"},
      {"marimba C5 att=0", "\"0\" is not a number from 0.0005 to 10"},
      {"marimba C5 times=0", "\"0\" is not a number from 1 to 2000"},
      {"effect level=9; marimba C5", "\"9\" is not a number from -30 to 6"},
      {"marimba C5 bogus=1", "\"bogus=1\" is not an option of a layer"}};
  for (const auto& [text, refusal] : refusals) {
    EXPECT_THAT([&] { ParseRecipe(text); }, testing::ThrowsMessage<std::invalid_argument>(testing::StrEq(refusal)))
        << text;
  }
}

TEST(Sounds, AMistakeInARecipeNamesTheWord) {
  EXPECT_THAT([] { ParseRecipe("marimba C5 len=all"); },
              testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("len=all")));
  EXPECT_THAT([] { ParseRecipe("kazoo C5"); },
              testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("kazoo")));
  // A phrase that is not in the map is refused, rather than left in the text for the parser to
  // meet.
  EXPECT_THAT([] { ExpandPhrases("bass $nothing", {}); }, testing::Throws<std::invalid_argument>());
}

}  // namespace
}  // namespace kivo::bake
