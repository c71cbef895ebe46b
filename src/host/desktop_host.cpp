/*
 * Answers on a desktop what the game asks of a phone: identity, language, memory, versions, remote
 * settings, analytics and the opening of addresses. Most facts pass through Fact or Flag, where an
 * entry in Overrides under the call's name beats the computed value. The device id and the
 * account's token are files in the data folder. register_ posts the id, and PollRegistration has
 * to be called until the request is done; it then stores the token that getToken reads. Remote
 * settings are defaults with a local file laid over them, and analytics events are appended to a
 * file as lines of JSON.
 */
#include "host/desktop_host.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <thread>

#include "engine/base/digest.h"
#include "engine/base/json_fields.h"
#include "engine/base/json_text.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/data/resources.h"
#include "engine/scene/application.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "engine/web/local_routes.h"
#include "engine/web/web_request.h"
#include "host/services/account_request.h"
#include "host/services/promoted_app.h"
#include "host/services/service_settings.h"

namespace kivo {

namespace {

constexpr const char* kDeviceIdFile = "device_id";
constexpr const char* kTokenFile = "server_token";
constexpr const char* kRemoteConfigFile = "remote_config.json";
constexpr const char* kAnalyticsFile = "analytics.jsonl";
constexpr const char* kBundleId = "com.kivovorn.dollhouse";
constexpr const char* kProductSettings = "PlatformSettingsMultiplexer";
constexpr int kDeviceIdBytes = 16;

/// The first version code in the package's product settings; 1 without one.
int PackageVersionCode() {
  const std::optional<Node> settings = Resources::Description(kProductSettings);
  if (!settings) return 1;
  // Searches depth first and takes itself as a parameter, since a lambda cannot call itself by
  // name. 0 means nothing was found here: a VersionCode of 0 or less ends the search of its own
  // map, but the maps and lists around it go on looking.
  const auto find = [](const Node& node, const auto& self) -> long long {
    if (node.IsMap()) {
      for (const Node::Entry& entry : node.Entries()) {
        if (entry.Key == "VersionCode" && entry.Value.IsScalar()) return entry.Value.Integer();
        if (const long long code = self(entry.Value, self); code > 0) return code;
      }
    } else if (node.IsList()) {
      for (const Node& item : node.Items()) {
        if (const long long code = self(item, self); code > 0) return code;
      }
    }
    return 0;
  };
  const long long code = find(*settings, find);
  // The range is checked before the cast, as a code above 2147483647 would not fit an int; such a
  // code counts as 1.
  return code > 0 && code <= std::numeric_limits<int>::max() ? static_cast<int>(code) : 1;
}

/// As the game makes them: hexadecimal digits, two for each byte.
bool IsDeviceId(std::string_view text) {
  // 16 bytes make 32 characters. Capital letters fail the test, so a stored id in upper case
  // counts as damaged and is replaced.
  return text.size() == 2 * kDeviceIdBytes && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

bool WritePrivate(const Path& file, const std::string& text) {
  return static_cast<bool>(Files::Privately(file, [&] { return Files::WriteAtomically(file, text); }));
}

/// One line of the analytics file, under its keys in their order: when, which event with its properties, the
/// properties that go with every event, and whose.
struct AnalyticsLine {
  double time;
  std::string event;
  nlohmann::ordered_json properties;
  nlohmann::ordered_json super;
  std::string distinct_id;

  static constexpr std::tuple kKeys{std::pair{"time", &AnalyticsLine::time}, std::pair{"event", &AnalyticsLine::event},
                                    std::pair{"properties", &AnalyticsLine::properties},
                                    std::pair{"super", &AnalyticsLine::super},
                                    std::pair{"distinct_id", &AnalyticsLine::distinct_id}};
};

/// "en_GB.UTF-8" gives "en" and "GB".
std::pair<std::string, std::string> SystemLocale() {
  // The first variable that names a language wins; unset and empty ones are passed over.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value || std::string_view(value) == "C" || std::string_view(value) == "POSIX") continue;
    std::string text(value);
    // Cuts off the encoding, the variant and the rest of a list: "de_AT@euro" becomes "de_AT", and
    // "de:en" becomes "de".
    text = text.substr(0, text.find_first_of(":.@"));
    const size_t bar = text.find('_');
    // Without a country, as in "de", the second part stays empty rather than being filled with a
    // guess.
    if (bar == std::string::npos) return {ToLower(text), ""};
    return {ToLower(text.substr(0, bar)), text.substr(bar + 1)};
  }
  return {"en", "US"};
}

}  // namespace

// Callers compute the fallback before the lookup, so its work is done even when an override wins:
// getAndroidId calls getDeviceId, which may create and store an id.
std::string DesktopHost::Fact(const std::string& call, std::string fallback) const {
  const auto found = Overrides.find(call);
  if (found == Overrides.end()) return fallback;
  return found->second;
}

// The fallback travels as text, so that it and an override are read alike. Only "true" and "1"
// count as true: an override of "yes" gives false even when the fallback is true.
bool DesktopHost::Flag(const std::string& call, bool fallback) const {
  const std::string value = Fact(call, fallback ? "true" : "false");
  return value == "true" || value == "1";
}

// The world's bridge.

std::optional<std::string> DesktopHost::getToken() {
  // Fact is not used here because it must return a string, while a missing token has to stay
  // distinct from an empty one.
  if (const auto found = Overrides.find("getToken"); found != Overrides.end()) return found->second;
  std::optional<std::string> token = Files::Read(Paths::Data() / kTokenFile);
  // A line break at the end of the file must not become part of the token.
  if (token) *token = std::string(Trim(*token));
  return token;
}

// Tries an override, then a valid stored id, and only then makes a new one. An id that is merely
// missing is replaced without a warning.
std::string DesktopHost::getDeviceId() {
  if (const auto found = Overrides.find("getDeviceId"); found != Overrides.end()) return found->second;
  const Path file = Paths::Data() / kDeviceIdFile;
  const std::optional<std::string> stored = Files::Read(file);
  if (stored && IsDeviceId(Trim(*stored))) return std::string(Trim(*stored));
  // Damaged: another id costs nothing but the account, which the next registration makes again.
  if (stored) Log::Warning("The device id in {} is damaged; a new one is made", kDeviceIdFile);
  const std::string made = RandomHex(kDeviceIdBytes);
  if (!WritePrivate(file, made)) Log::Warning("The device id could not be stored; it lasts for this run only");
  // Later calls in this run find the id here first, so it stays the same even when the file could
  // not be written.
  Overrides["getDeviceId"] = made;
  return made;
}

// One request at a time: while registration_ is set, further calls do nothing. The underscore is
// there because register is a C++ keyword.
void DesktopHost::register_() {
  if (registration_) return;
  const auto body =
      FieldsToJson<nlohmann::ordered_json>(AccountRequest{.deviceId = getDeviceId()}, AccountRequest::kKeys);
  registration_ = WebRequest::Post(ServiceSettings::Current().GameServer + "/accounts", JsonText(body),
                                   {{"Content-Type", "application/json"}});
}

bool DesktopHost::IsRegistering() const { return registration_.has_value(); }

void DesktopHost::PollRegistration() {
  if (!registration_ || !registration_->IsDone()) return;
  // Copied out and cleared before the returns below, so that after a failure, too, register_ can
  // start a new request.
  const WebRequest request = *registration_;
  registration_.reset();
  // Neither the answer nor the token is ever logged: the answer carries it.
  if (request.Failed()) {
    Log::Info("The game's server made no account ({})", request.Response().Status);
    return;
  }
  // Parsing without exceptions turns broken text into a discarded value. That is not an object, so
  // no field is read and the answer ends at the test for an empty token.
  const auto json = nlohmann::json::parse(request.Text(), nullptr, false);
  AccountAnswer answer;
  if (json.is_object()) FieldsFromJson(json, answer, AccountAnswer::kKeys, ReadTextIfAny);
  if (answer.token.empty()) {
    Log::Info("The game's server answered the account request without a token");
    return;
  }
  if (!WritePrivate(Paths::Data() / kTokenFile, answer.token)) {
    Log::Warning("The account's token could not be stored");
  }
}

// Device facts.

std::string DesktopHost::getAndroidId() { return Fact("getAndroidId", getDeviceId()); }
std::string DesktopHost::getAppBundleId() { return Fact("getAppBundleId", kBundleId); }
std::string DesktopHost::getLanguage() { return Fact("getLanguage", SystemLocale().first); }
std::string DesktopHost::getCountry() { return Fact("getCountry", SystemLocale().second); }

// TZ comes before the system's link, and an override before both. A link to
// /usr/share/zoneinfo/Europe/Vienna gives "Europe/Vienna", as "zoneinfo/" is 9 characters long.
// When the link cannot be read or leads elsewhere, the zone is UTC.
std::string DesktopHost::getTimeZone() {
  if (const char* zone = std::getenv("TZ"); zone && *zone) return Fact("getTimeZone", zone);
  std::error_code error;
  const Path link = std::filesystem::read_symlink("/etc/localtime", error);
  std::string zone = "UTC";
  if (!error) {
    const std::string text = link.string();
    if (const size_t at = text.find("zoneinfo/"); at != std::string::npos) zone = text.substr(at + 9);
  }
  return Fact("getTimeZone", zone);
}

std::string DesktopHost::getAppVersionName() { return Fact("getAppVersionName", KIVO_VERSION); }

// A phone's package knows the version code that its build gave it; here the package is the baked one, and the bake
// stamps its number into the product settings.
int DesktopHost::getAppVersionCode() {
  // An override that is not a number gives 1, not the package's code.
  return ParseNumber(Fact("getAppVersionCode", std::to_string(PackageVersionCode()))).value_or(1);
}
int DesktopHost::getOSVersion() { return ParseNumber(Fact("getOSVersion", std::to_string(kSdkLevel))).value_or(0); }

int64_t DesktopHost::totalMemory() {
  // Multiplied in 64 bits: 4194304 pages of 4096 bytes are 17179869184 bytes, more than 32 bits
  // can hold.
  const int64_t bytes = int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGE_SIZE);
  return static_cast<int64_t>(ParseNumber(Fact("totalMemory", std::to_string(bytes))).value_or(bytes));
}

