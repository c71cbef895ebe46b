#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/folders.h"

namespace kivo::bake {
namespace {

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The guide's examples that name a content file are cut from that file, line for line and in order, so each of them
/// is baked and played with the rest of the world.
TEST(ContentGuide, EveryExampleThatNamesAFileStandsInThatFile) {
  const std::filesystem::path root = test::SourceFolder();
  const std::vector<std::string> guide = LinesOf(root / "docs/content.md");
  int examples = 0;
  for (size_t at = 0; at + 1 < guide.size(); ++at) {
    if (guide[at] != "```yaml" || !guide[at + 1].starts_with("# content/")) continue;
    std::string name = guide[at + 1].substr(2);
    name = name.substr(0, name.find(':'));
    const std::vector<std::string> file = LinesOf(root / name);
    ASSERT_FALSE(file.empty()) << name;
    size_t found = 0;
    for (size_t line = at + 2; line < guide.size() && guide[line] != "```"; ++line) {
      while (found < file.size() && file[found] != guide[line]) ++found;
      ASSERT_LT(found, file.size()) << name << " has no line, after the previous one, that reads\n" << guide[line];
      ++found;
    }
    ++examples;
  }
  EXPECT_GE(examples, 5) << "an item, a prop, a character and a place";
}

}  // namespace
}  // namespace kivo::bake
