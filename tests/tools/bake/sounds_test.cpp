#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "bake/sound/recipe.h"
#include "bake/sound/synthesiser.h"
#include "engine/data/node.h"
#include "support/folders.h"

namespace kivo::bake {
namespace {

struct Rendered {
  std::string name;
  Recipe recipe;
  std::vector<Signal> channels;
  std::string error;
};

/// Every sound of the content, rendered as the bake renders it, on a few threads.
std::vector<Rendered> RenderAll() {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& file : std::filesystem::directory_iterator(test::SourceFolder() / "content/sounds")) {
    std::map<std::string, std::string> phrases;
    const Node recipes = Node::ReadYaml(file.path());
    for (const auto& [key, value] : recipes.Entries()) {
      std::string text = ExpandPhrases(value.Text(), phrases);
      if (key.starts_with('$')) {
        phrases[key] = std::move(text);
      } else {
        texts.emplace_back(file.path().stem().string() + "/" + key, std::move(text));
      }
    }
  }
  std::vector<Rendered> all(texts.size());
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t i; (i = next++) < texts.size();) {
      all[i].name = texts[i].first;
      try {
        all[i].recipe = ParseRecipe(texts[i].second);
        all[i].channels = Synthesise(all[i].recipe);
      } catch (const std::exception& error) {
        all[i].error = error.what();
      }
    }
  };
  {
    std::vector<std::jthread> workers;
    for (int i = 0; i < 4; ++i) workers.emplace_back(work);
  }
  return all;
}

float Peak(const Signal& signal) {
  float peak = 0;
  for (const float sample : signal) peak = std::max(peak, std::abs(sample));
  return peak;
}

/// The largest step from one sample to the next, within the sound.
float LargestStep(const Signal& signal) {
  float largest = 0;
  for (std::size_t i = 1; i < signal.size(); ++i) largest = std::max(largest, std::abs(signal[i] - signal[i - 1]));
  return largest;
}

// What the world's notes ask of its sounds, checked on every recipe: a child hears each of them.
TEST(Sounds, EveryRecipeIsSoftFadedAndSeamless) {
  const std::vector<Rendered> all = RenderAll();
  ASSERT_GT(all.size(), 100u);
  int effects = 0;
  int short_effects = 0;
  for (const Rendered& sound : all) {
    SCOPED_TRACE(sound.name);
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
      short_effects += first.size() < FramesIn(0.4f) ? 1 : 0;
      EXPECT_EQ(sound.channels.size(), 1u) << "effects are mono, so that they can come from their place";
      EXPECT_LT(std::abs(first.front()), 0.01f);
      EXPECT_LT(std::abs(first.back()), 0.01f);
    } else {
      for (const Signal& channel : sound.channels) {
        // Going round, the seam is no larger a step than any within.
        EXPECT_LE(std::abs(channel.back() - channel.front()), LargestStep(channel) + 1e-3f);
      }
    }
  }
  EXPECT_GT(short_effects * 2, effects) << "most effects are short";
}

TEST(Sounds, AMistakeInARecipeNamesTheWord) {
  EXPECT_THAT([] { ParseRecipe("marimba C5 len=all"); },
              testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("len=all")));
  EXPECT_THAT([] { ParseRecipe("kazoo C5"); },
              testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("kazoo")));
  EXPECT_THAT([] { ExpandPhrases("bass $nothing", {}); }, testing::Throws<std::invalid_argument>());
}

}  // namespace
}  // namespace kivo::bake
