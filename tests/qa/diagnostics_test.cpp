/*
 * Tests what is kept and sent when something goes wrong. Diagnostics stores short lists of texts
 * in the settings, the crash hunter fills them when a suitcase is saved on the street and adds
 * them to a later load failure, and the log trail and log handler describe and remember the last
 * crash. Much of this state is static, so the tests unload, delete or reset what they depend on.
 * Events sent to analytics are read back from the desktop host's file.
 */
#include <sstream>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "core/items/item.h"
#include "engine/base/error.h"
#include "engine/scene/application.h"
#include "engine/storage/files.h"
#include "engine/storage/settings.h"
#include "host/desktop_host.h"
#include "qa/diagnostics/diagnostics.h"
#include "qa/diagnostics/error_handling_utils.h"
#include "qa/diagnostics/instantiated_item_in_sidewalk_crash_hunter.h"
#include "qa/log/log_handler.h"
#include "qa/log/log_trail.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/records/serializable_base_cc.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

class DiagnosticsStore : public testing::Test {
 protected:
  // The loaded store is static; dropping it makes each test start from the settings and not from
  // an earlier test's texts.
  DiagnosticsStore() { Diagnostics::Unload(); }
};

TEST_F(DiagnosticsStore, AListKeepsItsTwentyNewestDistinctTexts) {
  // The texts 0 to 20 are one more than the limit, so 0 falls out. Saving 20 again adds nothing,
  // or 1 would have been pushed out too.
  for (int i = 0; i < 21; ++i) Diagnostics::SaveDiagnosticsString("k", std::to_string(i));
  Diagnostics::SaveDiagnosticsString("k", "20");
  List<std::string> list;
  ASSERT_TRUE(Diagnostics::TryGetDiagnosticsString("k", list));
  ASSERT_EQ(list.Count(), 20);
  EXPECT_EQ(list[0], "1");
  EXPECT_EQ(list[19], "20");
}

TEST_F(DiagnosticsStore, NothingIsWrittenUntilSomethingWasLoadedAndThenCompactJson) {
  // With nothing loaded there is nothing to write, so the key is not even created.
  Diagnostics::Save();
  EXPECT_FALSE(Settings::HasKey("diagnostics"));
  Diagnostics::SaveDiagnosticsString("k", "a");
  Diagnostics::Save();
  EXPECT_EQ(Settings::GetString("diagnostics"), R"({"k":["a"]})");
  // Forces the next lookup to read the text back from the settings.
  Diagnostics::Unload();
  List<std::string> list;
  EXPECT_TRUE(Diagnostics::TryGetDiagnosticsString("k", list));
}

TEST_F(DiagnosticsStore, ABrokenStoreIsDroppedSilently) {
  // The text breaks off inside the array and cannot be parsed; the lookup simply finds nothing.
  Settings::SetString("diagnostics", "{\"k\": [1, ");
  List<std::string> list;
  EXPECT_FALSE(Diagnostics::TryGetDiagnosticsString("k", list));
}

TEST_F(DiagnosticsStore, LegacyPathsGoAndTheStoreIsNotLeftLoaded) {
  Diagnostics::SaveDiagnosticsString("instantiated_item_sidewalk/Home1", "a");
  Diagnostics::SaveDiagnosticsString("other", "b");
  Diagnostics::Save();
  Diagnostics::Unload();
  // Works by prefix, so the entry ending in Home1 goes while the other one stays. The shortened
  // store is written to the settings straight away, without a call to Save.
  Diagnostics::RemoveLegacyDiagnosticPaths({InstantiatedItemInSidewalkCrashHunter::DIAGNOSTIC_STRING_PREFIX});
  EXPECT_EQ(Settings::GetString("diagnostics"), R"({"other":["b"]})");
  // Not loaded any more: a changed setting is read afresh.
  Settings::SetString("diagnostics", R"({"fresh":["c"]})");
  List<std::string> list;
  EXPECT_TRUE(Diagnostics::TryGetDiagnosticsString("fresh", list));
}

