/*
 * Asks the game server whether this version is outdated or locked, and shares the answer among all
 * who ask. VersionStateManager queues its callers and starts ZellServerAPI::GetVersionCheckState
 * for the first of them only; that sends the request, accepts a cached answer up to an hour old,
 * and turns the body into a state or an error. A good answer stays in memory, and its app lock
 * also goes to Settings. After an error the waiting callers get the remembered state along with
 * the error, so a lock stored by an earlier run still holds.
 */
#include "online/version/version_check.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "analytics/growtool/facade.h"
#include "core/platform/platform.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/storage/settings.h"

namespace kivo {

namespace {

// Gives a device fact as text whatever type it is held in: the integer 7 becomes "7", a true flag
// "true". A missing key and a value of some other type both give an empty string, so a caller
// cannot tell them apart.
std::string DeviceText(const char* key) {
  const KivoGrowTool::AnalyticsValue* value = KivoGrowTool::Facade::DeviceInfo().Find(key);
  if (!value) return "";
  if (const auto* text = std::get_if<std::string>(value)) return *text;
  if (const auto* integer = std::get_if<int64_t>(value)) return std::to_string(*integer);
  if (const auto* number = std::get_if<double>(value)) return fmt::format("{}", *number);
  if (const auto* flag = std::get_if<bool>(value)) return *flag ? "true" : "false";
  return "";
}

/// The state's fields, in the order that its text names them and that the answer is read in: the name in the text, the
/// member.
constexpr struct {
  const char* text;
  bool VersionCheckAnswer::* member;
} kStateFields[] = {{"update exists", &VersionCheckAnswer::updateExists},
                    {"lock store", &VersionCheckAnswer::lockStore},
                    {"lock app", &VersionCheckAnswer::lockApp}};

}  // namespace

std::string ZellServerAPI::VersionCheckState::ToString() const {
  std::string text;
  for (const auto& field : kStateFields) {
    // The text is still empty for the first field only, so the space comes between fields and
    // never in front.
    text += fmt::format("{}{}: {}", text.empty() ? "" : " ", field.text, BoolText(this->*field.member));
  }
  return text;
}

std::string ZellServerAPI::GetCurrentVersion() { return DeviceText("BundleVersion"); }

KivoServerAPI::Request ZellServerAPI::VersionRequest() {
  KivoServerAPI::Request request;
  request.endpointPath = GetVersionEndpointPath();
  const VersionCheckRequest asking{
      .platform = KivoServerAPI::PlatformToStoreString(KivoPlatform::kActivePlatform).value_or(""),
      .version = GetCurrentVersion(),
      .os = DeviceText("OperatingSystem"),
      .osVersion = DeviceText("OperatingSystemVersion")};
  request.postData = std::make_shared<nlohmann::ordered_json>(
      FieldsToJson<nlohmann::ordered_json>(asking, VersionCheckRequest::kKeys));
  return request;
}

void ZellServerAPI::GetVersionCheckState(VersionCallback callback) {
  const KivoServerAPI::Request request = VersionRequest();
  KivoServerAPI::SendRequest(
      request,
      [callback, request](const KivoServerAPI::Response& response) {
        if (response.HasError()) {
          if (callback) callback(std::nullopt, response.error);
          return;
        }
        try {
          // Thrown so that a missing body takes the same way out as one that cannot be read.
          if (!response.body) throw std::runtime_error("the answer has no body");
          const nlohmann::ordered_json& body = *response.body;
          VersionCheckState state;
          for (const auto& field : kStateFields) {
            // Both steps are strict: at() throws on a missing key and get<bool>() on any other
            // type, such as 1 or "true". A partly readable answer therefore never becomes a state.
            state.*field.member = body.at(VersionCheckAnswer::KeyOf(field.member)).get<bool>();
          }
          if (callback) callback(state, std::nullopt);
        } catch (const std::exception& failure) {
          Log::Error("{}:\n while parsing response {}", failure.what(), response.body ? response.body->dump() : "");
          // An answer that cannot be read is not served again from the cache: the next check asks the server.
          KivoServerAPI::Request cached = request;
          // The captured request is const, so a copy takes the default headers before it is used
          // to name the cache entry.
          KivoServerAPI::AddDefaultHeaders(cached);
          KivoServerAPI::ClearCacheResponse(cached);
          if (callback) {
            callback(std::nullopt,
                     KivoServerAPI::Error{kParseErrorCode, std::string("Failed parsing with error ") + failure.what()});
          }
        }
      },
      VERSION_CACHE_MAX_AGE);
}

// Once a good answer is in, the callback runs before this returns; until then it waits in the
// list. An empty callback is allowed and still starts the check.
void VersionStateManager::GetVersionCheckState(ZellServerAPI::VersionCallback callback) {
  if (hasUpdatedData) {
    if (callback) callback(versionCheckState, std::nullopt);
    return;
  }
  callbacks.Add(std::move(callback));
  if (isRequestInProgress) return;
  // Set before the request starts: if the answer came back within the call, setting it afterwards
  // would leave it true with nothing under way, and later callers would wait for good. The lambda
  // holds a bare this, so the manager must still exist when the answer arrives.
  isRequestInProgress = true;
  ZellServerAPI::GetVersionCheckState([this](const std::optional<ZellServerAPI::VersionCheckState>& state,
                                             const std::optional<KivoServerAPI::Error>& error) {
    // The waiting list is taken first: a callback may ask again.
    const List<ZellServerAPI::VersionCallback> waiting = std::exchange(callbacks, {});
    // Cleared before the callbacks run, so that one asking again after an error starts a new
    // request instead of joining a list that nobody would empty.
    isRequestInProgress = false;
    if (error || !state) {
      const ZellServerAPI::VersionCheckState cached = GetVersionCheckStateCache();
      for (const auto& each : waiting) {
        if (each) each(cached, error);
      }
      return;
    }
    SetVersionCheckStateCache(*state);
    // Set after the state is stored and before the callbacks, so that one asking again is answered
    // from memory. An error leaves it false, and the next call asks the server again.
    hasUpdatedData = true;
    for (const auto& each : waiting) {
      if (each) each(state, std::nullopt);
    }
  });
}

bool VersionStateManager::HasCachedLockApp() { return Settings::GetInt(kAppLockedKey, 0) == 1; }

void VersionStateManager::SetVersionCheckStateCache(const ZellServerAPI::VersionCheckState& state) {
  versionCheckState = state;
  // Only the lock outlives the run. An answer without it deletes the key, which is how a locked
  // app becomes free again.
  if (state.lockApp) {
    Settings::SetInt(kAppLockedKey, 1);
  } else {
    Settings::DeleteKey(kAppLockedKey);
  }
}

// Without a state in memory, builds one from the stored lock and leaves the other flags at their
// defaults. It is remembered, but hasUpdatedData stays as it was, so this stand-by state does not
// keep the server from being asked.
ZellServerAPI::VersionCheckState VersionStateManager::GetVersionCheckStateCache() {
  if (versionCheckState) return *versionCheckState;
  ZellServerAPI::VersionCheckState state;
  state.lockApp = HasCachedLockApp();
  versionCheckState = state;
  return state;
}

}  // namespace kivo