int64_t DesktopHost::availableMemory() {
  const int64_t bytes = int64_t{sysconf(_SC_AVPHYS_PAGES)} * sysconf(_SC_PAGE_SIZE);
  return static_cast<int64_t>(ParseNumber(Fact("availableMemory", std::to_string(bytes))).value_or(bytes));
}

// Low means that less than a twentieth is available: of 16000000000 bytes, less than 800000000.
// Overrides of the two amounts change the result, unless isLowMemory has an override itself.
bool DesktopHost::isLowMemory() { return Flag("isLowMemory", availableMemory() < totalMemory() / 20); }

std::optional<std::string> DesktopHost::getAppStoreName() {
  if (const auto found = Overrides.find("getAppStoreName"); found != Overrides.end()) return found->second;
  return std::nullopt;
}

std::string DesktopHost::getArchitecture() {
  utsname name{};
  return Fact("getArchitecture", uname(&name) == 0 ? name.machine : "unknown");
}

// Gives the same list back with the installed mark set on each object. Entries that are not
// objects stay as they are, and text that is not a JSON array gives an empty list.
std::string DesktopHost::getInstalledAppsWithPackageNames(const std::string& appsJson) {
  auto apps = nlohmann::ordered_json::parse(appsJson, nullptr, false);
  if (!apps.is_array()) return "[]";
  for (auto& app : apps) {
    if (!app.is_object()) continue;
    // On a desktop only this game is installed.
    app[PromotedApp::KeyOf(&PromotedApp::Installed)] =
        app.value(PromotedApp::KeyOf(&PromotedApp::BundleId), "") == getAppBundleId();
  }
  return JsonText(apps);
}

