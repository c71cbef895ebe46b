/*
 * Fetches a promotion with two POST requests, one after the other: the list of apps, then the
 * promotion itself, whose request carries that list and facts about the device. LoadAsync runs
 * both steps; each stores its parsed answer in ConfigData or PromoData, or else sets Error and
 * State, which LoadAsync reads to decide whether to go on. The addresses depend on the
 * controller's mode, and without one the load ends in an error. Keys are spelled with underscores
 * on the way out, and one table of promotion keys serves both parsing and analytics.
 */
#include "analytics/growtool/service.h"

#include <cctype>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/platform/platform.h"
#include "engine/base/enum_name.h"
#include "engine/base/json_text.h"
#include "engine/data/field_pairs.h"
#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/scene/time.h"
#include "engine/storage/settings.h"
#include "engine/web/web_request.h"
#include "host/services/service_settings.h"

namespace kivo {

REGISTER_COMPONENT(KivoGrowTool::Service, Behaviour);
REGISTER_MADE_BY_CODE(KivoGrowTool::Service);
REGISTER_COMPONENT(KivoGrowTool::ServiceOptions, Behaviour, Mode);
REGISTER_STATE(KivoGrowTool::Service, State, Timestamp);

}  // namespace kivo

namespace kivo::KivoGrowTool {

namespace {

constexpr const char* kConfigPath = "/api/appList";
constexpr const char* kPromoPath = "/api/titleTile";
constexpr const char* kStreamingAssetsPlaceholder = "%streamingAssetsPath%";

const HttpHeaders kJsonHeaders{{"content-type", "application/json"}};

std::string Underscored(std::string_view name) { return ServiceUtils::PascalToUnderscoreCase(name); }

// A promotion's members as the service names them.
constexpr std::tuple kPromoKeys{
    std::pair{"image_url", &ServicePromoData::ImageUrl}, std::pair{"page_url", &ServicePromoData::PageUrl},
    std::pair{"campaign_id", &ServicePromoData::CampaignId},
    std::pair{"campaign_name", &ServicePromoData::CampaignName}, std::pair{"promo_id", &ServicePromoData::PromoId}};

}  // namespace

// Takes the last entry of History, now "2.2.5", so a new version has to be appended at the end.
// Both request bodies send this text.
std::string Version::Current() {
  const std::array<int, 3>& last = History.back();
  return fmt::format("{}.{}.{}", last[0], last[1], last[2]);
}

// Each capital is split off by itself, so "BundleId" gives "bundle_id" but "SDKName" would give
// "s_d_k_name". Text already in lower case with underscores passes unchanged, which lets keys such
// as "kivogrowtool_sdk_version" go through it too.
std::string ServiceUtils::PascalToUnderscoreCase(std::string_view words) {
  std::string result;
  for (size_t i = 0; i < words.size(); ++i) {
    // The character functions accept no negative values, so a byte above 127 has to be made
    // unsigned first.
    const unsigned char c = static_cast<unsigned char>(words[i]);
    if (i > 0 && std::isupper(c)) result += '_';
    result += static_cast<char>(std::tolower(c));
  }
  return result;
}

std::string ServiceUtils::SingleWordToPascalCase(std::string_view word) {
  if (word.empty()) return {};
  std::string result(word);
  result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
  return result;
}

std::string ServiceUtils::UnderscoreWordsToPascalCase(std::string_view text) {
  std::string result;
  size_t start = 0;
  // The bound includes the size itself, and the step past the last word ends the loop. Empty
  // pieces add nothing: "promo__id_" gives "PromoId".
  while (start <= text.size()) {
    const size_t end = std::min(text.find('_', start), text.size());
    if (end > start) result += SingleWordToPascalCase(text.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

// A stored address wins; without one, the local mode uses the same CrossPromotion address as the
// other modes.
std::string ServiceDebug::BaseUrl() {
  if (kivo::Settings::HasKey(kBaseUrlKey)) return kivo::Settings::GetString(kBaseUrlKey);
  return ServiceSettings::Current().CrossPromotion;
}

void ServiceDebug::SetBaseUrl(const std::string& url) { kivo::Settings::SetString(kBaseUrlKey, url); }

KivoGrowTool::ServiceMode Service::Mode() const {
  Controller* controller = Controller::Instance();
  return controller ? controller->ServiceMode() : KivoGrowTool::ServiceMode::Unknown;
}

std::optional<std::string> Service::BaseUrl() const {
  switch (Mode()) {
    case KivoGrowTool::ServiceMode::Local: return ServiceDebug::BaseUrl();
    case KivoGrowTool::ServiceMode::Debug:
    case KivoGrowTool::ServiceMode::Release:
      // One address for both: the settings file names the service that this build talks to.
      return ServiceSettings::Current().CrossPromotion;
    case KivoGrowTool::ServiceMode::Unknown: break;
  }
  return std::nullopt;
}

std::optional<std::string> Service::ConfigUrl() const {
  const std::optional<std::string> base = BaseUrl();
  return base ? std::optional(*base + kConfigPath) : std::nullopt;
}

std::optional<std::string> Service::PromoUrl() const {
  const std::optional<std::string> base = BaseUrl();
  return base ? std::optional(*base + kPromoPath) : std::nullopt;
}

std::string Service::StreamingAssetsPath() { return Resources::Folder().string(); }

// A load that has completed or failed is not repeated until Clear puts State back to Unknown.
void Service::Load() {
  if (State == ServiceState::Unknown) StartRoutine(LoadAsync());
}

void Service::Clear() {
  // A request in flight is abandoned with its routine, and its answer never read.
  StopAllRoutines();
  Timestamp = 0;
  ConfigData.reset();
  PromoData.reset();
  Error.reset();
  State = ServiceState::Unknown;
}

Routine Service::LoadAsync() {
  // The controller may not have its mode yet, so it gets one frame. If the mode is still unknown
  // after that, ConfigUrl is empty and the load fails with "no address".
  if (Mode() == KivoGrowTool::ServiceMode::Unknown) co_await NextFrame();
  State = ServiceState::Loading;
  Timestamp = 0;
  co_await LoadConfigDataAsync();
  // The promotion comes second because its request body holds the apps from ConfigData. A step
  // tells of failure through State alone, and success leaves it at Loading.
  if (State != ServiceState::Error) co_await LoadPromoDataAsync();
  if (State == ServiceState::Error) {
    Timestamp = 0;
    OnError(this);
    co_return;
  }
  State = ServiceState::Complete;
  // Set only on success, and before OnComplete, so that listeners already find the time of the
  // load; a failed load leaves 0.
  Timestamp = Time::Real();
  OnComplete(this);
}

// Lists one header per line between braces. The block ends with its own line break and the format
// adds another, so an empty line stands before the arrow. The caller passes the arrow because the
// two requests spell it differently.
std::string Service::FailureText(const char* what, const char* arrow, const HttpResponse& response) {
  std::string headers = "{\n";
  for (const auto& [name, value] : response.Headers) headers += fmt::format("\t{} = {}\n", name, value);
  headers += "}\n";
  return fmt::format("Could not download {} data.\n-> Response Header: {}\n{} {}", what, headers, arrow,
                     response.Error);
}

std::string Service::ConfigRequestBody() {
  nlohmann::ordered_json body;
  body[Underscored("platform")] = EnumName(KivoPlatform::kActivePlatform);
  body[Underscored("kivogrowtool_sdk_version")] = Version::Current();
  return JsonText(body);
}

ServiceConfigData Service::ParseConfigData(const std::string& text) { return ServiceConfigData{AppsFromJson(text)}; }

// Success only fills ConfigData; LoadAsync alone moves State to Complete. A missing address, a
// failed request and an unreadable answer each set both Error and State.
Routine Service::LoadConfigDataAsync() {
  const std::optional<std::string> url = ConfigUrl();
  if (!url) {
    Error = "Could not download config data.\n-> Response Header: {\n}\n->Actual Error: no address";
    State = ServiceState::Error;
    co_return;
  }
  WebRequest request = WebRequest::Post(*url, ConfigRequestBody(), kJsonHeaders);
  while (!request.IsDone()) co_await NextFrame();
  if (request.Failed()) {
    Error = FailureText("config", "->Actual Error:", request.Response());
    State = ServiceState::Error;
    co_return;
  }
  try {
    ConfigData = std::make_shared<ServiceConfigData>(ParseConfigData(request.Text()));
  } catch (const std::exception& failure) {
    ConfigData.reset();
    Error = fmt::format("Could not parse config data: {}", failure.what());
    State = ServiceState::Error;
  }
}

// Builds the body from pairs of a name and something to call with Native, either a getter or one
// of the lambdas above the table. The table's order is the order of the keys, since the JSON
// object keeps insertion order. Without ConfigData an empty list of apps is sent. A new fact needs
// only its getter's name here: AndroidDeviceArchitecture goes out as
// "android_device_architecture".
std::string Service::PromoRequestBody() const {
  // The service reads the apps as JSON inside a text, and the features as an object of their own.
  const auto apps = [&](const Native&) { return AppsToJson(ConfigData ? ConfigData->Apps : List<App>{}); };
  const auto features = [](const Native& native) {
    nlohmann::ordered_json features = nlohmann::ordered_json::object();
    for (const auto& [name, value] : native.PlatformFeatures()) features[Underscored(name)] = value;
    return features;
  };
  const auto company = [](const Native&) { return std::string(CompanyNameKivoVorn); };
  const auto sdk = [](const Native&) { return Version::Current(); };
  // The device's facts under their getters' names, as the service spells them, and what goes with them in its place.
  const auto facts = std::tuple_cat(
      NAMED_FIELDS(Native, TotalMemory, BundleId, BundleVersion, BundleVersionCode),
      std::make_tuple(std::pair{"Apps", apps}),
      NAMED_FIELDS(Native, InternetConnectionType, Language, Locale, OperatingSystem, OperatingSystemVersion, Platform),
      std::make_tuple(std::pair{"PlatformFeatures", features}),
      NAMED_FIELDS(Native, Region, ScreenDensity, ScreenOrientation, ScreenHeight, ScreenWidth, ScreenAdjustedHeight,
                   ScreenAdjustedWidth, TimeZone, UrlScheme, VendorId),
      std::tuple{std::pair{"CompanyName", company}, std::pair{"kivogrowtool_sdk_version", sdk}},
      NAMED_FIELDS(Native, AndroidDeviceArchitecture));
  const Native& native = Controller::Instance()->Native();
  nlohmann::ordered_json body;
  // std::invoke calls member functions and lambdas alike, which is why the lambdas take a Native
  // even where they ignore it.
  ForEachEntry(facts, [&](const auto& fact) { body[Underscored(fact.first)] = std::invoke(fact.second, native); });
  return JsonText(body);
}

std::string Service::WithStreamingAssets(std::string url) {
  const std::string folder = StreamingAssetsPath();
  const std::string_view placeholder = kStreamingAssetsPlaceholder;
  // The search goes on behind the inserted folder, so a folder containing the placeholder could
  // not keep the loop running. With the folder "/data", "%streamingAssetsPath%/a.png" becomes
  // "/data/a.png" and the search resumes at 5.
  for (size_t at = url.find(placeholder); at != std::string::npos; at = url.find(placeholder, at + folder.size())) {
    url.replace(at, placeholder.size(), folder);
  }
  return url;
}

ServicePromoData Service::ParsePromoData(const std::string& text) {
  const nlohmann::json json = nlohmann::json::parse(text);
  if (!json.is_object()) throw std::runtime_error("the promotion is no JSON object");
  // An absent key and a null both count as no value, but any other type raises: a campaign_id of
  // 12 gives "campaign_id" is no text.
  const auto optional_text = [&](const char* key) -> std::optional<std::string> {
    if (!json.contains(key) || json[key].is_null()) return std::nullopt;
    if (!json[key].is_string()) throw std::runtime_error(fmt::format("\"{}\" is no text", key));
    return json[key].get<std::string>();
  };
  ServicePromoData data;
  ForEachEntry(kPromoKeys, [&](const auto& member) {
    const auto& [key, field] = member;
    std::optional<std::string> value = optional_text(key);
    // The member's type decides whether a value is required: a plain string must be there and has
    // its placeholder replaced, an optional one may stay empty and is taken as it came. A member
    // added to kPromoKeys follows the same rule.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(data.*field)>, std::string>) {
      // Both addresses are needed, for the picture and for the page.
      if (!value) throw std::runtime_error(fmt::format("\"{}\" is missing", key));
      data.*field = WithStreamingAssets(*value);
    } else {
      data.*field = std::move(value);
    }
  });
  return data;
}

Routine Service::LoadPromoDataAsync() {
  // Has to come before the body is built, which sends these apps with what the host knows of their
  // being installed.
  if (ConfigData) ConfigData->Apps = Controller::Instance()->Native().CheckAppsAvailability(ConfigData->Apps);
  const std::optional<std::string> url = PromoUrl();
  if (!url) {
    Error = "Could not download promo data.\n-> Response Header: {\n}\n-> Actual Error: no address";
    State = ServiceState::Error;
    co_return;
  }
  // An address exists only when a controller gave a mode, so PromoRequestBody, which needs the
  // controller, is called after that check.
  WebRequest request = WebRequest::Post(*url, PromoRequestBody(), kJsonHeaders);
  while (!request.IsDone()) co_await NextFrame();
  if (request.Failed()) {
    Error = FailureText("promo", "-> Actual Error:", request.Response());
    State = ServiceState::Error;
    co_return;
  }
  try {
    PromoData = std::make_shared<ServicePromoData>(ParsePromoData(request.Text()));
  } catch (const std::exception& failure) {
    PromoData.reset();
    Error = fmt::format("Could not parse promo data: {}", failure.what());
    State = ServiceState::Error;
  }
}

// Uses the table that ParsePromoData reads with, so analytics sees the same five keys as the
// service.
EventProperties Service::PromoDataAsProperties(const ServicePromoData& data) {
  EventProperties properties;
  // The analytics host takes texts, so a missing value becomes an empty one.
  ForEachEntry(kPromoKeys, [&](const auto& member) {
    // Wrapping the member in an optional lets plain and optional strings share this one line.
    properties[member.first] = std::optional<std::string>(data.*member.second).value_or("");
  });
  return properties;
}

}  // namespace kivo::KivoGrowTool
