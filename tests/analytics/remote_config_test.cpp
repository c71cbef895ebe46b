/*
 * Tests how remote settings are found, typed, replaced for testers and applied to objects. The
 * host merges the product's defaults with a local JSON file, and RemoteConfigManager answers typed
 * lookups from the result. In mock mode it uses the testers' list instead, made of the product's
 * defaults and stored overrides. Changes to the file or the overrides reach lookups only after a
 * Refresh, which switching the mode also sets off.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <ctime>
#include <locale>

#include "analytics/growtool/facade.h"
#include "analytics/remote_config/remote_config_manager.h"
#include "analytics/remote_config/remote_config_object_toggle.h"
#include "engine/scene/application.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "engine/storage/settings.h"
#include "host/desktop_host.h"
#include "qa/tool/qa_remote_config_inspector.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using std::chrono::system_clock;

system_clock::time_point LocalMoment(int year, int month, int day, int hour = 0) {
  // A tm counts years from 1900 and months from 0, so 25 January 2020 becomes 120, 0 and 25. The
  // -1 leaves it to mktime to find out whether daylight saving time applies on that day.
  std::tm moment{};
  moment.tm_year = year - 1900;
  moment.tm_mon = month - 1;
  moment.tm_mday = day;
  moment.tm_hour = hour;
  moment.tm_isdst = -1;
  return system_clock::from_time_t(std::mktime(&moment));
}

/// The product with its remote settings, the desktop host, and a local file over the defaults.
class RemoteConfig : public testing::Test {
 protected:
  RemoteConfig() {
    test::AddResource("PlatformSettingsMultiplexer", R"(
PlatformSettingsMultiplexer: {settingsTemplates: [./None, ./GooglePlay]}
children:
  - {name: None, PlatformSettingsPrefab: {Platform: None}}
  - name: GooglePlay
    PlatformSettingsPrefab: {Platform: GooglePlay}
    GooglePlayProductInfo:
      DisplayName: Kivo Dollhouse
      Identifier: com.kivovorn.dollhouse
      MixpanelMode: Debug
      RemoteConfig:
        - {Key: season_winter, Type: Boolean, DefaultValue: "false"}
        - {Key: snow_amount, Type: Number, DefaultValue: "0.5"}
        - {Key: greeting, Type: String, DefaultValue: "hello"}
        - {Key: lamp_on, Type: Boolean, DefaultValue: "1"}
        - {Key: lamp_loud, Type: Boolean, DefaultValue: "yes"}
        - {Key: lamp_bright, Type: Boolean, DefaultValue: "TRUE"}
)");
    Application::SetPlaying(true);
    // The product resource has to exist before this start, as it names the platform and the
    // defaults. The file holds "count" as a number so that a boolean lookup can meet a wrong type.
    KivoGrowTool::Facade::OnApplicationStart();
    Files::WriteAtomically(Paths::Config() / "remote_config.json", R"({"season_winter": true, "count": 1})");
  }
  ~RemoteConfig() override {
    // The clock and the mock mode are static, so they are put back here; otherwise a fixed date or
    // the testers' list would carry over into the next test.
    RemoteConfigManager::Now = [] { return system_clock::now(); };
    RemoteConfigManager::SetToMockupMode(false, false);
  }

  static DesktopHost& Desktop() { return dynamic_cast<DesktopHost&>(Host::Get()); }
  static bool Lookup(const std::string& key, bool& value) { return RemoteConfigManager::I()->TryGetValue(key, value); }
};

TEST_F(RemoteConfig, TheProductsDefaultsUnderTheLocalFileAnswerTypedLookups) {
  bool winter = false;
  EXPECT_TRUE(Lookup("season_winter", winter));
  EXPECT_TRUE(winter) << "the local file wins over the product's default";
  std::string greeting;
  EXPECT_TRUE(RemoteConfigManager::I()->TryGetValue("greeting", greeting));
  EXPECT_EQ(greeting, "hello");

  // Starts as true so that the check after the lookup shows that a failed lookup resets the value
  // to false.
  bool flag = true;
  test::ExpectLog("Trying to fetch remote config of faulty type: Boolean for key: count");
  EXPECT_FALSE(Lookup("count", flag));
  EXPECT_FALSE(flag);
  // A missing key and a wrong type are told apart only by the log; both return false.
  test::ExpectLog("Could not find remote config setup for key: nowhere");
  EXPECT_FALSE(Lookup("nowhere", flag));
}

TEST_F(RemoteConfig, OnAChineseDeviceTheNewYearIsDecidedByTheDate) {
  bool value = false;
  test::ExpectLog("Could not find remote config setup for key: CHINESE_NEW_YEAR");
  EXPECT_FALSE(Lookup("CHINESE_NEW_YEAR", value)) << "outside the region the map decides";

  Desktop().Overrides["getCountry"] = "CN";
  // 25 January 2020 was the Chinese New Year's day, so noon on it must be inside the season.
  RemoteConfigManager::Now = [] { return LocalMoment(2020, 1, 25, 12); };
  EXPECT_TRUE(Lookup("CHINESE_NEW_YEAR", value));
  EXPECT_TRUE(value);
  RemoteConfigManager::Now = [] { return LocalMoment(2020, 2, 4); };
  // The lookup still succeeds after the season: the return value says that there is an answer, and
  // the answer is false.
  EXPECT_TRUE(Lookup("CHINESE_NEW_YEAR", value));
  EXPECT_FALSE(value);
  EXPECT_TRUE(Lookup("season_winter", value)) << "other keys ask the map";
  // The region is set on the host, so it is taken away again once the checks are done.
  Desktop().Overrides.erase("getCountry");
}

/// A locale whose decimal mark is a comma, as on many devices.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(RemoteConfig, TheMockListReadsTheProductsDefaultsAndTheTestersOverrides) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  RemoteConfigManager::SetToMockupMode(true, true);
  const RemoteConfigManager::Configs configs = RemoteConfigManager::GetRemoteConfigs();
  // The locale is global to the process, so it is put back before the checks; the list has been
  // read by then.
  std::locale::global(previous);
  EXPECT_DOUBLE_EQ(std::get<double>(configs.At("snow_amount")), 0.5) << "a decimal point whatever the locale";
  // The testers' list takes "1" and any case of "true" as true, and "yes" as false. The host is
  // stricter: it takes the same "1" as false, as the test of the object toggle shows.
  EXPECT_EQ(std::get<bool>(configs.At("lamp_on")), true);
  EXPECT_EQ(std::get<bool>(configs.At("lamp_loud")), false);
  EXPECT_EQ(std::get<bool>(configs.At("lamp_bright")), true);
  EXPECT_FALSE(configs.Find("count")) << "the local file is not the testers' list";

  MockupRemoteConfigs::RefreshConfigValue("season_winter", true);
  // An override is stored as text under a prefix followed by the key, which is how it is found
  // again and how a reset can remove it.
  EXPECT_EQ(Settings::GetString("faked_remote_configs_season_winter"), "true");
  bool winter = false;
  // The manager keeps the list it read last, so without this call the lookup would not see the new
  // override.
  RemoteConfigManager::I()->Refresh();
  EXPECT_TRUE(Lookup("season_winter", winter) && winter);
  MockupRemoteConfigs::ResetToDefaults();
  EXPECT_FALSE(Settings::HasKey("faked_remote_configs_season_winter"));
  // With the override gone the product's default is back. The true in the local file has no say in
  // this list.
  EXPECT_EQ(std::get<bool>(MockupRemoteConfigs::GetRemoteConfigs().At("season_winter")), false);
}

TEST_F(RemoteConfig, TheInspectorHearsEveryRefreshFromItsStartAlsoWhileOffButNotOnceDestroyed) {
  const Ref<GameObject> panel = test::AddObjects(
      "{name: Panel, QARemoteConfigInspector: {MockupToggleCheckmark: ./Check}, children: [{name: Check}]}");
  const Ref<QARemoteConfigInspector> inspector = panel->GetComponent<QARemoteConfigInspector>();
  const Ref<GameObject> check = panel->Find("Check");
  // The inspector begins to listen when it starts, so one step has to run before the first change
  // of mode.
  test::Step();
  EXPECT_FALSE(check->ActiveSelf());
  RemoteConfigManager::SetToMockupMode(true, true);
  // No step is needed in between: the news arrives within the call that changes the mode.
  EXPECT_TRUE(check->ActiveSelf());
  inspector->SetEnabled(false);
  RemoteConfigManager::SetToMockupMode(false, true);
  EXPECT_FALSE(check->ActiveSelf()) << "a panel that is off still follows";
  // Only the component goes, and it goes with the next step. The panel and its check mark live on,
  // so the mark can still be looked at afterwards.
  Destroy(inspector);
  test::Step();
  RemoteConfigManager::SetToMockupMode(true, true);
  EXPECT_FALSE(check->ActiveSelf()) << "a destroyed one hears nothing";
}

TEST_F(RemoteConfig, TheABVersionIsStoredAndADamagedNumberReadsAsA) {
  // The stored number counts letters from 0 for A, so 3 is D and 25 is Z. Numbers outside 0 to 25,
  // such as 40 and -1, fall back to A.
  for (const auto& [stored, expected] : {std::pair{3, ABTesting::Version::D}, std::pair{40, ABTesting::Version::A},
                                         std::pair{-1, ABTesting::Version::A}, std::pair{25, ABTesting::Version::Z}}) {
    // The version is kept in memory once read, so it must be dropped or the next round would see
    // the previous answer.
    ABTesting::Unload();
    Settings::SetInt(ABTesting::kStoredKey, stored);
    EXPECT_EQ(ABTesting::ActiveVersion(), expected) << stored;
  }
  ABTesting::SetActiveVersion(ABTesting::Version::C);
  // Forgetting the version in memory proves that the C comes from the stored settings.
  ABTesting::Unload();
  EXPECT_EQ(ABTesting::ActiveVersion(), ABTesting::Version::C);
}

TEST_F(RemoteConfig, AnObjectToggleShowsItsObjectWhileEveryKeyIsTrue) {
  // An empty list of keys has none that is false, so the object stays on.
  const Ref<GameObject> shown = test::AddObjects("{name: Shown, RemoteConfigObjectToggle: {BooleanKeys: []}}");
  // The toggle sits beside Snow and not inside it, so switching Snow off does not switch off the
  // toggle's own object.
  const Ref<GameObject> room = test::AddObjects(
      "{name: Room, children: [{name: Snow}, {name: Toggle, RemoteConfigObjectToggle: {ToggleObject: ../Snow, "
      "BooleanKeys: [season_winter, lamp_on]}}]}");
  const Ref<GameObject> snow = room->Find("Snow");
  test::Step();
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_FALSE(snow->ActiveSelf()) << "lamp_on's default is false to the host, which reads only \"true\"";

  // The choice is applied again once the scene's saved state is restored.
  Files::WriteAtomically(Paths::Config() / "remote_config.json", R"({"season_winter": true, "lamp_on": true})");
  // The new values are known after this, but the toggle does not follow a refresh by itself; Snow
  // changes only with the OnLoadedAll call below.
  RemoteConfigManager::I()->Refresh();
  EXPECT_FALSE(snow->ActiveSelf());
  ZellSerialization::Instance()->OnLoadedAll();
  EXPECT_TRUE(snow->ActiveSelf());
}

}  // namespace
}  // namespace kivo
