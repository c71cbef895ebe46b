/*
 * Tests the growth tool from its text converters up to the whole controller running on the desktop
 * host. The plain tests call static functions of ServiceUtils, Service and Native with fixed
 * input. The GrowTool tests first register a product with UseProduct, then drive the tool through
 * Facade or Controller. They read the outcome at the far end: in the host's analytics file, its
 * tile state, the request body or the sound volume.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "analytics/growtool/analytics.h"
#include "analytics/growtool/controller.h"
#include "analytics/growtool/facade.h"
#include "analytics/growtool/native.h"
#include "analytics/growtool/promo.h"
#include "analytics/growtool/service.h"
#include "analytics/settings/android_settings.h"
#include "engine/audio/audio_listener.h"
#include "engine/base/enum_name.h"
#include "engine/data/field_pairs.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/application.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "engine/storage/settings.h"
#include "frontend/gates/parental_lock.h"
#include "host/desktop_host.h"
#include "host/services/local_services.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"

namespace kivo::KivoGrowTool {
namespace {

TEST(GrowToolNames, PascalCaseBecomesTheServicesUnderscores) {
  // A capital that is not the first letter gets an underscore before it, and spaces stay.
  // "Location Service" therefore becomes "location _service", with both the space and the
  // underscore, and the request body further down relies on that odd form.
  const struct {
    const char* from;
    const char* to;
  } cases[] = {{"TotalMemory", "total_memory"},
               {"Location Service", "location _service"},
               {"Has Camera", "has _camera"},
               {"platform", "platform"},
               {"kivogrowtool_sdk_version", "kivogrowtool_sdk_version"},
               {"", ""}};
  for (const auto& [from, to] : cases) EXPECT_EQ(ServiceUtils::PascalToUnderscoreCase(from), to) << from;
  EXPECT_EQ(ServiceUtils::UnderscoreWordsToPascalCase("bundle_id"), "BundleId");
  // Empty words between underscores vanish, so leading and doubled underscores leave no trace in
  // the result.
  EXPECT_EQ(ServiceUtils::UnderscoreWordsToPascalCase("__url__scheme"), "UrlScheme");
  // The same number is written out in the request texts below, so a new version has to be changed
  // there too.
  EXPECT_EQ(Version::Current(), "2.2.5");
}

TEST(GrowToolService, ReadsAPromotionAndFillsInTheShippedAssets) {
  // The placeholder is replaced inside the image address, the unknown key "extra" is ignored, and
  // the absent promo_id stays nullopt instead of turning into an empty text.
  const ServicePromoData data = Service::ParsePromoData(
      R"({"image_url": "%streamingAssetsPath%/promo/tile.png", "page_url": "https://example.org/app",
          "campaign_id": "7", "extra": 1})");
  EXPECT_EQ(data.ImageUrl, Service::StreamingAssetsPath() + "/promo/tile.png");
  EXPECT_EQ(data.PageUrl, "https://example.org/app");
  EXPECT_EQ(data.CampaignId, "7");
  EXPECT_EQ(data.PromoId, std::nullopt);
  // Without both addresses there is nothing to show.
  EXPECT_THROW(Service::ParsePromoData(R"({"image_url": "a"})"), std::exception);
  // The outer shape counts as well: a promotion cannot be an array, and an empty object is no
  // config data.
  EXPECT_THROW(Service::ParsePromoData("[]"), std::exception);
  EXPECT_THROW(Service::ParseConfigData("{}"), std::exception);
}

TEST(GrowToolService, APromotionReadsAndGoesOnUnderTheServicesKeys) {
  const ServicePromoData data = Service::ParsePromoData(
      R"({"image_url": "a.png", "page_url": "b", "campaign_id": "7", "campaign_name": "Spring", "promo_id": "p9"})");
  // Comparing the compact text, not parsed JSON, also pins the order of the keys.
  EXPECT_EQ(ToCompactJson(Service::PromoDataAsProperties(data)),
            R"({"image_url":"a.png","page_url":"b","campaign_id":"7","campaign_name":"Spring","promo_id":"p9"})");
  // A missing campaign goes as empty texts; a value that is no text refuses the whole answer.
  const ServicePromoData bare = Service::ParsePromoData(R"({"image_url": "a", "page_url": "b", "promo_id": null})");
  // An explicit null for promo_id is treated like a missing key, not like a value of the wrong
  // type, so it too ends as an empty text.
  EXPECT_EQ(ToCompactJson(Service::PromoDataAsProperties(bare)),
            R"({"image_url":"a","page_url":"b","campaign_id":"","campaign_name":"","promo_id":""})");
  // An optional field is checked as strictly as a required one once it is present: campaign_name
  // may be missing, but the number 7 in its place is refused.
  for (const char* broken : {R"({"image_url": "a", "page_url": 3})", R"({"image_url": "a", "page_url": "b",
          "campaign_name": 7})",
                             R"({"page_url": "b"})"}) {
    EXPECT_THROW(Service::ParsePromoData(broken), std::exception) << broken;
  }
}

// The device's safe area goes to the host as JSON text, whose numbers it has always read in their shortest form.
TEST(GrowToolService, NumbersGoAsJsonTextInTheirShortestForm) {
  // The value 0.1f widened to double would print as 0.10000000149011612, so the text has to be
  // made from the float itself. Whole numbers carry no ".0", as 0 and -3 show.
  EXPECT_EQ(NumbersAsJson(EdgeInsets(44.5f, 0, 0.1f, -3), NAMED_FIELDS(EdgeInsets, top, left, bottom, right)),
            R"({"top":44.5,"left":0,"bottom":0.1,"right":-3})");
  EXPECT_EQ(NumbersAsJson(Rect(0, 0, 1170, 2532.25f), NAMED_FIELDS(Rect, x, y, width, height)),
            R"({"x":0,"y":0,"width":1170,"height":2532.25})");
}

TEST(GrowToolService, TheAppListRequestHasExactlyTwoKeys) {
  // The body is compared as text, so the order of the two keys and the absence of spaces are fixed
  // as well.
  EXPECT_EQ(Service::ConfigRequestBody(), R"({"platform":"GooglePlay","kivogrowtool_sdk_version":"2.2.5"})");
  // An unknown key is skipped, and an empty object still makes an entry with default values, which
  // is why two apps are expected.
  const List<App> apps = AppsFromJson(R"([{"bundle_id": "a.b", "name": "Farm", "installed": true, "odd": 3}, {}])");
  ASSERT_EQ(apps.Count(), 2);
  EXPECT_EQ(apps[0], (App{"a.b", "Farm", true, "", ""}));
  EXPECT_EQ(apps[1], App{});
  // Writing and reading again must lose nothing, including the entry that has only defaults.
  EXPECT_EQ(AppsFromJson(AppsToJson(apps)), apps);
  EXPECT_EQ(AppsToJson({(App{"a.b", "Farm", true, "farm:", "Kivo"})}),
            R"([{"bundle_id":"a.b","name":"Farm","installed":true,"url_scheme":"farm:","company_name":"Kivo"}])");
  // What has the wrong type stays at its default.
  EXPECT_EQ(AppsFromJson(R"([{"bundle_id": 1, "name": "Farm", "installed": "yes", "url_scheme": "f:", "company_name":
      "K"}])"),
            (List<App>{App{"", "Farm", false, "f:", "K"}}));
}

TEST(GrowToolNative, KnowsTallAndWideScreens) {
  // What counts is the long side over the short one: 2100 / 1000 = 2.1 is extra tall or extra
  // wide, while 1900 / 1000 = 1.9 and 1600 / 1000 = 1.6 are normal. The last argument is true for
  // the upright shapes and false for the lying ones.
  EXPECT_EQ(Native::AspectRatioTypeFor(1000, 2100, true), DeviceAspectRatioType::ExtraTall);
  EXPECT_EQ(Native::AspectRatioTypeFor(1000, 1900, true), DeviceAspectRatioType::Normal);
  EXPECT_EQ(Native::AspectRatioTypeFor(2100, 1000, false), DeviceAspectRatioType::ExtraWide);
  EXPECT_EQ(Native::AspectRatioTypeFor(1600, 1000, false), DeviceAspectRatioType::Normal);
}

TEST(GrowToolNative, RemoteConfigurationKeepsItsTypes) {
  const EventProperties configs = Native::ParseRemoteConfigs(R"({"a": "text", "b": true, "c": 3, "d": 2.5})");
  // std::get throws when the variant holds another type, so each of these lines checks the type
  // along with the value. A whole JSON number arrives as int64_t and one with a fraction as
  // double.
  EXPECT_EQ(std::get<std::string>(configs.At("a")), "text");
  EXPECT_EQ(std::get<bool>(configs.At("b")), true);
  EXPECT_EQ(std::get<int64_t>(configs.At("c")), 3);
  EXPECT_EQ(std::get<double>(configs.At("d")), 2.5);
  // Text that is no object, or no JSON at all, gives an empty map and does not throw, unlike the
  // parsers of Service above.
  EXPECT_TRUE(Native::ParseRemoteConfigs("[1, 2]").empty());
  EXPECT_TRUE(Native::ParseRemoteConfigs("{broken").empty());
}

/// Notes the pages that the growth tool opens, with all that it tells the host of each.
class PageNotingHost : public DesktopHost {
 public:
  void OpenWebView(const std::string& url, const std::string& willAppear, const std::string& didDisappear,
                   bool showCloseButton, bool parentalLocked, bool fullScreen) override {
    // The three flags are printed as digits in the order close button, parental lock, full screen.
    // "011" thus means no close button, locked, full screen.
    Opened.Add(fmt::format("{} {} {} {:d}{:d}{:d}", url, willAppear, didDisappear, showCloseButton, parentalLocked,
                           fullScreen));
  }
  List<std::string> Opened;
};

TEST(GrowToolNative, EachPageOpensInTheViewOfItsKindOnOlderAndNewerHosts) {
  const Ref<Native> native = GameObject::Create()->AddComponent<Native>();
  // Only page "a" differs between the two systems: 011 on "18" becomes 101 on "19", so it gains
  // the close button and loses the parental lock. Pages "b" and "c" must keep their flags on both.
  const struct {
    const char* osVersion;
    List<std::string> opened;
  } cases[] = {{"18",
                {"a InvokeOnPromoWebViewWillAppear InvokeOnPromoWebViewDidDisappear 011",
                 "b InvokeOnParentsWebViewWillAppear InvokeOnParentsWebViewDidDisappear 111",
                 "c InvokeOnWebViewWillAppear InvokeOnWebViewDidDisappear 011"}},
               {"19",
                {"a InvokeOnPromoWebViewWillAppear InvokeOnPromoWebViewDidDisappear 101",
                 "b InvokeOnParentsWebViewWillAppear InvokeOnParentsWebViewDidDisappear 111",
                 "c InvokeOnWebViewWillAppear InvokeOnWebViewDidDisappear 011"}}};
  for (const auto& [osVersion, opened] : cases) {
    auto host = std::make_unique<PageNotingHost>();
    host->Overrides["getOSVersion"] = osVersion;
    // Install takes over the host, so the reference is taken before the move. It stays good only
    // as long as this host remains installed.
    PageNotingHost& noted = *host;
    Host::Install(std::move(host));
    native->OpenWebView("a");
    // The expected middle digit for "b" is 1 on both systems although false is passed here, so
    // this argument does not switch off the host's parental lock.
    native->OpenParentsWebView("b", false);
    native->OpenNativeWebView("c");
    EXPECT_EQ(noted.Opened, opened) << osVersion;
  }
  // The noting host is dropped here so that later tests do not run on it; the recorded pages can
  // no longer be read after this.
  Host::Install(nullptr);
  DestroyImmediate(native->GetObject());
}

/// A product whose analytics mode the test chooses, with the desktop host and its local services.
class GrowTool : public testing::Test {
 protected:
  // Has to run before a test touches Controller or Facade, because the product resource carries
  // the analytics mode they work with. The text goes through fmt::format, so doubled braces stand
  // for single ones and the two plain pairs take analyticsMode and promoMode.
  void UseProduct(const std::string& analyticsMode, const std::string& promoMode = "Local") {
    test::AddResource("PlatformSettingsMultiplexer", fmt::format(R"(
PlatformSettingsMultiplexer: {{settingsTemplates: [./None, ./GooglePlay]}}
children:
  - {{name: None, PlatformSettingsPrefab: {{Platform: None}}}}
  - name: GooglePlay
    PlatformSettingsPrefab: {{Platform: GooglePlay}}
    GooglePlayProductInfo:
      ConfigurationId: testworld
      Identifier: com.kivovorn.dollhouse
      ParentsUrl: https://kivo-dollhouse.invalid/for-parents/
      MixpanelMode: {}
      CrossPromoAPI: {}
      SettingsEnabled: true
      Settings: [{{Key: music_enabled, Type: Toggle, DefaultValue: "true"}}]
)",
                                                                 analyticsMode, promoMode));
    Application::SetPlaying(true);
  }

  /// What reached the host's analytics file, one event a line.
  static List<nlohmann::json> Events() {
    List<nlohmann::json> events;
    const std::optional<std::string> text = Files::Read(DesktopHost::AnalyticsFile());
    // A missing file counts as no events, so a test can check for silence with the same function.
    if (!text) return events;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
      // Parsing an empty text would throw, so blank lines are passed over.
      if (!line.empty()) events.Add(nlohmann::json::parse(line));
    }
    return events;
  }

  // The cast to a reference throws std::bad_cast if another kind of host is installed, so a wrong
  // setup fails at once.
  static DesktopHost& Desktop() { return dynamic_cast<DesktopHost&>(Host::Get()); }
};

TEST_F(GrowTool, StartsOnceAndCountsTheLaunch) {
  UseProduct("Debug");
  Controller* controller = Controller::Instance();
  ASSERT_NE(controller, nullptr);
  // The second call must change nothing: the launch count stays at 1 and a single event is
  // written.
  Facade::OnApplicationStart();
  Facade::OnApplicationStart();
  EXPECT_EQ(controller->State, ControllerState::Started);
  EXPECT_EQ(kivo::Settings::GetInt(Controller::kLaunchCountKey), 1);
  const List<nlohmann::json> events = Events();
  ASSERT_EQ(events.Count(), 1);
  EXPECT_EQ(events[0]["event"], "App Started");
  EXPECT_EQ(events[0]["properties"]["count"], 1);
  // The device's facts and the distinct id were handed over before the first event.
  EXPECT_EQ(events[0]["super"]["App Id"], "com.kivovorn.dollhouse");
  // The distinct id is the device's Android id, which ties the events to the device and not to a
  // single launch.
  EXPECT_EQ(Desktop().getDistinctID(), Desktop().getAndroidId());
}

TEST_F(GrowTool, RegistersTheProductsOwnSettings) {
  UseProduct("Debug");
  // The static list may already hold entries, so it is emptied to make sure the text shows what
  // RegisterSettings alone adds. The fixture does not clear it, hence the second call at the end.
  AndroidSettings::Clear();
  Controller::Instance()->RegisterSettings();
  EXPECT_EQ(AndroidSettings::GetSettingsString(), R"([{"Name":"music_enabled","Type":1,"DefaultValue":true}])");
  AndroidSettings::Clear();
}

TEST_F(GrowTool, TheDevicesFactsGoUnderTheNamesEachReceiverKnows) {
  UseProduct("Debug");
  Controller* controller = Controller::Instance();
  const EventProperties& info = Facade::DeviceInfo();
  using Kind = nlohmann::ordered_json::value_t;
  // The service's request, in its order, each value as the device info has it under the same name.
  const struct {
    const char* key;
    // Null where the value has no direct counterpart to compare with; the loop then checks only
    // name and kind. The features, for example, are an object in the request but a JSON text in
    // the device info.
    const char* in_info;
    Kind kind;
  } sent[] = {{"total_memory", "TotalMemory", Kind::number_unsigned},
              {"bundle_id", "BundleId", Kind::string},
              {"bundle_version", "BundleVersion", Kind::string},
              {"bundle_version_code", "BundleVersionCode", Kind::string},
              {"apps", nullptr, Kind::string},
              {"internet_connection_type", "InternetConnectionType", Kind::string},
              {"language", "Language", Kind::string},
              {"locale", "Locale", Kind::string},
              {"operating_system", "OperatingSystem", Kind::string},
              {"operating_system_version", "OperatingSystemVersion", Kind::string},
              {"platform", "Platform", Kind::string},
              {"platform_features", nullptr, Kind::object},
              {"region", "Region", Kind::string},
              {"screen_density", "ScreenDensity", Kind::number_float},
              {"screen_orientation", "ScreenOrientation", Kind::string},
              {"screen_height", "ScreenHeight", Kind::number_unsigned},
              {"screen_width", "ScreenWidth", Kind::number_unsigned},
              {"screen_adjusted_height", "ScreenAdjustedHeight", Kind::number_unsigned},
              {"screen_adjusted_width", "ScreenAdjustedWidth", Kind::number_unsigned},
              {"time_zone", "TimeZone", Kind::string},
              {"url_scheme", "UrlScheme", Kind::string},
              {"vendor_id", "VendorId", Kind::string},
              {"company_name", nullptr, Kind::string},
              {"kivogrowtool_sdk_version", "KivogrowtoolSdkVersion", Kind::string},
              {"android_device_architecture", "AndroidDeviceArchitecture", Kind::string}};
  // The ordered variant of the JSON type keeps the keys as they stand in the text. The plain one
  // would sort them, and the check of the order below would mean nothing.
  const nlohmann::ordered_json body = nlohmann::ordered_json::parse(controller->Service().PromoRequestBody());
  // The loop advances one iterator beside the table, so differing sizes must end the test before
  // it runs past the end.
  ASSERT_EQ(body.size(), std::size(sent));
  auto entry = body.items().begin();
  for (const auto& [key, in_info, kind] : sent) {
    EXPECT_EQ(entry.key(), key);
    // The kind is checked on its own because nlohmann compares numbers by value across its integer
    // and floating kinds; an integer 2 would equal 2.0.
    EXPECT_EQ(entry.value().type(), kind) << key;
    if (in_info) {
      nlohmann::ordered_json same;
      // The device info holds variants, so the value is first turned into JSON to make both sides
      // comparable.
      std::visit([&](const auto& value) { same = value; }, info.At(in_info));
      EXPECT_EQ(entry.value(), same) << key;
    }
    ++entry;
  }
  EXPECT_EQ(body["bundle_id"], "com.kivovorn.dollhouse");
  EXPECT_EQ(body["platform"], "GooglePlay");
  EXPECT_EQ(body["operating_system"], "Android");
  // The app list travels as a JSON text inside the JSON, so an empty list is the string "[]" and
  // not an array.
  EXPECT_EQ(body["apps"], "[]");
  EXPECT_EQ(body["company_name"], "Kivo Vorn");
  EXPECT_EQ(body["kivogrowtool_sdk_version"], "2.2.5");
  EXPECT_EQ(body["screen_width"], Screen::Width());
  // The feature names have passed through the underscore conversion, spaces and all, and the
  // values are the texts "false", not booleans.
  EXPECT_EQ(body["platform_features"], nlohmann::ordered_json::parse(R"({"accelerometer": "false", "gyroscope": "false",
                "location _service": "false", "vibration": "false", "has _camera": "false"})"));

  // The device info holds the same facts and a few of its own, under the getters' names.
  EXPECT_EQ(info.Count(), 28);
  EXPECT_EQ(std::get<List<std::string>>(info.At("PreferredLanguages")), List<std::string>{body["locale"]});
  // Here the same features keep their original names and are packed into one text, so a change to
  // the names has to be followed in both forms.
  EXPECT_EQ(std::get<std::string>(info.At("PlatformFeatures")),
            R"({"Accelerometer":"false","Gyroscope":"false","Location Service":"false","Vibration":"false",)"
            R"("Has Camera":"false"})");
  EXPECT_EQ(std::get<std::string>(info.At("SafeAreaInsets")), R"({"top":0,"left":0,"bottom":0,"right":0})");
  // The desktop's safe area is the whole screen with no insets, so the rectangle must follow
  // whatever size Screen reports.
  EXPECT_EQ(std::get<std::string>(info.At("SafeAreaRect")),
            fmt::format(R"({{"x":0,"y":0,"width":{},"height":{}}})", Screen::Width(), Screen::Height()));
  EXPECT_EQ(std::get<std::string>(info.At("AspectRatioType")), EnumName(controller->Native().AspectRatioType()));
  EXPECT_EQ(info.At("AndroidBoard"), AnalyticsValue(controller->Native().AndroidBoard()));

  // The analytics host's own names, in its order, with the device's features between.
  const struct {
    const char* key;
    // Null where the device info has no entry to compare with. The name and one of the features
    // are checked after the loop; for the other features only the key and its place are checked.
    const char* in_info;
  } super[] = {{"App Name", nullptr},
               {"App Id", "BundleId"},
               {"Url Scheme", "BundleId"},
               {"Internet Connection Type", "InternetConnectionType"},
               {"Language Code", "Language"},
               {"Locale", "Locale"},
               {"Platform", "Platform"},
               {"Device Country Code", "Region"},
               {"Accelerometer", nullptr},
               {"Gyroscope", nullptr},
               {"Location Service", nullptr},
               {"Vibration", nullptr},
               {"Has Camera", nullptr},
               {"Screen Density", "ScreenDensity"},
               {"Screen Orientation", "ScreenOrientation"},
               {"Screen Height px", "ScreenHeight"},
               {"Screen Width px", "ScreenWidth"},
               {"Timezone", "TimeZone"},
               {"Bundle Version", "BundleVersion"},
               {"Bundle Version Code", "BundleVersionCode"},
               {"X-Promo SDK Version", "KivogrowtoolSdkVersion"}};
  // The properties are walked in the order in which the container yields them, so setting one
  // earlier or later in Analytics breaks the comparison. "Url Scheme" is expected to hold the
  // bundle id, not the device info's UrlScheme.
  const EventProperties& properties = controller->Analytics().MixpanelProperties();
  ASSERT_EQ(properties.Count(), static_cast<int>(std::size(super)));
  auto property = properties.begin();
  for (const auto& [key, in_info] : super) {
    EXPECT_EQ(property->first, key);
    if (in_info) EXPECT_EQ(property->second, info.At(in_info)) << key;
    ++property;
  }
  EXPECT_EQ(properties.At("App Name"), AnalyticsValue(controller->Native().AnalyticsName()));
  EXPECT_EQ(properties.At("Has Camera"), AnalyticsValue(std::string("false")));
}

TEST_F(GrowTool, ADamagedDeviceIdOrLocaleStillStarts) {
  // One flipped byte makes the stored id no text at all; the environment can hold any bytes too.
  Files::Write(Paths::Data() / "device_id",
               "5e0d1c\xe9"
               "a7b9c3f40a2d6e81b5c9f3a7d20");
  // The literals are split because a hex escape swallows all hex digits that follow it: joined,
  // the \xff and the D and E of "DE" would be read as one number.
  setenv("LANGUAGE",
         "d\xfe"
         "_\xff"
         "DE.UTF-8",
         1);
  setenv("TZ", "Europe/\xc3", 1);
  // The warning is announced before the calls that can log it, since the damaged id is met while
  // the tool starts.
  test::ExpectLog("device id");
  UseProduct("Debug");
  Facade::OnApplicationStart();
  // The environment belongs to the whole process. It is put in order before the first ASSERT,
  // which could leave the test early and pass the broken values on to other tests.
  unsetenv("TZ");
  setenv("LANGUAGE", "en", 1);
  const List<nlohmann::json> events = Events();
  ASSERT_EQ(events.Count(), 1);
  EXPECT_EQ(events[0]["event"], "App Started");
  const std::string id = Desktop().getDeviceId();
  // A new id of 32 lowercase hex digits replaces the damaged one. It is also written back, so the
  // next start finds the same id, and the first event already carries it.
  EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(Files::Read(Paths::Data() / "device_id"), id);
  EXPECT_EQ(events[0]["distinct_id"], id);
}

TEST_F(GrowTool, AHideBeforeAnyStartLeavesTheToolUnstarted) {
  UseProduct("Debug");
  // Showing and hiding change only the state here. With no start before them, neither the launch
  // count nor an event may appear.
  Facade::HideGUI(true);
  EXPECT_EQ(Controller::Instance()->State, ControllerState::Hidden);
  // With false as the first argument the tiles come without the promotion, which has a state of
  // its own.
  Facade::ShowGUI(false, true);
  EXPECT_EQ(Controller::Instance()->State, ControllerState::SansPromoVisible);
  EXPECT_FALSE(kivo::Settings::HasKey(Controller::kLaunchCountKey));
  EXPECT_TRUE(Events().empty());
}

TEST_F(GrowTool, UnknownAnalyticsSendsNothingAtAll) {
  UseProduct("Unknown");
  Facade::OnApplicationStart();
  // The event follows a start, so the silence comes from the mode and not from a tool that was
  // never started. The empty distinct id shows that the host was not told who the user is either.
  Facade::TrackEvent("Reset", false);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(Desktop().getDistinctID(), "");
}

TEST_F(GrowTool, EventsKeepTheirNamesAndProperties) {
  UseProduct("Debug");
  EventProperties properties;
  properties["Location Name"] = std::string("Home");
  properties["Duration"] = int64_t{12};
  // The last argument decides on the "[In App]-" prefix: true adds it, and false in the next call
  // leaves the name as it is. No start comes before, so these two events are the whole file.
  Facade::TrackEvent("Location Exit", properties, true);
  Facade::TrackEvent("Reset", EventProperties(), false);
  const List<nlohmann::json> events = Events();
  ASSERT_EQ(events.Count(), 2);
  EXPECT_EQ(events[0]["event"], "[In App]-Location Exit");
  EXPECT_EQ(events[0]["properties"], nlohmann::json::parse(R"({"Location Name": "Home", "Duration": 12})"));
  EXPECT_EQ(events[1]["event"], "Reset");
}

TEST_F(GrowTool, TheTilesShowOnlyWhileTheGameShowsThem) {
  UseProduct("Debug");
  Facade::ShowGUI(true, false);
  EXPECT_EQ(Controller::Instance()->State, ControllerState::Visible);
  EXPECT_TRUE(Desktop().TileState().Settings);
  EXPECT_TRUE(Desktop().TileState().Grownups);
  // One call takes down both tiles that were showing, and the promotion tile must not appear
  // either.
  Facade::HideGUI(true);
  EXPECT_FALSE(Desktop().TileState().Settings);
  EXPECT_FALSE(Desktop().TileState().Grownups);
  EXPECT_FALSE(Desktop().TileState().Promo);
}

TEST_F(GrowTool, TheSoundFallsAroundAPageInTwentySteps) {
  UseProduct("Debug");
  Controller* controller = Controller::Instance();
  // This is one of the callback names that the host receives with a page; calling it directly runs
  // the fade without opening one.
  controller->InvokeOnWebViewWillAppear("");
  test::StepSeconds(0.5f);
  // The bounds are loose so that single frames do not matter: after 0.5 s the sound must still be
  // audible, and after 0.5 + 0.6 = 1.1 s it must be practically gone. The way back is given 1.2 s.
  EXPECT_GT(AudioListener::Volume(), 0.1f);
  test::StepSeconds(0.6f);
  EXPECT_LE(AudioListener::Volume(), 0.0001f);
  controller->InvokeOnWebViewDidDisappear("");
  test::StepSeconds(1.2f);
  EXPECT_NEAR(AudioListener::Volume(), 1, 0.01f);
}

TEST_F(GrowTool, AServiceWithNothingToPromoteLeavesTheTileOff) {
  UseProduct("Debug");
  // The local services must be in place before the tiles are shown, because showing them sets off
  // the request.
  LocalServices::Install();
  Facade::ShowGUI(true, false);
  Service& service = Controller::Instance()->Service();
  test::StepSeconds(1);
  // Loaded means only that the request has come to an end. It holds here together with the Error
  // state, so callers have to look at State before using the result.
  ASSERT_TRUE(service.IsLoaded());
  EXPECT_EQ(service.State, ServiceState::Error);
  EXPECT_EQ(service.Timestamp, 0);
  EXPECT_FALSE(Desktop().TileState().Promo);
}

TEST_F(GrowTool, ABrokenAnswerIsAnErrorAndTheTileStaysOff) {
  UseProduct("Debug");
  LocalServices::Install();
  // The fault has to be set between Install and ShowGUI, so that the first answer is already
  // broken.
  LocalServices::SetFault("promo", LocalServices::Fault::Broken);
  Facade::ShowGUI(true, false);
  Service& service = Controller::Instance()->Service();
  test::StepSeconds(1);
  ASSERT_EQ(service.State, ServiceState::Error);
  // Only the fixed beginning of the message is compared. A missing error becomes an empty text,
  // which fails the check without an exception.
  EXPECT_THAT(service.Error.value_or(""), testing::StartsWith("Could not parse config data: "));
  EXPECT_FALSE(Desktop().TileState().Promo);
}

TEST_F(GrowTool, TheSettingsTileOpensTheSettingsOnlyBehindTheSwipeGate) {
  UseProduct("Debug");
  test::AddCamera();
  // The gate and its gesture are built from resources, so bare versions of them have to exist
  // before the tap arrives.
  test::AddResource("ParentalLock", "ParentalLock: {}");
  test::AddResource("TwoFingerGestures", "TwoFingerSwipe: {}");
  test::AddResource("localization", "{}");
  Facade::ShowGUI(true, false);
  // The tap is sent by message name, the way the host reports it, so the name is part of what is
  // tested.
  Host::SendToGame("OnSettingsTap");
  test::Step(2);
  ASSERT_TRUE(ParentalLock::visible);
  EXPECT_FALSE(Desktop().TileState().Enabled) << "the tiles take no taps while the gate shows";
  // The back key closes the gate locked: no settings.
  InputFeed::KeyDown(Key::Escape);
  // The gate needs some time to close; the tiles must take taps again after that.
  test::StepSeconds(0.6f);
  EXPECT_FALSE(ParentalLock::visible);
  EXPECT_FALSE(Desktop().IsSettingsOpen());
  EXPECT_TRUE(Desktop().TileState().Enabled);
  const List<nlohmann::json> events = Events();
  // Guards the index Count() - 2 below, which would be out of range with fewer than two events.
  ASSERT_GE(events.Count(), 2);
  // The click is noted even though the gate stayed locked; the gate's own event follows it and
  // carries the outcome and the place it was opened from.
  EXPECT_EQ(events[events.Count() - 2]["event"], "Settings - Clicks Home Screen Icon");
  EXPECT_EQ(events.back()["event"], "Lock Screen - Impression");
  EXPECT_EQ(events.back()["properties"], nlohmann::json::parse(R"({"unlocks": "no", "context": "settings"})"));
}

}  // namespace
}  // namespace kivo::KivoGrowTool
