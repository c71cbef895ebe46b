/*
 * Carries the tool's requests to Host and turns the host's answers into the game's own types. The
 * device getters keep nothing and ask again at each call; screen sizes come from Screen instead.
 * Pages go through Display together with the names of controller methods, which is how the host
 * reports back. Tile methods also keep visibility flags, while apps, event properties and remote
 * configuration cross as JSON text. The product and the promotion are reached through
 * Controller::Instance(), which may be null and is tested each time.
 */
#include "analytics/growtool/native.h"

#include <nlohmann/json.hpp>

#include "analytics/growtool/controller.h"
#include "analytics/growtool/service.h"
#include "core/platform/product_info.h"
#include "engine/base/enum_name.h"
#include "engine/base/json_fields.h"
#include "engine/base/json_text.h"
#include "engine/base/strings.h"
#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/input/screen.h"
#include "frontend/gates/parental_lock.h"
#include "host/host.h"

namespace kivo {

REGISTER_COMPONENT(KivoGrowTool::Native, Behaviour);
REGISTER_MADE_BY_CODE(KivoGrowTool::Native);
REGISTER_STATE(KivoGrowTool::Native, isWebViewVisible, isPromoWebViewVisible, isParentsWebViewVisible,
               isSettingsTileVisible, isParentsTileVisible, isPromoTileVisible);

}  // namespace kivo