/// The suitcase as it ships, with an apple inside, standing in Home; what the analytics service receives is read from
/// the desktop host's file.
class CrashHunter : public testing::Test {
 protected:
  void SetUp() override {
    Diagnostics::Unload();
    test::AddResource("PlatformSettingsMultiplexer", R"(
PlatformSettingsMultiplexer: {settingsTemplates: [./None, ./GooglePlay]}
children:
  - {name: None, PlatformSettingsPrefab: {Platform: None}}
  - name: GooglePlay
    PlatformSettingsPrefab: {Platform: GooglePlay}
    GooglePlayProductInfo: {ConfigurationId: testworld, Identifier: com.kivovorn.dollhouse, MixpanelMode: Debug}
)");
    Application::SetPlaying(true);
  }
  // The flag is static and would otherwise stay on for the tests that follow.
  void TearDown() override { InstantiatedItemInSidewalkCrashHunter::CrashHunting = false; }

  // Builds the suitcase with the apple in it and gives out identities: 7 for the suitcase, 8 for
  // the apple, and 9 onward for its remaining parts. Tests that want hunting switch the flag on
  // before calling this.
  Ref<Item> AddPackedSuitcase() {
    const Ref<GameObject> suitcase = test::AddObjects("{name: Suitcase, from: items/bedroom/suitcase}");
    apple_ = test::AddObjects("{name: Apple, from: items/food/apple}")->GetComponent<Item>();
    apple_->GetObject()->SetParent(suitcase->Find("Inside"), Keep::LocalPose);
    const Ref<Item> item = suitcase->GetComponent<Item>();
    item->MySaveState.MyID = IDcomponent("Home", 7);
    apple_->MySaveState.MyID = IDcomponent("Home", 8);
    // As the bake numbers them: the suitcase's own parts after it.
    uint32_t next = 9;
    for (const Ref<ComponentContainer>& part : suitcase->GetComponentsInChildren<ComponentContainer>()) {
      // Only parts without a scene get a number, so the suitcase and the apple keep theirs.
      if (part->ID().OriginalScene.empty()) part->MySaveState.MyID = IDcomponent("Home", next++);
    }
    hunter_ = suitcase->GetComponent<InstantiatedItemInSidewalkCrashHunter>();
    return item;
  }

  /// Saves the suitcase's record as the save system does while it works on `dict`.
  static void SaveOn(WorkingWithDict dict, const Ref<Item>& item) {
    ZellSerialization::Instance()->CurrentWorkingCCDict = dict;
    const RecordPtr record = item->ConstructSerializableObject();
    record->Bind(item);
    record->Save();
    ZellSerialization::Instance()->CurrentWorkingCCDict = WorkingWithDict::Scene;
  }