// Remote settings and analytics.

std::string DesktopHost::GetRemoteConfigs() {
  auto configs = nlohmann::ordered_json::parse(RemoteConfigDefaults, nullptr, false);
  if (!configs.is_object()) configs = nlohmann::ordered_json::object();
  const std::optional<std::string> local = Files::Read(Paths::Config() / kRemoteConfigFile);
  if (local) {
    const auto overlay = nlohmann::ordered_json::parse(*local, nullptr, false);
    if (overlay.is_object()) {
      // Replaces whole top-level values and does not merge inside them: a default of
      // {"a":{"x":1,"y":2}} under a local {"a":{"x":3}} leaves a without y.
      for (const auto& [key, value] : overlay.items()) configs[key] = value;
    } else {
      Log::Warning("{} is not one JSON object; the product's defaults stand", kRemoteConfigFile);
    }
  }
  return JsonText(configs);
}

// The defaults are kept as JSON text, so each call parses them, sets one key and writes them back.
// A key set twice keeps the later value.
void DesktopHost::SetRemoteConfigDefault(const std::string& key, const std::string& type, const std::string& value) {
  auto defaults = nlohmann::ordered_json::parse(RemoteConfigDefaults, nullptr, false);
  if (!defaults.is_object()) defaults = nlohmann::ordered_json::object();
  const std::string text(Trim(value));
  if (type == "Boolean") {
    defaults[key] = ToLower(text) == "true";
  } else if (type == "Number") {
    // Parsed as JSON so that the number keeps its kind: 3 stays an integer and 3.5 a fraction.
    const auto number = nlohmann::ordered_json::parse(text, nullptr, false);
    if (number.is_number()) {
      defaults[key] = number;
    } else {
      Log::Warning("The remote setting {} has no number for its default: {}", key, value);
      defaults[key] = 0;
    }
  } else {
    // Any other type is stored as text with its spaces, untrimmed.
    defaults[key] = value;
  }
  RemoteConfigDefaults = JsonText(defaults);
}

