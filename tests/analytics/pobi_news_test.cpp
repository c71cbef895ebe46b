/*
 * Tests how messages from the news page turn into journeys to other scenes. A message is split at
 * its semicolons and checked, and then leads to a place, back to the start screen or, after an app
 * jump, nowhere. Closing the page without a message also leads back, a few frames later. Each
 * callback object makes at most one journey, so the tests create a new one whenever they need a
 * fresh start.
 */
#include <gtest/gtest.h>

#include <locale>

#include "analytics/news/pobi_news_callback.h"
#include "engine/scene/scenes.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

/// A locale whose decimal mark is a comma, as on many devices.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

/// The product's start screen, one place, and screens that are no place.
class PobiNews : public testing::Test {
 protected:
  PobiNews() {
    test::AddResource("PlatformSettingsMultiplexer", R"(
PlatformSettingsMultiplexer: {settingsTemplates: [./None, ./One]}
children:
  - {name: None, PlatformSettingsPrefab: {Platform: None}}
  - name: One
    PlatformSettingsPrefab: {Platform: GooglePlay}
    GooglePlayProductInfo:
      {ConfigurationId: one, DisplayName: Kivo Dollhouse, Identifier: com.kivovorn.dollhouse,
       Scenes: [Boot, Start, Locations/Home, Empty, Intro, PobiNews]}
)");
    test::AddResource("Data/Scenes/scene_metadata_hub", "PlaysetSceneMetadataHub: {}");
    for (const char* scene : {"Boot", "Start", "Locations/Home", "Empty", "Intro", "PobiNews"})
      Scenes::AddToBuildList(scene, [] {});
    // Journeys are only written down here, so no scene is loaded and a test can see both their
    // targets and their number.
    PobiNewsCallback::StartTransition = [this](const std::string& scene) { journeys.Add(scene); };
    news = test::AddObjects("{name: News, PobiNewsCallback: {}}")->GetComponent<PobiNewsCallback>();
  }

  List<std::string> journeys;
  Ref<PobiNewsCallback> news;
};

TEST_F(PobiNews, AGoToMessageLeadsToThePlaceWithItsCameraInEveryLocaleAndNothingStartsASecondJourney) {
  // Under this locale a number read in the locale's way would stop at the point, giving 12 instead
  // of 12.5. The locale owns the facet, so the new needs no delete.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  news->PobiNewsMessage("pobinews://;gotoscene;Home;12.5");
  std::locale::global(previous);
  EXPECT_EQ(journeys, List<std::string>{"Home"});
  EXPECT_FLOAT_EQ(*ZellSerialization::CameraPositionsDict.Find("Home"), 12.5f);
  // The page closing, or saying anything more, starts no other journey.
  news->PobiNewsMessage("none");
  news->OnWebViewDidDisappear();
  // Going back after a close takes up to two frames, so three are enough for a wrong second
  // journey to show.
  test::Step(3);
  EXPECT_EQ(journeys, List<std::string>{"Home"});
}

TEST_F(PobiNews, WhatIsNoPlaceOrNoGoodMessageWarnsAndGoesBackToTheStartScreen) {
  // Empty and Intro are scenes of the product but no places, so they are refused just like the
  // name that does not exist. The words inf and nan can be read as numbers but are no camera
  // positions. A message without the position has three parts instead of four.
  const struct {
    const char* message;
    // Null for the empty message, which goes back to the start screen without a warning.
    const char* warning;
  } cases[] = {
      {"pobinews://;gotoscene;Empty;0", "unknown scene: Empty"},
      {"pobinews://;gotoscene;Intro;0", "unknown scene: Intro"},
      {"pobinews://;gotoscene;Nowhere;0", "unknown scene: Nowhere"},
      {"pobinews://;gotoscene;Home;inf", "message of unknown format"},
      {"pobinews://;gotoscene;Home;nan", "message of unknown format"},
      {"pobinews://;gotoscene;Home", "expected 4 but got 3"},
      {"pobinews://;dance;Home;0", "command of unknown type: dance"},
      {"hello", "message of unknown format"},
      {"", nullptr},
  };
  for (const auto& [message, warning] : cases) {
    journeys.clear();
    if (warning) test::ExpectLog(warning);
    // A callback that has made its journey starts no other, so each case needs a page of its own.
    const Ref<PobiNewsCallback> page =
        test::AddObjects("{name: Page, PobiNewsCallback: {}}")->GetComponent<PobiNewsCallback>();
    page->PobiNewsMessage(message);
    EXPECT_EQ(journeys, List<std::string>{"Start"}) << message;
  }
}

TEST_F(PobiNews, AfterAnAppJumpNothingLeadsOutAndClosingWithoutAMessageGoesBack) {
  // The app jump counts as the page's message even though it leads to no scene, so the close that
  // follows must not go back.
  news->PobiNewsMessage("appjump;com.example.other");
  news->OnWebViewDidDisappear();
  test::Step(3);
  EXPECT_TRUE(journeys.empty());
  const Ref<PobiNewsCallback> closed =
      test::AddObjects("{name: Closed, PobiNewsCallback: {}}")->GetComponent<PobiNewsCallback>();
  closed->OnWebViewDidDisappear();
  // Going back is put off, not done inside the call, so nothing may have happened yet; two more
  // steps are enough for it.
  EXPECT_TRUE(journeys.empty()) << "one frame later";
  test::Step(2);
  EXPECT_EQ(journeys, List<std::string>{"Start"});
}

}  // namespace
}  // namespace kivo
