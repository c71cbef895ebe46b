#include "bake/bake.h"
#include "bake/sound/synthesiser.h"
#include "bake/steps/sound_levels.h"
#include "engine/data/field_pairs.h"
#include "engine/data/node.h"

namespace kivo::bake {
namespace {

// Raise this whenever the synthesiser sounds different.
constexpr int kSynthesiserVersion = 2;
/// What the level check judges a sound by that its recipe says, under the same names.
constexpr auto kJudgedOfRecipe = SAME_NAMED_FIELDS(BakedSound, Recipe, kind, plays);

void BakeRecipeFile(Bake& bake, const std::filesystem::path& file) {
  std::map<std::string, std::string> phrases;
  const Node recipes = Node::ReadYaml(file);
  for (const auto& [key, value] : recipes.Entries()) {
    try {
      const std::string text = ExpandPhrases(value.Text(), phrases);
      if (key.starts_with('$')) {
        phrases[key] = text;
        continue;
      }
      // The file is no input of the job: a changed line should not render its neighbours again.
      const std::string output = fmt::format("resources/sounds/{}/{}.flac", bake.NameOf(file, "sounds"), key);
      Recipe recipe = ParseRecipe(text);
      BakedSound baked{.where = value.Where()};
      CopyInto(baked, recipe, kJudgedOfRecipe);
      bake.Shared<BakedSounds>()[output] = std::move(baked);
      bake.Add({.output = output,
                .recipe = fmt::format("{} {}", kSynthesiserVersion, text),
                .make = [recipe = std::move(recipe)](const auto& target) { WriteFlac(Synthesise(recipe), target); }});
    } catch (const std::invalid_argument& fault) {
      bake.Report(std::runtime_error(fmt::format("{}: {}", value.Where(), fault.what())));
    }
  }
}

void BakeSounds(Bake& bake) {
  for (const auto& file : bake.Files("sounds", ".yaml")) BakeRecipeFile(bake, file);
}

}  // namespace

REGISTER_BAKE_STEP("sounds", 300, BakeSounds);

}  // namespace kivo::bake