namespace kivo::KivoGrowTool {

namespace {

/// The last entry of the tool's version history, and the host's target level.
constexpr const char* kSdkVersion = "2.2.5";
// Used as the second half of the version pair that ShowSettings sends.
constexpr int kTargetSdkVersion = 28;
/// The engine's own version, as the analytics service is told it.
constexpr const char* kEngineVersionText = "1.0.0";
// ShowSettings keeps what follows this marker in the parents address.
constexpr const char* kParentsPathMarker = "for-parents/";

// The enumerators' names are the reported values, since ScreenOrientation passes them through
// EnumName; renaming one changes what is sent.
enum class ScreenOrientationName { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3 };

const std::string kEmpty;

}  // namespace

// The ordered JSON type keeps each app's keys in the order of App::kKeys rather than sorting them.
// An empty list still gives an array.
std::string AppsToJson(const List<App>& apps) {
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (const App& app : apps) json.push_back(FieldsToJson<nlohmann::ordered_json>(app, App::kKeys));
  return JsonText(json);
}

// Throws on text that is not JSON, on anything but an array and on an entry that is not an object,
// so one bad entry loses the whole list. The message quotes at most 80 characters of the text.
List<App> AppsFromJson(const std::string& text) {
  const nlohmann::json json = nlohmann::json::parse(text);
  if (!json.is_array()) Raise("The apps are no JSON array: {}", text.substr(0, 80));
  List<App> apps;
  for (const nlohmann::json& entry : json) {
    if (!entry.is_object()) Raise("An app is no JSON object");
    // What is missing or of another type stays as it was.
    FieldsFromJson(entry, apps.emplace_back(), App::kKeys,
                   []<class Value>(const char*, const nlohmann::json* found, Value& value) {
                     // A bool field accepts only a JSON boolean, and a field of any other type
                     // only a string; the text "true" for a bool is ignored. A field of a third
                     // type would need its own test here.
                     if (found && (std::is_same_v<Value, bool> ? found->is_boolean() : found->is_string()))
                       value = found->get<Value>();
                     return true;
                   });
  }
  return apps;
}

// Device and app.

std::string Native::VendorId() const { return Host::Get().getAndroidId(); }
std::string Native::BundleId() const { return Host::Get().getAppBundleId(); }
std::string Native::Language() const { return Host::Get().getLanguage(); }
std::string Native::Region() const { return Host::Get().getCountry(); }
std::string Native::TimeZone() const { return Host::Get().getTimeZone(); }
std::string Native::BundleVersion() const { return Host::Get().getAppVersionName(); }
// The code is a number on the host and is sent as text, like the system version below.
std::string Native::BundleVersionCode() const { return std::to_string(Host::Get().getAppVersionCode()); }
std::string Native::OperatingSystemVersion() const { return std::to_string(Host::Get().getOSVersion()); }
int64_t Native::TotalMemory() const { return Host::Get().totalMemory(); }
int64_t Native::AvailableMemory() const { return Host::Get().availableMemory(); }
std::string Native::LowMemory() const { return Host::Get().isLowMemory() ? "true" : "false"; }
bool Native::HasCamera() const { return Host::Get().hasCamera(); }
bool Native::HasFrontCamera() const { return Host::Get().hasFrontCamera(); }
bool Native::HasRearCamera() const { return Host::Get().hasRearCamera(); }
std::string Native::DisplayName() const { return Host::Get().getAppDisplayName(); }
std::string Native::Manufacturer() const { return Host::Get().getManufacturer(); }
std::string Native::Brand() const { return Host::Get().getBrand(); }
std::string Native::AndroidDeviceArchitecture() const { return Host::Get().getArchitecture(); }
std::string Native::AndroidBoard() const { return Host::Get().getBoard(); }

// Two known package names become short store names. Another store keeps its package name, and an
// empty optional equals neither literal, so it comes back empty.
std::optional<std::string> Native::AppStoreName() const {
  std::optional<std::string> store = Host::Get().getAppStoreName();
  if (store == "com.amazon.venezia") return "Amazon";
  if (store == "com.android.vending") return "GooglePlay";
  return store;
}

// Sends the list out as JSON and builds a new one from the reply. The argument is not changed, and
// the errors of AppsFromJson reach the caller.
List<App> Native::CheckAppsAvailability(const List<App>& apps) const {
  return AppsFromJson(Host::Get().getInstalledAppsWithPackageNames(AppsToJson(apps)));
}

std::string Native::Platform() const { return EnumName(KivoPlatform::kActivePlatform); }

// Trim serves only the test for a blank name: " Farm " is returned with its spaces, while a name
// of spaces alone falls back to the display name, as does a missing product.
std::string Native::AnalyticsName() const {
  Controller* controller = Controller::Instance();
  const kivo::ProductInfo* product = controller ? controller->ProductInfo() : nullptr;
  if (product && !Trim(product->AnalyticsName).empty()) return product->AnalyticsName;
  return DisplayName();
}

// Any answer other than "DATA" or "WIFI" counts as no connection, so a new kind of connection on
// the host needs its own case here.
std::string Native::InternetConnectionType() const {
  const std::string reach = Host::Get().getConnectivity();
  if (reach == "DATA") return EnumName(ConnectivityType::DATA);
  if (reach == "WIFI") return EnumName(ConnectivityType::WIFI);
  return EnumName(ConnectivityType::NONE);
}

OrderedMap<std::string, std::string> Native::PlatformFeatures() const {
  // A desktop has none of the phone's sensors; whether it has a camera, the host tells.
  constexpr auto kNone = [](const Native&) { return false; };
  // The second members are of two kinds, a lambda taking the object and a pointer to a member
  // function; std::invoke below calls both in the same way.
  constexpr std::tuple kFeatures{std::pair{"Accelerometer", kNone}, std::pair{"Gyroscope", kNone},
                                 std::pair{"Location Service", kNone}, std::pair{"Vibration", kNone},
                                 std::pair{"Has Camera", &Native::HasCamera}};
  OrderedMap<std::string, std::string> features;
  // The fold over the comma operator runs from left to right, so the features are entered in the
  // order of kFeatures.
  std::apply(
      [&](const auto&... feature) {
        ((features[feature.first] = std::invoke(feature.second, *this) ? "true" : "false"), ...);
      },
      kFeatures);
  return features;
}

float Native::ScreenDensity() const { return Screen::Dpi(); }

// The test is strict, so a square window counts as landscape.
std::string Native::ScreenOrientation() const {
  // The window is always landscape.
  return EnumName(Screen::Height() > Screen::Width() ? ScreenOrientationName::Portrait
                                                     : ScreenOrientationName::LandscapeLeft);
}

int Native::ScreenHeight() const { return Screen::Height(); }
int Native::ScreenWidth() const { return Screen::Width(); }
// Covers the whole window from its origin, with nothing cut off at the edges.
Rect Native::SafeAreaRect() const {
  return Rect(0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()));
}

// Divides the short side by the long one, given that portrait matches the sizes. A landscape
// window of 1920 by 1080 gives 0.5625 and is Normal; 2400 by 1080 gives 0.45 and is ExtraWide.
// Exactly 0.5 is still Normal.
DeviceAspectRatioType Native::AspectRatioTypeFor(int width, int height, bool portrait) {
  // Keeps a size of zero out of the division below; such a window counts as Normal.
  if (width <= 0 || height <= 0) return DeviceAspectRatioType::Normal;
  const float ratio = portrait ? static_cast<float>(width) / static_cast<float>(height)
                               : static_cast<float>(height) / static_cast<float>(width);
  if (ratio >= 0.5f) return DeviceAspectRatioType::Normal;
  return portrait ? DeviceAspectRatioType::ExtraTall : DeviceAspectRatioType::ExtraWide;
}