std::string DesktopHost::AnalyticsFile() { return (Paths::Data() / kAnalyticsFile).string(); }

void DesktopHost::trackEventWithProperties(const std::string& name, const std::string& propertiesJson) {
  AnalyticsLine line{.time = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(),
                     .event = name,
                     .properties = nlohmann::ordered_json::parse(propertiesJson, nullptr, false),
                     .super = nlohmann::ordered_json::parse(superProperties_, nullptr, false),
                     .distinct_id = distinctId_};
  // Properties that do not parse are kept as plain text, so the event is still recorded.
  if (line.properties.is_discarded()) line.properties = propertiesJson;
  if (line.super.is_discarded()) line.super = nlohmann::ordered_json::object();
  const Path file = AnalyticsFile();
  // Bounded: the full file becomes the one older file, which replaces the one before it.
  if (Files::Size(file).value_or(0) > static_cast<uint64_t>(kAnalyticsFileLimit)) {
    Files::Rename(file, Path(file.string() + ".1"));
  }
  // Each line carries the device id.
  const std::string text = JsonText(FieldsToJson<nlohmann::ordered_json>(line, AnalyticsLine::kKeys)) + "\n";
  if (!Files::Privately(file, [&] { return Files::Append(file, text); })) {
    Log::Warning("An analytics event could not be written");
  }
}

void DesktopHost::trackAdjustEvent(const std::string& token) {
  trackEventWithProperties("Attribution", JsonText(nlohmann::ordered_json({{"token", token}})));
}

// Outside addresses.

bool DesktopHost::OpenUrl(const std::string& url) {
  std::string target;
  if (url.starts_with("http://") || url.starts_with("https://")) {
    // No browser can reach what the game answers itself: such a page shows in the game's own page view.
    if (LocalRoutes::Serves(url)) {
      OpenWebView(url, "", "", true, false, true);
      return true;
    }
    target = url;
  } else {
    // A shipped file: inside the assets folder, without steps up.
    std::string relative = url.starts_with("file://") ? url.substr(7) : url;
    const Path content = std::filesystem::weakly_canonical(Paths::Content());
    Path file = Path(relative).is_absolute() ? Path(relative) : content / relative;
    // A step up is refused even where it would stay inside the folder, as in "a/../b.html": the
    // cleared path fails the test below.
    for (const auto& part : Path(relative)) {
      if (part == "..") file.clear();
    }
    // Resolves symbolic links before the comparison, so a link inside the folder that leads out of
    // it is refused.
    file = std::filesystem::weakly_canonical(file);
    // Compares whole path parts, not characters, so that "/game/assets-old" does not pass for
    // "/game/assets". Only when all parts of the content folder match does end reach
    // content.end().
    const auto [end, rest] = std::mismatch(content.begin(), content.end(), file.begin(), file.end());
    if (file.empty() || end != content.end() || !Files::Exists(file)) {
      Log::Warning("Only web addresses and the game's own files are opened, not {}", url);
      return false;
    }
    target = file.string();
  }
  // Comes after the checks, so a refused address still returns false when opening is switched off.
  if (Flag("noOpen", false)) return true;
  // Straight to the opener, never through a shell, so the address cannot become a command.
  const char* argv[] = {"xdg-open", target.c_str(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns an error number, and 0 when the child was started. The true below
  // therefore means that the opener was launched, not that it could show the target.
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    Log::Warning("There is no program to open {}", target);
    return false;
  }
  // Reaped aside, so that no finished opener lingers.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace kivo
