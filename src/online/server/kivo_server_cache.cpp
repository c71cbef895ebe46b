#include "online/server/kivo_server_cache.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <map>

#include "core/util/json_token_extensions.h"
#include "core/util/md5_utils.h"
#include "engine/base/error.h"
#include "engine/base/json_fields.h"
#include "engine/base/json_text.h"
#include "engine/base/log.h"
#include "engine/data/field_pairs.h"
#include "engine/scene/time.h"
#include "engine/storage/paths.h"

namespace kivo {

namespace {

// 0001-01-01 lies this many seconds before 1970-01-01.
constexpr double kSecondsBeforeUnixEpoch = 62135596800.0;

/// An answer as its file keeps it, under the file's keys.
struct CachedAnswer {
  std::string cachedJSON;
  std::string requestString;
  double timestamp = 0;
  /// This cache's until the entry says otherwise, so that a version that is missing or no number counts as damage.
  int cacheVersion = KivoServerCache::CACHE_VERSION;
};
constexpr auto kAnswerKeys = NAMED_FIELDS(CachedAnswer, cachedJSON, requestString, timestamp, cacheVersion);

}  // namespace

double KivoServerTimestamp::Now() { return FromDate(Time::Calendar()); }

double KivoServerTimestamp::FromDate(std::chrono::system_clock::time_point date) {
  return std::chrono::duration<double>(date.time_since_epoch()).count() + kSecondsBeforeUnixEpoch;
}

std::chrono::system_clock::time_point KivoServerTimestamp::ToDate(int64_t seconds) {
  return std::chrono::system_clock::time_point(
      std::chrono::seconds(seconds - static_cast<int64_t>(kSecondsBeforeUnixEpoch)));
}

Path KivoServerCache::GetCacheRootDirectory() { return Paths::Cache() / "KivoServerCache"; }

Path KivoServerCache::FileFor(const std::string& identifier) {
  return GetCacheRootDirectory() / (MD5Utils::GetMd5Hash(identifier) + ".json");
}

void KivoServerCache::CacheJSONResponse(const KivoServerAPI::Request& request, const nlohmann::ordered_json& json) {
  CacheJSONResponse(request.GetCacheIdentifier(), json);
}

void KivoServerCache::CacheJSONResponse(const std::string& identifier, const nlohmann::ordered_json& json) {
  const CachedAnswer entry{
      .cachedJSON = JsonText(json), .requestString = identifier, .timestamp = KivoServerTimestamp::Now()};
  const std::string text = JsonText(FieldsToJson<nlohmann::ordered_json>(entry, kAnswerKeys));
  // A cache that cannot be written costs only a later request; the caller gets its answer anyway.
  if (const FileResult result = Files::WriteAtomically(FileFor(identifier), text); !result) {
    Log::Warning("Could not cache the answer of a server request: {}", result.Message());
  }
}

JsonPtr KivoServerCache::GetCachedJSONResponse(const KivoServerAPI::Request& request, int useCacheMaxAge) {
  return GetCachedJSONResponse(request.GetCacheIdentifier(), useCacheMaxAge);
}

JsonPtr KivoServerCache::GetCachedJSONResponse(const std::string& identifier, int useCacheMaxAge) {
  const Path file = FileFor(identifier);
  if (!Files::Exists(file)) return nullptr;
  try {
    const std::optional<std::string> text = Files::Read(file);
    if (!text) Raise("the file could not be read");
    const auto object = nlohmann::ordered_json::parse(*text);
    if (!object.is_object()) Raise("the entry is no JSON object");
    // Every key must be there with its type, but a key counts only once the entry is looked at that far: the version
    // first, so that an entry of another version is passed over quietly whatever its other keys, then the request
    // (a collision is told as such), then the time, then the answer. With no age limit the time is never looked at, so
    // an entry without one is served.
    CachedAnswer entry;
    std::map<const void*, std::exception_ptr> damage;
    const bool agesCount = useCacheMaxAge >= 0;
    const auto read = [&]<class Value>(const char* key, const auto*, Value& value) {
      if (!agesCount && static_cast<void*>(&value) == &entry.timestamp) return true;
      try {
        value = JsonTokenExtensions::RequiredValue<Value>(object, key);
      } catch (...) {
        damage.emplace(&value, std::current_exception());
      }
      return true;
    };
    FieldsFromJson(object, entry, kAnswerKeys, read);
    const auto sound = [&](const auto& value) -> const auto& {
      if (const auto found = damage.find(&value); found != damage.end()) std::rethrow_exception(found->second);
      return value;
    };
    if (sound(entry.cacheVersion) != CACHE_VERSION) return nullptr;
    if (sound(entry.requestString) != identifier) {
      Log::Warning("Seems to be a hash collision between {} and {}. The caching will work poorly", identifier,
                   entry.requestString);
      return nullptr;
    }
    if (agesCount && KivoServerTimestamp::Now() - sound(entry.timestamp) > useCacheMaxAge) return nullptr;
    auto json = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json::parse(sound(entry.cachedJSON)));
    if (!json->is_object()) Raise("the cached answer is no JSON object");
    return json;
  } catch (const std::exception& error) {
    const auto* traced = dynamic_cast<const Exception*>(&error);
    Log::Error("Failed to get cached json for requestString {} because of error {} trace {}", identifier, error.what(),
               traced ? traced->Trace() : "");
    return nullptr;
  }
}

void KivoServerCache::ClearCache(const KivoServerAPI::Request& request) { ClearCache(request.GetCacheIdentifier()); }

void KivoServerCache::ClearCache(const std::string& identifier) { Files::Remove(FileFor(identifier)); }

void KivoServerCache::CacheImage(const KivoServerAPI::Request& /*request*/, std::string_view /*bytes*/) {
  Raise("Please implement me, is gonna be goode!");
}

std::string KivoServerCache::GetCachedImage(const KivoServerAPI::Request& /*request*/) {
  Raise("Please implement me, is gonna be goode!");
}

void KivoServerCache::ClearAllCaches() { Files::Remove(GetCacheRootDirectory()); }

}  // namespace kivo
