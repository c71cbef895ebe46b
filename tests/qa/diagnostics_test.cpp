#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/storage/settings.h"
#include "qa/diagnostics/diagnostics.h"
#include "qa/diagnostics/instantiated_item_in_sidewalk_crash_hunter.h"
#include "qa/log/log_handler.h"
#include "qa/log/log_trail.h"
#include "scenes/loading/loading_manager.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

class DiagnosticsStore : public testing::Test {
 protected:
  DiagnosticsStore() { Diagnostics::Unload(); }
};

TEST_F(DiagnosticsStore, AListKeepsItsTwentyNewestDistinctTexts) {
  for (int i = 0; i < 21; ++i) Diagnostics::SaveDiagnosticsString("k", std::to_string(i));
  Diagnostics::SaveDiagnosticsString("k", "20");
  List<std::string> list;
  ASSERT_TRUE(Diagnostics::TryGetDiagnosticsString("k", list));
  ASSERT_EQ(list.Count(), 20);
  EXPECT_EQ(list[0], "1");
  EXPECT_EQ(list[19], "20");
}

TEST_F(DiagnosticsStore, NothingIsWrittenUntilSomethingWasLoadedAndThenCompactJson) {
  Diagnostics::Save();
  EXPECT_FALSE(Settings::HasKey("diagnostics"));
  Diagnostics::SaveDiagnosticsString("k", "a");
  Diagnostics::Save();
  EXPECT_EQ(Settings::GetString("diagnostics"), R"({"k":["a"]})");
  Diagnostics::Unload();
  List<std::string> list;
  EXPECT_TRUE(Diagnostics::TryGetDiagnosticsString("k", list));
}

TEST_F(DiagnosticsStore, ABrokenStoreIsDroppedSilently) {
  Settings::SetString("diagnostics", "{\"k\": [1, ");
  List<std::string> list;
  EXPECT_FALSE(Diagnostics::TryGetDiagnosticsString("k", list));
}

TEST_F(DiagnosticsStore, LegacyPathsGoAndTheStoreIsNotLeftLoaded) {
  Diagnostics::SaveDiagnosticsString("instantiated_item_sidewalk/Home1", "a");
  Diagnostics::SaveDiagnosticsString("other", "b");
  Diagnostics::Save();
  Diagnostics::Unload();
  Diagnostics::RemoveLegacyDiagnosticPaths({InstantiatedItemInSidewalkCrashHunter::DIAGNOSTIC_STRING_PREFIX});
  EXPECT_EQ(Settings::GetString("diagnostics"), R"({"other":["b"]})");
  // Not loaded any more: a changed setting is read afresh.
  Settings::SetString("diagnostics", R"({"fresh":["c"]})");
  List<std::string> list;
  EXPECT_TRUE(Diagnostics::TryGetDiagnosticsString("fresh", list));
}

TEST(CrashHunter, ALoadFailureCarriesWhatWasRecorded) {
  Diagnostics::Unload();
  test::AddObjects("{name: Box, from: items/base/item, art: food/apple, InstantiatedItemInSidewalkCrashHunter: {}}");
  const auto hunter = test::ComponentAt<InstantiatedItemInSidewalkCrashHunter>("Box");
  const auto failure = [&] {
    try {
      hunter->OnLoadHierarchyCrash("Box does not fit");
    } catch (const std::exception& error) {
      return std::string(error.what());
    }
    return std::string("no exception");
  };
  EXPECT_EQ(failure(), "Box does not fit\n DIAGNOSTICS UNAVAILABLE");
  EXPECT_TRUE(hunter->DiagnosticsKey().starts_with("instantiated_item_sidewalk/"));
  Diagnostics::SaveDiagnosticsString(hunter->DiagnosticsKey(), "Object Hierarchy:\nBox (this)\n");
  EXPECT_EQ(failure(), "Box does not fit\nDIAGNOSTICS:\n[\n  \"Object Hierarchy:\\nBox (this)\\n\"\n]");
}

TEST(LogTrailTexts, AnEmptyTrailIsWellFormed) {
  LoadingManager::IsLoadingScene = false;
  EXPECT_EQ(LogTrail::GetLastScenesLoaded(), "Last fives scenes loaded: \n, , , , \nIs currently loading scene: NO\n");
  EXPECT_EQ(LogTrail::GetLastObjectsTouched(), "Last fives objects touched \n\n\n\n\n\n");
}

TEST(LogTrailTexts, TheLastFiveScenesRollAndALoadUnderWayIsNamed) {
  for (const char* scene : {"A", "B", "C", "D", "E", "F"}) LogTrail::AddLastSceneLoaded(scene);
  LoadingManager::IsLoadingScene = true;
  LoadingManager::IsLoadingSceneWithName = "Home";
  EXPECT_EQ(LogTrail::GetLastScenesLoaded(),
            "Last fives scenes loaded: \nB, C, D, E, F\nIs currently loading scene: Home\n");
  LoadingManager::IsLoadingScene = false;
}

TEST(LogTrailTexts, ThreePicksLeaveTwoEmptyLinesFirst) {
  for (int i = 0; i < 3; ++i) LogTrail::AddLastObjectPicked(nullptr);
  EXPECT_TRUE(LogTrail::GetLastObjectsTouched().starts_with("Last fives objects touched \n\n\n -> "));
  const std::string message = LogTrail::GenerateMessage();
  EXPECT_TRUE(message.starts_with("Time spend in last scene: "));
  EXPECT_NE(message.find("Device ID: "), std::string::npos);
  EXPECT_NE(message.find("Did migration this play session: False\n"), std::string::npos);
}

TEST(CrashReports, OnlyAnExceptionIsRememberedForTheNextStart) {
  Settings::DeleteKey(LogHandler::kCrashKey);
  LogHandler::SendDetailsToCrashLytics("careful", "", LogType::Warning);
  LogHandler::SendDetailsToCrashLytics("bad", "trace", LogType::Error);
  EXPECT_FALSE(Settings::HasKey(LogHandler::kCrashKey));
  LogHandler::SendDetailsToCrashLytics("boom", "at here", LogType::Exception);
  EXPECT_EQ(Settings::GetString(LogHandler::kCrashKey), "boom\nat here");
}

TEST(CrashReports, AnExceptionLoggedOnTheMainThreadIsStoredWithItsTrail) {
  LogHandler handler;
  handler.Init();
  test::ExpectLog("the sky fell");
  Log::Exception(std::runtime_error("the sky fell"));
  EXPECT_TRUE(Settings::GetString(LogHandler::kCrashKey).starts_with("the sky fell"));
}

}  // namespace
}  // namespace kivo
