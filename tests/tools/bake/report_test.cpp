/*
 * Bakes a small world and reads the two reports on components that no content places: one for
 * those left unused, one for those that the game's code makes. A component placed in the YAML, or
 * serving as the base of a placed one, belongs in neither sense to the unused.
 */
#include "bake/files.h"
#include "engine/base/strings.h"
#include "tools/bake/bake_fixture.h"

namespace kivo::bake {
namespace {

using testing::Contains;
using testing::Not;

class ReportTest : public BakeFixture {
 protected:
  // Whole lines are compared, so a longer name that contains Camera does not count as Camera.
  // Split gives an empty piece after the last line break, which is dropped.
  List<std::string> Lines(const std::string& report) const {
    List<std::string> lines;
    for (std::string& line : Split(ReadBytes(options_.out / report), '\n'))
      if (!line.empty()) lines.Add(std::move(line));
    return lines;
  }
};

TEST_F(ReportTest, ListsTheComponentsThatNothingPlacesApartFromThoseTheGameAddsItself) {
  Put("resources/PlatformSettingsMultiplexer.yaml", R"(
PlatformSettingsMultiplexer: {settingsTemplates: [./None, ./GooglePlay]}
children:
  - {name: None, PlatformSettingsPrefab: {Platform: None}}
  - name: GooglePlay
    PlatformSettingsPrefab: {Platform: GooglePlay}
    GooglePlayProductInfo: {ConfigurationId: testworld, DisplayName: Kivo Test, Identifier: com.kivovorn.dollhouse}
)");
  Put("places/hall.yaml", "scene: Hall\nchildren:\n  - {name: Camera, Camera: {}, SceneDepthHandler: {}}\n");
  ASSERT_TRUE(bake_.emplace(options_).Run(RegisteredSteps())) << Join(bake_->Errors(), "\n");

  const List<std::string> unused = Lines("reports/unused_components.txt");
  const List<std::string> by_code = Lines("reports/made_by_code_components.txt");
  EXPECT_THAT(unused, Contains("AudioListener"));
  // Placed, directly or as the base of what is placed.
  EXPECT_THAT(unused, Not(Contains("Camera")));
  EXPECT_THAT(unused, Not(Contains("SceneDepthHandler")));
  EXPECT_THAT(unused, Not(Contains("PlatformSettingsPrefab")));
  // The content never names this one itself, so it covers the case of a base.
  EXPECT_THAT(unused, Not(Contains("AndroidProductInfo")));
  // Made by the game on first use: listed apart, not as missing.
  EXPECT_THAT(unused, Not(Contains("TouchParserManager")));
  EXPECT_THAT(by_code, Contains("TouchParserManager"));
  EXPECT_THAT(by_code, Contains("KivoGrowTool::Controller"));
  // The unused component must not turn up in both lists.
  EXPECT_THAT(by_code, Not(Contains("AudioListener")));
}

}  // namespace
}  // namespace kivo::bake