// Uses the same height and width test as ScreenOrientation, so the ratio is at most 1 and the two
// answers agree.
DeviceAspectRatioType Native::AspectRatioType() const {
  return AspectRatioTypeFor(ScreenWidth(), ScreenHeight(), ScreenHeight() > ScreenWidth());
}

std::string Native::DeviceModel() const { return Manufacturer() + " " + AndroidBoard(); }
std::string Native::DeviceName() const { return Brand(); }
bool Native::isParentalLockVisible() const { return ParentalLock::visible; }

// Two dots do not make a number, so only the first three characters are parsed: "1.0.0" is cut to
// "1.0" and gives 1. The answer is -1 if the text cannot be read.
float Native::EngineVersion() const {
  // The decimal point is the same in every locale here.
  const std::optional<double> value = ParseNumber(std::string_view(kEngineVersionText).substr(0, 3));
  return value ? static_cast<float>(*value) : -1;
}

// Pages, settings, tiles and movies.

void Native::Display(const WebViewObject& view, const std::string& url) {
  // Unpacks the members listed in kWebViewArguments into the host call after the address. The
  // order of that list must match the host's parameters, as the fields' names play no part in the
  // call.
  std::apply([&](const auto... argument) { Host::Get().OpenWebView(url, view.*argument...); }, kWebViewArguments);
}

void Native::OpenWebView(const std::string& url) {
  // The older web view of the promo page stands behind the lock and has no close button of its own.
  const bool older = Host::Get().getOSVersion() < kModernWebViewVersion;
  // The two names must match methods of Controller letter for letter, since the host sends its
  // messages by name; the compiler does not check them. The same holds for the other pages.
  Display({.willAppear = "InvokeOnPromoWebViewWillAppear",
           .didDisappear = "InvokeOnPromoWebViewDidDisappear",
           .showCloseButton = !older,
           .parentalLocked = older,
           .fullScreen = true},
          url);
}

// The defer flag has no effect here: the page opens at once, with the lock asked for.
void Native::OpenParentsWebView(const std::string& url, bool /*defer*/) {
  // The same in the older web view and the newer one.
  Display({.willAppear = "InvokeOnParentsWebViewWillAppear",
           .didDisappear = "InvokeOnParentsWebViewDidDisappear",
           .showCloseButton = true,
           .parentalLocked = true,
           .fullScreen = true},
          url);
}

void Native::OpenNativeWebView(const std::string& url) {
  // No value is given for the close button, so it keeps the default set in WebViewObject.
  Display({.willAppear = "InvokeOnWebViewWillAppear",
           .didDisappear = "InvokeOnWebViewDidDisappear",
           .parentalLocked = true,
           .fullScreen = true},
          url);
}

void Native::ShowSettings(const std::string& settingsString) {
  Controller* controller = Controller::Instance();
  // The cast gives null both for a missing product and for one that is not an Android product; in
  // either case no settings are shown.
  const auto* product = controller ? dynamic_cast<const AndroidProductInfo*>(controller->ProductInfo()) : nullptr;
  if (!product) return;
  // A mode is passed by its name only when it is not Release, and the analytics mode below follows
  // the same rule.
  const std::string promoMode =
      product->CrossPromoAPI == KivoPlatform::PromoAPIMode::Release ? "" : EnumName(product->CrossPromoAPI);
  const std::string analyticsMode =
      product->MixpanelMode == KivoPlatform::AnalyticsMode::Release ? "" : EnumName(product->MixpanelMode);
  // A MinSdkVersion of 21 gives "21/28".
  const std::string sdk = std::to_string(product->MinSdkVersion) + "/" + std::to_string(kTargetSdkVersion);
  std::string parentsPath;
  const size_t marker = product->ParentsUrl.find(kParentsPathMarker);
  // Keeps the part behind the marker: an address ending in "/for-parents/faq" gives "faq". A
  // marker at the very start, with nothing before it, does not count, and without a marker the
  // path stays empty.
  if (marker != std::string::npos && marker >= 1) {
    parentsPath = product->ParentsUrl.substr(marker + std::string_view(kParentsPathMarker).size());
  }
  Host::Get().ShowSettings(settingsString, kSdkVersion, promoMode, analyticsMode, sdk, parentsPath);
}

void Native::ShowSettingsTile() {
  isSettingsTileVisible = true;
  Host::Get().ToggleSettings(true);
}

void Native::HideSettingsTile() {
  Host::Get().ToggleSettings(false);
  isSettingsTileVisible = false;
}

void Native::ShowParentsTile(bool /*animated*/) {
  isParentsTileVisible = true;
  Host::Get().ToggleGrownups(true);
}