  // Raises the load failure event and hands back the text of the exception that a listener throws.
  // If nobody throws, the fixed text makes the comparison fail in a readable way.
  std::string LoadFailure(const std::string& message) const {
    try {
      hunter_->GetComponent<ComponentContainer>()->OnLoadHierarchyCrash(message);
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no exception";
  }

  // The file holds one JSON object per line. Only the properties of diagnostic events are kept, in
  // the order they were sent, and a missing file counts as nothing sent.
  static List<nlohmann::json> SentDiagnostics() {
    List<nlohmann::json> found;
    std::istringstream lines(Files::Read(DesktopHost::AnalyticsFile()).value_or(""));
    for (std::string line; std::getline(lines, line);) {
      const nlohmann::json event = nlohmann::json::parse(line);
      if (event["event"] == "[In App]-Diagnostic") found.Add(event["properties"]);
    }
    return found;
  }

  Ref<Item> apple_;
  Ref<InstantiatedItemInSidewalkCrashHunter> hunter_;
};

TEST_F(CrashHunter, ShipsOnTheSuitcaseAndStaysPassiveWhileHuntingIsOff) {
  const Ref<Item> suitcase = AddPackedSuitcase();
  ASSERT_TRUE(hunter_);
  // With hunting off the hunter attaches to neither event, so even a street save leaves no record.
  EXPECT_TRUE(suitcase->OnSaveHierarchyDebug.IsEmpty());
  EXPECT_TRUE(suitcase->OnLoadHierarchyCrash.IsEmpty());
  SaveOn(WorkingWithDict::Sidewalk, suitcase);
  List<std::string> recorded;
  EXPECT_FALSE(Diagnostics::TryGetDiagnosticsString(hunter_->DiagnosticsKey(), recorded));
}

TEST_F(CrashHunter, RecordsEachStreetSaveAndALoadFailureCarriesTheRecords) {
  InstantiatedItemInSidewalkCrashHunter::CrashHunting = true;
  const Ref<Item> suitcase = AddPackedSuitcase();
  // The key is the prefix followed by the scene and number of the suitcase's identity, so each
  // suitcase has its own list.
  EXPECT_EQ(hunter_->DiagnosticsKey(), "instantiated_item_sidewalk/Home7");
  // Before the first street save there is nothing to attach, and the failure says so instead of
  // carrying an empty list.
  EXPECT_EQ(LoadFailure("Suitcase does not fit"), "Suitcase does not fit\n DIAGNOSTICS UNAVAILABLE");

  // A save in a place records nothing; on the street the hierarchy and the ids just collected are kept.
  SaveOn(WorkingWithDict::Scene, suitcase);
  List<std::string> recorded;
  EXPECT_FALSE(Diagnostics::TryGetDiagnosticsString(hunter_->DiagnosticsKey(), recorded));
  // Disabled, it goes on hunting: the street keeps pooled things hidden.
  hunter_->SetEnabled(false);
  SaveOn(WorkingWithDict::Sidewalk, suitcase);
  SaveOn(WorkingWithDict::Sidewalk, suitcase);
  ASSERT_TRUE(Diagnostics::TryGetDiagnosticsString(hunter_->DiagnosticsKey(), recorded));
  ASSERT_EQ(recorded.Count(), 1) << "the same text twice is kept once";
  const std::string& text = recorded[0];
  // The text has two parts: the hierarchy, indented by one space per level, then a blank line and
  // the identities as indented JSON. The first of those is 9, one of the suitcase's own parts and
  // not the suitcase itself.
  EXPECT_TRUE(text.starts_with("Object Hierarchy:\nSuitcase (this)\n ")) << text;
  EXPECT_NE(text.find("\n Inside\n  Apple\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\n[\n  {\n    \"SceneID\": 9,\n    \"OriginalScene\": \"Home\"\n  },"), std::string::npos)
      << text;
  EXPECT_TRUE(SentDiagnostics().empty()) << "every identity is whole";

  const std::string failure = LoadFailure("Suitcase does not fit");
  // The records are attached as a JSON array of texts, so their line breaks appear here as a
  // backslash and an n.
  EXPECT_TRUE(failure.starts_with("Suitcase does not fit\nDIAGNOSTICS:\n[\n  \"Object Hierarchy:\\nSuitcase (this)\\n"))
      << failure;
}

TEST_F(CrashHunter, AThingWithoutItsSceneIsReportedBeforeItsHolder) {
  InstantiatedItemInSidewalkCrashHunter::CrashHunting = true;
  const Ref<Item> suitcase = AddPackedSuitcase();
  // Blanked only after packing, since the numbering above would have filled in a missing scene.
  apple_->MySaveState.MyID = IDcomponent("", 8);
  suitcase->MySaveState.MyID = IDcomponent("", 7);
  SaveOn(WorkingWithDict::Sidewalk, suitcase);
  const List<nlohmann::json> sent = SentDiagnostics();
  // Both lack a scene and each is reported once. The apple comes first because contents are
  // handled before the thing that holds them.
  ASSERT_EQ(sent.Count(), 2);
  EXPECT_EQ(sent[0]["Title"], "Saved CC with nulled ID");
  EXPECT_EQ(sent[0]["Description"], "Hierarchy: \nSuitcase/Inside/Apple");
  EXPECT_EQ(sent[0]["Error Message"], "Faulty ID: 8");
  EXPECT_NE(sent[0]["Stack Trace"], "");
  EXPECT_EQ(sent[1]["Description"], "Hierarchy: \nSuitcase");
  for (const char* property : {"Time spent", "Migration Info", "Last Loaded Scenes", "Last Touched Objects"}) {
    EXPECT_TRUE(sent[0].contains(property)) << property;
  }
}

TEST_F(CrashHunter, AnEventWithoutAnExceptionCarriesEmptyTexts) {
  ErrorHandlingUtils::SendDiagnosticsEvent("Naked character", "Pip has no CurrentClothingObject", nullptr);
  const List<nlohmann::json> sent = SentDiagnostics();
  ASSERT_EQ(sent.Count(), 1);
  // Without an exception both properties are still present, only empty, so a reader of the events
  // can rely on them.
  EXPECT_EQ(sent[0]["Error Message"], "");
  EXPECT_EQ(sent[0]["Stack Trace"], "");
  EXPECT_EQ(sent[0]["Last Loaded Scenes"], LogTrail::GetLastScenesLoaded());
}

TEST(LogTrailTexts, AnEmptyTrailIsWellFormed) {
  LoadingManager::IsLoadingScene = false;
  // Five slots are printed even when unused, which leaves four commas between empty names.
  EXPECT_EQ(LogTrail::GetLastScenesLoaded(), "Last fives scenes loaded: \n, , , , \nIs currently loading scene: NO\n");
  EXPECT_EQ(LogTrail::GetLastObjectsTouched(), "Last fives objects touched \n\n\n\n\n\n");
}

TEST(LogTrailTexts, TheLastFiveScenesRollAndALoadUnderWayIsNamed) {
  // Six names go into five slots, so A drops out and the rest stand from oldest to newest.
  for (const char* scene : {"A", "B", "C", "D", "E", "F"}) LogTrail::AddLastSceneLoaded(scene);
  LoadingManager::IsLoadingScene = true;
  LoadingManager::IsLoadingSceneWithName = "Home";
  EXPECT_EQ(LogTrail::GetLastScenesLoaded(),
            "Last fives scenes loaded: \nB, C, D, E, F\nIs currently loading scene: Home\n");
  // Put back because the flag is static and other texts are built from it.
  LoadingManager::IsLoadingScene = false;
}

TEST(LogTrailTexts, ThreePicksLeaveTwoEmptyLinesFirst) {
  // A pick of nothing still takes a slot and prints a line with an arrow. The two unused slots
  // come first, since the newest stands last.
  for (int i = 0; i < 3; ++i) LogTrail::AddLastObjectPicked(nullptr);
  EXPECT_TRUE(LogTrail::GetLastObjectsTouched().starts_with("Last fives objects touched \n\n\n -> "));
  const std::string message = LogTrail::GenerateMessage();
  EXPECT_TRUE(message.starts_with("Time spend in last scene: "));
  EXPECT_NE(message.find("Device ID: "), std::string::npos);
  EXPECT_NE(message.find("Did migration this play session: False\n"), std::string::npos);
}

TEST(CrashReports, OnlyAnExceptionIsRememberedForTheNextStart) {
  // An earlier test may have left a crash behind, which would spoil the check that warnings and
  // errors store nothing.
  Settings::DeleteKey(LogHandler::kCrashKey);
  LogHandler::SendDetailsToCrashLytics("careful", "", LogType::Warning);
  LogHandler::SendDetailsToCrashLytics("bad", "trace", LogType::Error);
  EXPECT_FALSE(Settings::HasKey(LogHandler::kCrashKey));
  LogHandler::SendDetailsToCrashLytics("boom", "at here", LogType::Exception);
  // Message and trace are joined by one line break.
  EXPECT_EQ(Settings::GetString(LogHandler::kCrashKey), "boom\nat here");
}

TEST(CrashReports, AnExceptionLoggedOnTheMainThreadIsStoredWithItsTrail) {
  LogHandler handler;
  // From here on, exceptions given to the log reach the handler, which stores them under the crash
  // key.
  handler.Init();
  test::ExpectLog("the sky fell");
  Log::Exception(std::runtime_error("the sky fell"));
  EXPECT_TRUE(Settings::GetString(LogHandler::kCrashKey).starts_with("the sky fell"));
  // One of our own carries the calls that led to it, and they are stored along.
  const Exception own("the roof fell");
  // The trace is there as soon as the object is made, without its ever being thrown.
  ASSERT_FALSE(own.Trace().empty());
  test::ExpectLog("the roof fell");
  Log::Exception(own);
  // The newer crash replaces the one stored before it; only the latest is kept.
  EXPECT_EQ(Settings::GetString(LogHandler::kCrashKey), "the roof fell\n" + own.Trace());
}

}  // namespace
}  // namespace kivo