void Native::HideParentsTile(bool /*animated*/) {
  isParentsTileVisible = false;
  Host::Get().ToggleGrownups(false);
}

void Native::ShowPromoTile() {
  isPromoTileVisible = true;
  Controller* controller = Controller::Instance();
  // The image is read at the moment of showing. A tile shown before the promotion's data has
  // arrived gets no image address until this method is called again.
  const ServicePromoData* promo = controller ? controller->Service().PromoData.get() : nullptr;
  Host::Get().TogglePromo(true, promo ? promo->ImageUrl : kEmpty);
}

void Native::HidePromoTile(bool /*animated*/) {
  isPromoTileVisible = false;
  Host::Get().TogglePromo(false, kEmpty);
}

void Native::SetGuiEnabled(bool enabled) { Host::Get().ToggleGuiEnabled(enabled); }

// Newer hosts have a call of their own for the intro. For the others the numbers after the name
// are an opaque white background and a start at 0; the last five flags are streaming asset on,
// close button off, close on touch on, close on finish on and media controls off.
void Native::PlayIntroMovie(const std::string& filename) {
  if (Host::Get().GetSdkLevel() > kHostMovieSdkLevel) return Host::Get().PlayIntroMovie(filename);
  // An old host: on white, a touch skips it, its shape kept.
  Host::Get().PlayMovieAsView(filename, 1, 1, 1, 1, 0, static_cast<int>(VideoAspectMode::AspectFit), true, false, true,
                              true, false);
}

// Leaves out the button, touch, finish and controls flags, so the defaults of the host's
// PlayMovieAsView apply; PlayMovieWithProperties sets them.
void Native::PlayMovie(const std::string& path, Color backgroundColor, float startTime, int aspect,
                       bool isStreamingAsset) {
  Host::Get().PlayMovieAsView(path, backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a,
                              startTime, aspect, isStreamingAsset);
}

void Native::PlayMovieWithProperties(const std::string& path, Color backgroundColor, float startTime, int aspect,
                                     bool isStreamingAsset, bool closeButton, bool closeOnTouch, bool closeOnFinish,
                                     bool showMediaControls) {
  Host::Get().PlayMovieAsView(path, backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a,
                              startTime, aspect, isStreamingAsset, closeButton, closeOnTouch, closeOnFinish,
                              showMediaControls);
}

EventProperties Native::ParseRemoteConfigs(const std::string& text) {
  EventProperties configs;
  // With exceptions switched off, bad text gives a discarded value, which is no object and so ends
  // in the empty result below.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!json.is_object()) return {};
  // Nulls, arrays and nested objects match no branch and are left out, so their keys are absent
  // from the result.
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) {
      configs[key] = value.get<std::string>();
    } else if (value.is_boolean()) {
      configs[key] = value.get<bool>();
    } else if (value.is_number_integer()) {
      // Must be tested before is_number, which is true for integers as well: 3 is stored as an
      // int64_t, while 3.0 goes on to the double branch.
      configs[key] = value.get<int64_t>();
    } else if (value.is_number()) {
      configs[key] = value.get<double>();
    }
  }
  return configs;
}

EventProperties Native::GetRemoteConfigs() {
  // Guards the host call and the conversions, so a failure gives the same empty result as
  // unreadable text and does not reach the game.
  try {
    return ParseRemoteConfigs(Host::Get().GetRemoteConfigs());
  } catch (const std::exception&) {
    return {};
  }
}

// Analytics.

void Native::MixpanelEvent(const std::string& name, const EventProperties* properties) {
  // Null and empty properties are treated alike and use the host's plain call, so no empty JSON
  // object is sent.
  if (!properties || properties->empty()) return Host::Get().trackEvent(name);
  Host::Get().trackEventWithProperties(name, ToCompactJson(*properties));
}

// Mixpanel attaches super properties to the events that follow, so these need not be repeated in
// each MixpanelEvent call.
void Native::SetMixpanelProperties(const EventProperties& properties) {
  Host::Get().registerSuperProperties(ToCompactJson(properties));
}

void Native::SetMixpanelId(const std::string& id) { Host::Get().setDistinctID(id); }
std::string Native::MixpanelId() const { return Host::Get().getDistinctID(); }
void Native::AdjustEvent(const std::string& token) { Host::Get().trackAdjustEvent(token); }

void Native::EnableDebugMode() { Host::Get().enableDebugging(); }
void Native::DisableDebugMode() { Host::Get().disableDebugging(); }
bool Native::IsDebuggingEnabled() const { return Host::Get().isDebuggingEnabled(); }

}  // namespace kivo::KivoGrowTool
